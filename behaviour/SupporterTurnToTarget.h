// A supporter's turn on the spot toward the target bearing (targetTheta, degrees), as
// TurnToTarget but keeping its side in turnSide and raising the self model's supporter-turning
// flag instead (set while turning, cleared on success). Planners call behave() once per cycle;
// the variant goalie planner reads and clears sideChosen.
#pragma once

#include "Behaviour.h"

class RotateOutwards;

class SupporterTurnToTarget : public Behaviour {
 public:
  static constexpr float kDoneBearing = 10.0f;  // degrees, exclusive

  SupporterTurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  SupporterTurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~SupporterTurnToTarget() override;

  Action* behave() override;

  bool sideChosen = false;  // the side of the running turn is fixed

 private:
  RotateOutwards* rotateOutwards;  // owned
};

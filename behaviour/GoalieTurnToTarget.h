// Turns the goalie toward the smoothed ball bearing (fed into the world model's samples each
// cycle): rotates while the bearing is 20 degrees or more off, steps in place between 10 and
// 20, and steps in place with success inside 10. Keeps the gaits and turn table of
// TurnToTarget. The goalie and defender planners call behave() once per cycle.
#pragma once

#include "TurnToTarget.h"

class GoalieTurnToTarget : public TurnToTarget {
 public:
  static constexpr int kDoneLow = -10;        // degrees, exclusive band of success
  static constexpr int kDoneHigh = 10;
  static constexpr float kRotateBearing = 20.0f;  // degrees: rotate at or beyond it
  static constexpr int kRotateCase = 1;
  static constexpr int kStepInPlaceCase = 10;

  GoalieTurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  GoalieTurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~GoalieTurnToTarget() override;

  Action* behave() override;
  // TurnToTarget's table without reading a side back from the chosen motion.
  void setTurnAction();
};

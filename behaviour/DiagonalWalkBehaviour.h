// Walks diagonally toward the target: forward for a target ahead, backward for one behind, on
// the side of the target bearing (targetTheta, degrees, positive to the left). Never ends
// itself. Planners call behave() once per cycle through the behaviour runner.
#pragma once

#include "Behaviour.h"

class DiagonalWalkBack;
class DiagonalWalkForward;

class DiagonalWalkBehaviour : public Behaviour {
 public:
  static constexpr float kSideBearing = 90.0f;  // degrees: beyond it the target is behind
  static constexpr float kAuxValue = 5.0f;

  DiagonalWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~DiagonalWalkBehaviour() override;

  Action* behave() override;

 private:
  DiagonalWalkBack* diagonalWalkBack;        // owned
  DiagonalWalkForward* diagonalWalkForward;  // owned
};

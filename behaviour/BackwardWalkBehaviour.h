// Walks straight backward with a backward gait of its own. Never ends itself; nothing
// constructs it at present. Planners would call behave() once per cycle.
#pragma once

#include "Behaviour.h"

class WalkBack;

class BackwardWalkBehaviour : public Behaviour {
 public:
  static constexpr float kAuxValue = 5.0f;

  BackwardWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~BackwardWalkBehaviour() override;

  Action* behave() override;

 private:
  WalkBack* walk;  // owned
};

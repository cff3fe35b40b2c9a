// Head behaviour that centres the yaw and brings the pitch to its band through its own
// look-down motion. Sets no flag. Chosen by the planners, run by the behaviour runner once per
// cycle.
#pragma once

#include "Behaviour.h"

class LookDown;

class LookDownBehaviour : public Behaviour {
 public:
  LookDownBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~LookDownBehaviour() override;

  Action* behave() override;

 private:
  LookDown* lookDown;  // owned
};

// Head behaviour that centres both neck joints through its own look-ahead motion. Sets no flag.
// Chosen by the planners, run by the behaviour runner once per cycle.
#pragma once

#include "Behaviour.h"

class LookAhead;

class LookAheadBehaviour : public Behaviour {
 public:
  LookAheadBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~LookAheadBehaviour() override;

  Action* behave() override;

 private:
  LookAhead* lookAhead;  // owned
};

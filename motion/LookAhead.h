// Head centring (LOOKAHEAD): drives head yaw and pitch toward 0 degrees; no command for a
// joint already within 0.2 degrees. Reads the head joint angles. The dispatcher's initial
// head action; head behaviours own others.
#pragma once

#include "Action.h"

class LookAhead : public Action {
 public:
  LookAhead(WorldModel* worldModel, AgentModel* agentModel);

  std::string act() override;
};

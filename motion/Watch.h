// Head hold (WATCH): sends no commands (the base act()).
#pragma once

#include "Action.h"

class Watch : public Action {
 public:
  Watch(WorldModel* worldModel, AgentModel* agentModel);
};

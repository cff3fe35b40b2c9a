// Steps in place with the base's stepping gait; reports success in every cycle. Planners call
// behave() once per cycle through the behaviour runner.
#pragma once

#include "Behaviour.h"

class DynamicStopBehaviour : public Behaviour {
 public:
  DynamicStopBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~DynamicStopBehaviour() override;

  Action* behave() override;
};

// The goalie's dive that stays down, on the side the planner copies into `side` ("left" or
// "right") from the dive when it starts; any other text keeps the previous side. Success once
// the self model reports the fall. Planners call behave() once per cycle.
#pragma once

#include <string>

#include "Behaviour.h"

class DiveStay;

class DiveStayBehaviour : public Behaviour {
 public:
  DiveStayBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~DiveStayBehaviour() override;

  Action* behave() override;

  std::string side;  // "left", "right" or empty

 private:
  DiveStay* diveStay;  // owned
};

// Base of every motion; act() returns the cycle's joint commands as text.
#pragma once

#include <string>

#include "Common.h"

class WorldModel;
class AgentModel;

class Action {
 public:
  Action() = default;
  Action(ActionType type, WorldModel* worldModel, AgentModel* agentModel)
      : type(type), worldModel(worldModel), agentModel(agentModel) {}
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  virtual std::string act() { return std::string(); }
  ActionType getType() const { return type; }

 protected:
  ActionType type = NOACTION;
  WorldModel* worldModel = nullptr;
  AgentModel* agentModel = nullptr;
};

// Self model and blackboard between layers: role, role cost, motion hand-shake flags.
#pragma once

#include "Common.h"

class WorldModel;

class AgentModel {
 public:
  AgentModel(WorldModel* worldModel, int myNum);
  AgentModel(const AgentModel&) = delete;
  AgentModel& operator=(const AgentModel&) = delete;

  int getMyNum() const { return myNum; }
  Role getRole() const { return role; }
  void setRole(Role r) { role = r; }
  float getMyRoleCost() const { return myRoleCost; }

 private:
  WorldModel* worldModel;
  int myNum;
  Role role = SUPPORTER;
  float myRoleCost = 0.0f;
};

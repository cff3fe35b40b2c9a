// Role assigner: once per cycle after the sensing step, exchanges cost bids with team-mates,
// chooses this player's role and runs that role's planner. Built last by the entry.
#pragma once

#include "Planner.h"

class RoleAssigner : public Planner {
 public:
  RoleAssigner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
               AgentModel* agentModel, TeamStrategy* teamStrategy,
               AgentCommunication* agentCommunication);
  ~RoleAssigner() override;

  void plan() override;
  void init() override;

 private:
  // Simulation time at construction, seconds.
  float startTime;
};

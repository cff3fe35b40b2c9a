// Base of the role assigner and the role planners: plan() chooses this cycle's behaviours.
#pragma once

// Gives role planners a common interface, so a caller can hold any of them as a Planner pointer
// and run plan() or init() on it. The constructor only stores the five collaborators for derived
// classes; the destructor does not delete them, so they must outlive the planner.
class WorldModel;
class BehaviourInterface;
class AgentModel;
class TeamStrategy;
class AgentCommunication;

class Planner {
 public:
  Planner(WorldModel* worldModel, BehaviourInterface* behaviourInterface, AgentModel* agentModel,
          TeamStrategy* teamStrategy, AgentCommunication* agentCommunication)
      : worldModel(worldModel),
        behaviourInterface(behaviourInterface),
        agentModel(agentModel),
        teamStrategy(teamStrategy),
        agentCommunication(agentCommunication) {}
  virtual ~Planner() = default;
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  virtual void plan() = 0;
  virtual void init() = 0;

 protected:
  WorldModel* worldModel;
  BehaviourInterface* behaviourInterface;
  AgentModel* agentModel;
  TeamStrategy* teamStrategy;
  AgentCommunication* agentCommunication;
};

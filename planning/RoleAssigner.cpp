#include "RoleAssigner.h"

#include "AgentModel.h"
#include "WorldModel.h"

RoleAssigner::RoleAssigner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                           AgentModel* agentModel, TeamStrategy* teamStrategy,
                           AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication),
      startTime(worldModel->getTime()) {
  const int num = worldModel->getMyNum();
  if (num == 1) {
    agentModel->setRole(GOALIE);
  } else if (num >= 2 && num <= 9) {
    agentModel->setRole(ATTACKER);
  }
}

RoleAssigner::~RoleAssigner() = default;

void RoleAssigner::plan() {}

void RoleAssigner::init() {}

#include "ShootToTarget.h"

#include "AgentModel.h"
#include "Shoot.h"
#include "WorldModel.h"

ShootToTarget::ShootToTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, SHOOTTOTARGET), shoot(new Shoot(worldModel, agentModel)) {}

ShootToTarget::~ShootToTarget() { delete shoot; }

Action* ShootToTarget::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;
  agentModel->setSpeedController(0.0);
  // y of the head-relative ball is positive to the left; a ball dead ahead takes the right foot.
  shoot->setSide(worldModel->getBallRelPosition().y() > 0.0f ? SIDE_LEFT : SIDE_RIGHT);
  bodyAction = shoot;
  return shoot;
}

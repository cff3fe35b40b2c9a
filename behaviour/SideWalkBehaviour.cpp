#include "SideWalkBehaviour.h"

#include <cmath>

#include "AgentModel.h"
#include "Pi.h"
#include "WalkSide.h"
#include "WorldModel.h"

namespace {

constexpr double kFullSpeed = 1.0;  // speed-controller target
constexpr double kDegToRad = kPiDouble / 180.0;

}  // namespace

SideWalkBehaviour::SideWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, SIDEWALKBEHAVIOUR),
      walkSide(new WalkSide(worldModel, agentModel)) {}

SideWalkBehaviour::~SideWalkBehaviour() { delete walkSide; }

Action* SideWalkBehaviour::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;
  agentModel->setSpeedController(kFullSpeed);
  fillInSample();

  // WalkSide with SIDE_LEFT steps to the robot's own left. The target's offset to the left of
  // the heading decides, so the step always closes on the target (facing +x it is the y
  // difference); a target straight ahead or behind steps right.
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const double heading = agentModel->getMyDirection() * kDegToRad;
  const double dx = targetPosition.x() - me.x();
  const double dy = targetPosition.y() - me.y();
  const double toLeft = -std::sin(heading) * dx + std::cos(heading) * dy;
  walkSide->setSide(toLeft > 0.0 ? SIDE_LEFT : SIDE_RIGHT);

  bodyAction = walkSide;
  walkSide->setTurnAmount(1.0);
  walkSide->setMmod(NORMALWALK);
  return walkSide;
}

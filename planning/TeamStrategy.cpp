/*
 * Sets the start-up role once, on construction, then answers kick-off pose queries from constants.
 * The role follows the world model's number and the IN pose the self model's, while the OUT pose
 * starts from the self model's number and can be overridden by the world model's.
 */
#include "TeamStrategy.h"

#include <cmath>

#include "AgentModel.h"
#include "WorldModel.h"

namespace {

// Numbers 6 and 9 stand off the centre line turned towards the field centre (degrees).
const float kRotation6 = Salt::gRadToDeg<float>(std::atan2(1.0f, 1.37f));
// From (-2, 3.5) the centre lies along (2, -3.5), about -60 degrees; moving pose9 means changing
// these arguments too.
const float kRotation9 = Salt::gRadToDeg<float>(std::atan2(-3.5f, 2.0f));

Salt::Vector3f pose6() { return Salt::Vector3f(-1.37f, -1.0f, kRotation6); }
Salt::Vector3f pose9() { return Salt::Vector3f(-2.0f, 3.5f, kRotation9); }

// Kick-off poses of numbers 1 to 9 without rotation; (0, 0, 0) for any other number.
Salt::Vector3f tablePose(int num) {
  switch (num) {
    case 1: return Salt::Vector3f(-10.0f, 0.0f, 0.0f);
    case 2: return Salt::Vector3f(-8.5f, -0.65f, 0.0f);
    case 3: return Salt::Vector3f(-8.5f, 0.65f, 0.0f);
    case 4: return Salt::Vector3f(-4.5f, -0.5f, 0.0f);
    case 5: return Salt::Vector3f(-3.5f, 0.5f, 0.0f);
    case 7: return Salt::Vector3f(-6.9f, 0.0f, 0.0f);
    case 8: return Salt::Vector3f(-2.5f, -3.0f, 0.0f);
    // 6 and 9 also land here, so callers handle them separately.
    default: return Salt::Vector3f();
  }
}

}  // namespace

TeamStrategy::TeamStrategy(WorldModel* worldModel, AgentModel* agentModel)
    : agentModel(agentModel), worldModel(worldModel) {
  const int num = worldModel->getMyNum();
  if (num == 1) {
    agentModel->setRole(GOALIE);
  } else if (num >= 2 && num <= 9) {
    // Numbers outside 1 to 9 leave the role untouched.
    agentModel->setRole(SUPPORTER);
  }
}

TeamStrategy::~TeamStrategy() = default;

Salt::Vector3f TeamStrategy::getBeamPositionIN() const {
  const int num = agentModel->getMyNum();
  if (num == 6) return pose6();
  if (num == 9) return pose9();
  return tablePose(num);
}

Salt::Vector3f TeamStrategy::getBeamPositionOUT() const {
  Salt::Vector3f pose = tablePose(agentModel->getMyNum());
  const int serverNum = worldModel->getMyNum();
  // Overrides the lookup: self number 4 with world number 9 gives pose9, not (-4.5, -0.5).
  if (serverNum == 9) pose = pose9();
  if (serverNum == 6) pose = pose6();
  return pose;
}

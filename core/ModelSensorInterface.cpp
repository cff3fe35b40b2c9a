#include "ModelSensorInterface.h"

#include <cmath>

#include "AgentModel.h"
#include "Common.h"
#include "GeometryUtility.h"
#include "Localization.h"
#include "Math.h"
#include "MotionInterface.h"
#include "Pi.h"
#include "Polar.h"
#include "RobovizInterface.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "VisionInterfaces.h"
#include "WorldModel.h"

namespace {

// Confidence above this means the landmarks gave a fix this cycle.
constexpr int kFixedConfidence = 99;
// While the robot lies in a stopped phase a beam stands it up; the server needs time to settle
// it, so a fallen robot is beamed again at most this often, s of simulation time.
constexpr float kFallenBeamInterval = 1.0f;

}  // namespace

ModelSensorInterface::ModelSensorInterface(WorldModel* worldModel, AgentModel* agentModel,
                                           TeamStrategy* teamStrategy,
                                           MotionInterface* motionInterface)
    : worldModel(worldModel),
      agentModel(agentModel),
      teamStrategy(teamStrategy),
      motionInterface(motionInterface),
      localization(new Localization(worldModel, agentModel)),
      vision(new VisionInterfaces(worldModel, agentModel)),
      ri(new RobovizInterface()) {
  ri->connect();
}

ModelSensorInterface::~ModelSensorInterface() {
  delete localization;
  delete vision;
  delete ri;
}

// Order matters: the play mode decides the beams, the beams set the position the localisation
// starts from, and localisation must be done before the prediction places objects around it.
void ModelSensorInterface::sense() {
  requested.count = 0;  // beam requests are this cycle's only
  // First: started, playable and a stopped phase's beam requests all follow from the play mode.
  checkPlayMode();
  // After the play mode, whose started flag this reads ("unknown" also counts as not started).
  if (!worldModel->isStarted()) initialPositionIN();
  // Before the beams: a robot lying in a stopped phase is beamed again, so sendBeams reads falls.
  agentModel->checkIfFall();
  // After every request and the fall check, the two things that make a beam due.
  sendBeams();
  // A fallen robot's camera sees the field tilted: no fix, prediction or filter then.
  if (!agentModel->getFalls()) {
    localization->localize();
    // After the landmark fix, since it fills in only when the fix's confidence is poor.
    odometryLocalize();
    // Places ball and players around the position the fix or odometry just gave.
    vision->predict();
    // Last: smooths the cycle's final position, the one the prediction has already used.
    localization->Filter();
  }
  agentModel->setOnTheFloor(agentModel->isNotStanding());
  // Kept for the next cycle's "first cycle of a stopped phase" test in sendBeams.
  previousPlayMode = playMode;
}

void ModelSensorInterface::checkPlayMode() {
  playMode = Utility::stringToPlayMode(worldModel->getCurrentFrame().gameStateRef());
  const bool left = Utility::stringToSide(worldModel->getSide()) == SIDE_LEFT;
  auto sideBeam = [&]() {
    if (left) {
      initialPositionIN();
    } else {
      initialPositionOUT();
    }
  };
  switch (playMode) {
    case PlayModes::BeforeKickOff:
      worldModel->setStarted(false);
      worldModel->setPlayable(false);
      sideBeam();
      break;
    case PlayModes::KickOff_Left:
      worldModel->setStarted(true);
      worldModel->setPlayable(left);
      break;
    case PlayModes::KickOff_Right:
      worldModel->setStarted(true);
      worldModel->setPlayable(!left);
      break;
    case PlayModes::PlayOn:
    case PlayModes::GameOver:
      worldModel->setStarted(true);
      worldModel->setPlayable(true);
      break;
    case PlayModes::KickIn_Left:
    case PlayModes::corner_kick_left:
    case PlayModes::goal_kick_left:
    case PlayModes::offside_left:
    case PlayModes::free_kick_left:
      worldModel->setStarted(true);
      worldModel->setPlayable(left);
      break;
    case PlayModes::KickIn_Right:
    case PlayModes::corner_kick_right:
    case PlayModes::goal_kick_right:
    case PlayModes::offside_right:
    case PlayModes::free_kick_right:
      worldModel->setStarted(true);
      worldModel->setPlayable(!left);
      break;
    case PlayModes::Goal_Left:
    case PlayModes::Goal_Right:
      worldModel->setStarted(false);
      sideBeam();
      break;
    default:  // "unknown" and every text the agent does not know
      worldModel->setStarted(false);
      break;
  }
}

void ModelSensorInterface::initialPositionIN() { requestBeam(teamStrategy->getBeamPositionIN()); }

void ModelSensorInterface::initialPositionOUT() {
  requestBeam(teamStrategy->getBeamPositionOUT());
}

void ModelSensorInterface::requestBeam(const Salt::Vector3f& pose) {
  requested.add(pose);
  worldModel->setMyPosition(pose);
}

// The server adds noise to every beam and places the robot afresh. Beamed every cycle, a robot
// holding its posture stayed up (0 of 15 fell in 10 s) but jumped up to 0.11 m and 20 degrees a
// cycle and drifted up to 0.08 m and 17 degrees from its first pose; robots sending no joint
// commands fell, and beaming a fallen robot again each cycle aborted the server's physics.
// So a beam goes out only in the first cycle of a stopped phase, when a requested
// pose changes, when the server's side or number arrives (an earlier beam may have come before
// the server knew the player), and at most once a second while the robot lies on the ground.
void ModelSensorInterface::sendBeams() {
  if (requested.count == 0) return;
  const float now = worldModel->getTime();
  const bool fallen = agentModel->getFalls() && agentModel->isNotStanding();
  const bool due = playMode != previousPlayMode || !(requested == sent) ||
                   worldModel->getSide() != sentSide || worldModel->getMyNum() != sentNum ||
                   (fallen && now - sentTime >= kFallenBeamInterval);
  if (!due) return;
  for (std::size_t i = 0; i < requested.count; ++i) {
    const Salt::Vector3f& pose = requested.poses[i];
    motionInterface->beam(pose.x(), pose.y(), pose.z());
  }
  sent = requested;
  sentSide = worldModel->getSide();
  sentNum = worldModel->getMyNum();
  sentTime = now;
}

void ModelSensorInterface::BeamList::add(const Salt::Vector3f& pose) {
  for (std::size_t i = 0; i < count; ++i) {
    if (poses[i] == pose) return;
  }
  if (count < kMaxBeams) poses[count++] = pose;
}

bool ModelSensorInterface::BeamList::operator==(const BeamList& other) const {
  if (count != other.count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (poses[i] != other.poses[i]) return false;
  }
  return true;
}

void ModelSensorInterface::odometryLocalize() {
  if (worldModel->getConfidence() > kFixedConfidence) return;
  const Salt::Vector3f step = worldModel->getOdometryVector();
  const float headYaw = worldModel->getJointAngle(HE1);  // rad
  const double headYawDeg = headYaw * 180.0 / kPiDouble;
  // The step as a polar seen from the body: the head yaw is taken out here because the
  // placement adds it back.
  const float distance = std::sqrt(step.x() * step.x() + step.y() * step.y());
  const float bearing = RadToDeg(std::atan2(step.y(), step.x()));
  const float theta = static_cast<float>(bearing + step.z() - headYawDeg);
  const Salt::Vector3f p = GeometryUtility::getObjectGlobalCoordinate(
      worldModel->getMyPosition(), agentModel->getMyDirection(), headYaw,
      Polar(distance, theta, 0.0f));
  worldModel->setMyPosition(p);
  worldModel->setLastConfidentPosition(p);
}

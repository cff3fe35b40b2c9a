/*
 * Keeps the latest frames in a fixed ring and answers questions about the present from the newest
 * one. addFrame carries the position estimate and the last sightings over from the frame before,
 * so readers find a last known value instead of a gap. The setters for position and ball write
 * into the newest frame, so within a cycle they have to follow addFrame. Sightings are
 * camera-relative; the target functions add the head joint angles to get bearings and ground
 * distances.
 */
#include "WorldModel.h"

#include <cmath>

#include "Math.h"
#include "Pi.h"
#include "Utility.h"

namespace {

constexpr double kRadToDegExact = 180.0 / kPiDouble;
constexpr float kCloseTarget = 1.5f;  // metres, ground distance
// A lying robot's head is at about this height; the lower arms of a standing one at kArmHeight.
constexpr double kHeadHeightLying = 0.27;   // metres
constexpr double kArmHeight = 0.575;        // metres
constexpr double kArmFallenHeight = 0.2;    // metres
// Own penalty area, field frame, metres (strict bounds).
constexpr float kPenaltyMinX = -10.5f;
constexpr float kPenaltyMaxX = -8.7f;
constexpr float kPenaltyHalfY = 2.5f;

}  // namespace

// count starts at 1, so frames[0] is already the newest frame and the getters work before the
// first addFrame, with a ball at the origin marked as seen.
WorldModel::WorldModel() {
  Ball* ball = frames[0].getBall();
  ball->setPolar(Polar(0.0f, 0.0f, 0.0f));
  ball->setPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  ball->setSeen(true);
  ri.connect();
}

WorldModel::~WorldModel() = default;

// Age 0 is the oldest frame and count - 1 the newest. With oldest at 3, age 4 is slot 7 % 5 = 2.
int WorldModel::slotOf(int age) const { return (oldest + age) % kHistorySize; }

Frame& WorldModel::getCurrentFrame() { return frames[slotOf(count - 1)]; }
const Frame& WorldModel::getCurrentFrame() const { return frames[slotOf(count - 1)]; }

void WorldModel::addFrame(const Frame& frame) {
  const Frame& newest = getCurrentFrame();
  // The slot taken is never the newest one: the ring holds more than one frame.
  int slot;
  if (count < kHistorySize) {
    slot = slotOf(count);
  } else {
    slot = oldest;
  }
  Frame& added = frames[slot];
  // Filled in place, so that the slot's lists keep their storage from cycle to cycle.
  added.copyVisionFrom(frame.getSeen() ? frame : newest);
  added.copyPerceptionFrom(frame);
  added.setMyPosition(newest.getMyPosition());
  const std::vector<Flag>& previousFlags = newest.getFlags();
  for (Flag& flag : added.getFlags()) {
    if (flag.isSeen()) continue;
    const Flag* previous = nullptr;
    for (const Flag& candidate : previousFlags) {
      if (candidate.nameRef() == flag.nameRef()) {
        previous = &candidate;
        break;
      }
    }
    if (previous == nullptr) {
      // Only a replaced landmark list lacks a name; such a flag keeps the "UNDEFINED" values.
      flag.setLastSeen(UNKNOWN_VALUE);
      flag.setPolar(Polar(UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE));
      continue;
    }
    flag.setLastSeen(previous->getLastSeen());
    flag.setPolar(previous->getPolar());
  }
  Ball* ball = added.getBall();
  if (!ball->isSeen()) {
    ball->setLastSeen(newest.getBall()->getLastSeen());
    ball->setPolar(newest.getBall()->getPolar());
  }
  // Advanced last, because the slot above is worked out from the old values. In a full ring with
  // oldest at 0, slot 0 is overwritten and oldest becomes 1, so the newest is slot (1 + 4) % 5 =
  // 0.
  if (count < kHistorySize) {
    ++count;
  } else {
    oldest = (oldest + 1) % kHistorySize;
  }
}

// Overwrites the vision of the caller's own frame and also returns a copy of it; the history is
// left unchanged.
Frame WorldModel::carryFrame(Frame& frame) {
  frame.copyVisionFrom(getCurrentFrame());
  return frame;
}

std::vector<Frame> WorldModel::getFrames() const {
  std::vector<Frame> history;
  history.reserve(count);
  for (int age = 0; age < count; ++age) history.push_back(frames[slotOf(age)]);
  return history;
}

float WorldModel::getGameTime() const { return getCurrentFrame().getTime(); }
std::string WorldModel::getGameState() const { return getCurrentFrame().getGameState(); }

Salt::Vector3f& WorldModel::getMyPosition() { return getCurrentFrame().getMyPosition(); }
void WorldModel::setMyPosition(const Salt::Vector3f& p) { getCurrentFrame().setMyPosition(p); }
double WorldModel::getMyX() const { return getCurrentFrame().getMyPosition().x(); }
double WorldModel::getMyY() const { return getCurrentFrame().getMyPosition().y(); }

void WorldModel::decreaseConfidence() {
  // The cast drops the fraction, so one call takes a whole point: 100 gives 99.995 and is stored
  // as 99. At 0 the result -0.005 truncates back to 0.
  const int lowered = static_cast<int>(static_cast<double>(confidence) - 0.005);
  confidence = lowered < 0 ? 0 : lowered;
}

Salt::Vector3f WorldModel::getGyro() const { return getCurrentFrame().getGyro(); }
Salt::Vector3f WorldModel::getBodyAcc() const { return getCurrentFrame().getBodyAcc(); }

float WorldModel::getJointAngle(const std::string& name) const {
  return getCurrentFrame().getJointAngle(name.c_str());
}

float WorldModel::getJointAngle(const JointType& joint) const {
  return getCurrentFrame().getJointAngle(joint);
}

bool WorldModel::getSeen() const { return getCurrentFrame().getSeen(); }

Salt::Vector3f WorldModel::getBallPosition() const { return getCurrentFrame().getBall()->getPosition(); }
Polar WorldModel::getBallPolar() const { return getCurrentFrame().getBall()->getPolar(); }
double WorldModel::getBallX() const { return getBallPosition().x(); }
double WorldModel::getBallY() const { return getBallPosition().y(); }
bool WorldModel::isBallSeen() const { return getCurrentFrame().getBall()->isSeen(); }

void WorldModel::setBallPosition(const Salt::Vector3f& p) { getCurrentFrame().getBall()->setPosition(p); }
void WorldModel::setBallVelocity(const Salt::Vector3f& v) { getCurrentFrame().getBall()->setVelocity(v); }

Salt::Vector3f WorldModel::getBallRelPosition() const { return PtoC(getBallPolar()); }

double WorldModel::getBallTheta() const { return getTargetTheta(getBallPolar()); }
double WorldModel::getBallPhi() const { return getTargetPhi(getBallPolar()); }
double WorldModel::getBallDistance() const { return getTargetDistance(getBallPolar()); }

double WorldModel::getTargetTheta(const Polar& p) const {
  return static_cast<double>(p.getTheta()) + static_cast<double>(getJointAngle(HE1)) * kRadToDegExact;
}

double WorldModel::getTargetPhi(const Polar& p) const {
  return static_cast<double>(p.getPhi()) + static_cast<double>(getJointAngle(HE2)) * kRadToDegExact;
}

double WorldModel::getTargetDistance(const Polar& p) const {
  // Projects the line of sight onto the ground, head pitch included: 2 m at elevation -10 with the
  // pitch at -20 degrees gives 2 * cos(-30), about 1.73 m.
  return static_cast<double>(p.getDistance()) * std::cos(Salt::gDegToRad<double>(getTargetPhi(p)));
}

bool WorldModel::isCloseToTarget(const Polar& p) const {
  const double d = getTargetDistance(p);
  return d > -kCloseTarget && d < kCloseTarget;
}

Flag* WorldModel::getFlag(const std::string& name) { return getCurrentFrame().getFlag(name); }

Polar WorldModel::getFlagPolarPosition(const std::string& name) { return getFlag(name)->getPolar(); }

Polar WorldModel::getFlagPrevPolarPosition(const std::string& name) {
  // With a single frame in the ring there is no previous one, so the current one is used.
  Frame& previous = count >= 2 ? frames[slotOf(count - 2)] : getCurrentFrame();
  return previous.getFlag(name)->getPolar();
}

bool WorldModel::isGoalAtFront() {
  // The attacked goal is the one opposite our side, so the left team looks for the right posts.
  const bool left = side == "left";
  return getFlag(left ? "G1R" : "G1L")->isSeen() && getFlag(left ? "G2R" : "G2L")->isSeen();
}

bool WorldModel::isPlayerFall(Player& player) const {
  const float headPitch = RadToDeg(getJointAngle(HE2));  // degrees
  if (player.isJointFound("head")) {
    const Polar head = player.getJoint("head").getPolar();
    const float elevation = head.getPhi() + headPitch;
    const float d = head.getDistance();
    const float d2 = d * d;
    // Ground distance to a head that lies 0.27 m below the camera; fabs keeps the root real when d
    // is shorter than that. At d = 2 m, k is about 1.98 and the limit about -7.8 degrees: a head
    // seen lower counts as fallen. Once a head is seen, the arms are not consulted.
    const double k = std::sqrt(std::fabs(d2 - kHeadHeightLying * kHeadHeightLying));
    return elevation < -RadToDeg(static_cast<float>(std::atan(kHeadHeightLying / k)));
  }
  bool anyArm = false;
  double lowest = 0.0;
  for (const char* arm : {"rlowerarm", "llowerarm"}) {
    if (!player.isJointFound(arm)) continue;
    const Polar part = player.getJoint(arm).getPolar();
    const float elevation = part.getPhi() + headPitch;
    // At 2 m and elevation -12 degrees the drop is about 0.416 m and the height 0.159 m, under the
    // 0.2 m limit; at -10 degrees the height is 0.228 m, which is not.
    const float drop = part.getDistance() * std::sin(DegToRad(-elevation));
    const double height = kArmHeight - static_cast<double>(drop);
    // The first arm found has to set the minimum, since a positive height would never replace the
    // starting 0.0. The same flag makes the result false when no arm is seen.
    if (!anyArm || height < lowest) lowest = height;
    anyArm = true;
  }
  return anyArm && lowest < kArmFallenHeight;
}

int WorldModel::getNumberOfOurPlayersInOurPenaltyArea() const {
  // Ids are compared as text, so the own number is converted once, before the loop, to leave this
  // player out of the count.
  const std::string own = Utility::floatToString(static_cast<float>(myNum));
  int inside = 0;
  for (const Player& player : getCurrentFrame().getSeenOurPlayers()) {
    if (player.idRef() == own) continue;
    const Salt::Vector3f p = player.getPosition();
    if (p.x() > kPenaltyMinX && p.x() < kPenaltyMaxX && p.y() > -kPenaltyHalfY && p.y() < kPenaltyHalfY) {
      ++inside;
    }
  }
  return inside;
}

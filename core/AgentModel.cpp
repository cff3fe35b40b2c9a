/*
 * Turns accelerometer readings into fall flags and a running count, ramps the walking speed, and
 * answers questions about ball, players and field from the world model. Fall detection has two
 * stages: checkIfFall rebuilds this cycle's flags and adds to the count, and getFalls judges the
 * count. Speed also takes two calls, since setSpeedController picks a step and updateSpeed applies
 * and clamps it. The player tests share isMe, countNearBall and isInTheWay, and know only the
 * players listed in the current frame.
 */
#include "AgentModel.h"

#include <cmath>

#include "GeometryUtility.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

float AgentModel::myDirection = 0.0f;

namespace {

// Fall evidence: m/s^2 of the accelerometer.
constexpr float kStandingAccZ = 2.0f;   // below it the body is not upright
constexpr float kLyingAcc = 7.0f;       // gravity mostly along x or y
constexpr int kFallEvidence = 9;        // more than this many pieces means fallen
// One above kFallEvidence, so a capped count still passes the test on the next call.
constexpr int kFallCountCap = 10;

constexpr double kDefaultMaxSpeed = 1.0;
// Lets rounding error from summed steps pass without clamping, yet stays below one upward step of
// 0.01.
constexpr double kSpeedTolerance = 0.005;

// Predicates: field metres and seen degrees.
constexpr float kGoalieZoneX = -8.9f;
constexpr float kGoalieZoneHalfY = 2.7f;
constexpr float kGoalieFrameHalfY = 1.0f;
constexpr float kBallGoalieFrameHalfY = 0.8f;
constexpr float kDangerZoneX = -9.0f;
constexpr float kDangerZoneHalfY = 1.6f;
constexpr float kBallStoppingSpeed = 0.1f;  // m/s per axis
constexpr float kBallAloneRadius = 3.0f;
constexpr float kNearBallRadius = 1.0f;
constexpr float kFreeSpaceCone = 15.0f;      // degrees either side
constexpr float kFreeSpaceDistance = 4.0f;   // seen distance
constexpr float kInTheWayCone = 15.0f;       // degrees either side of the ball
constexpr float kInTheWayDistance = 0.5f;
constexpr float kGoalSeenWithin = 1.0f;      // seconds of game time
constexpr int kBeamAreaConfidence = 90;
// The variant's crowded ball: a team-mate within this of the ball, the agent within the other.
constexpr float kVariantMateNearBall = 0.4f;   // metres, planar
constexpr double kVariantMeNearBall = 1.3;     // metres, ground distance
constexpr float kAvoidanceNearMe = 0.35f;      // metres, planar

float planar(const Salt::Vector3f& a, const Salt::Vector3f& b) {
  return GeometryUtility::getDistanceBetweenTwoPoints(a, b);
}

}  // namespace

AgentModel::AgentModel(WorldModel* worldModel, int myNum) : worldModel(worldModel), myNum(myNum) {}

// The flags describe this cycle alone, while fallCount carries over, so evidence need not come in
// consecutive cycles. Upright cycles add nothing and take nothing away; resetFallCount is what
// returns the count to zero.
void AgentModel::checkIfFall() {
  setFalls(false);
  gyro = worldModel->getGyro();
  totalGyro += gyro;
  const Salt::Vector3f a = worldModel->getBodyAcc();
  if (!isNotStanding()) return;
  if (a.y() > kLyingAcc) {
    addFallEvidence(fallsBack);
  } else if (a.y() < -kLyingAcc) {
    addFallEvidence(fallsFront);
  }
  // Tested apart from y, so a body tilted on both axes sets two directions and adds two pieces in
  // one cycle.
  if (a.x() > kLyingAcc) {
    addFallEvidence(fallsLeft);
  } else if (a.x() < -kLyingAcc) {
    addFallEvidence(fallsRight);
  }
}

void AgentModel::addFallEvidence(bool& direction) {
  ++fallCount;
  falls = true;
  direction = true;
}

// The tenth piece is the first to give true, and the answer then stays true until resetFallCount.
// The cap stops the count from growing while the agent lies.
bool AgentModel::getFalls() {
  if (fallCount > kFallEvidence) {
    fallCount = kFallCountCap;
    return true;
  }
  return false;
}

// Leaves fallCount alone, which lets checkIfFall clear the flags each cycle without losing
// gathered evidence.
void AgentModel::setFalls(bool b) {
  falls = b;
  if (!b) {
    fallsLeft = false;
    fallsRight = false;
    fallsBack = false;
    fallsFront = false;
  }
}

bool AgentModel::isNotStanding() const { return worldModel->getBodyAcc().z() < kStandingAccZ; }

// Compares exactly, with no dead band, so a target between steps is circled: for 0.503 the speed
// runs 0.50, 0.51, 0.505, 0.50. Nothing moves until updateSpeed is called.
void AgentModel::setSpeedController(double target) {
  if (currentSpeed > target) {
    decreaseWalkingSpeed();
  } else if (target > currentSpeed) {
    increaseWalkingSpeed();
  } else {
    steadyWalkingSpeed();
  }
}

void AgentModel::updateSpeed() {
  if (maxSpeedSet) {
    maxSpeedSet = false;
  } else {
    maxSpeed = kDefaultMaxSpeed;
  }
  const double s = currentSpeed + speedStep;
  // From 1.0 a step of 0.01 gives 1.01, above 1.005, and ends at 1.0; from 0.003 a step of -0.005
  // ends at 0. With a zero step the range checks below still apply to a speed stored by
  // setCurrentSpeed.
  if (speedStep != 0.0 && s >= 0.0 && s <= maxSpeed + kSpeedTolerance) {
    currentSpeed = s;
  } else if (s < 0.0) {
    currentSpeed = 0.0;
  } else if (s > maxSpeed + kSpeedTolerance) {
    currentSpeed = maxSpeed;
  }
}

bool AgentModel::isGoalieBehaveZone() const {
  const Salt::Vector3f& me = worldModel->getMyPosition();
  return me.x() < kGoalieZoneX && std::fabs(me.y()) < kGoalieZoneHalfY;
}

// True outside the band, not inside it: y = 1.2 gives true, y = 0.5 and exactly 1 give false. x is
// not tested.
bool AgentModel::isGoalieFrame() const {
  const float y = worldModel->getMyPosition().y();
  return y < -kGoalieFrameHalfY || y > kGoalieFrameHalfY;
}

// Covers the whole own half in x, not just the area by the goal line.
bool AgentModel::isBallonGoalieFrame() const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  return ball.y() > -kBallGoalieFrameHalfY && ball.y() < kBallGoalieFrameHalfY && ball.x() <= 0.0f;
}

bool AgentModel::isBallInDangerZone() const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  return ball.x() < kDangerZoneX && std::fabs(ball.y()) < kDangerZoneHalfY;
}

// Compares field x alone, so the agent's heading plays no part.
bool AgentModel::isBallBehindAgent() const {
  return worldModel->getMyPosition().x() > worldModel->getBallPosition().x();
}

// Each axis is tested on its own, so 0.09 m/s on both counts as stopping although the speed is
// about 0.13.
bool AgentModel::isBallStopping() const {
  const Salt::Vector3f v = worldModel->getCurrentFrame().getBall()->getVelocity();
  return std::fabs(v.x()) < kBallStoppingSpeed && std::fabs(v.y()) < kBallStoppingSpeed;
}

// The limit is strict and planar. The ball position is used without asking whether the ball is
// seen; callers that care must check first.
int AgentModel::countNearBall(const std::vector<Player>& players, float radius, bool skipMe) const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  int near = 0;
  for (const Player& player : players) {
    if (skipMe && isMe(player)) continue;
    if (planar(player.getPosition(), ball) < radius) ++near;
  }
  return near;
}

// Team-mates do not count, and an opponent out of sight cannot make this false.
bool AgentModel::isBallAlone() const {
  return countNearBall(worldModel->getCurrentFrame().getSeenOppPlayers(), kBallAloneRadius, false) == 0;
}

bool AgentModel::isBallWithOurPlayer() const {
  return countNearBall(worldModel->getCurrentFrame().getSeenOurPlayers(), kNearBallRadius, true) > 0;
}

bool AgentModel::isAlignRisky() const {
  return countNearBall(worldModel->getCurrentFrame().getSeenOppPlayers(), kNearBallRadius, false) > 0;
}

// A player blocks only when both within 15 degrees of straight ahead and nearer than 4: one at 10
// degrees and 3 blocks, one at 20 degrees and 3 does not.
bool AgentModel::isFacingFreeSpace() const {
  const Frame& frame = worldModel->getCurrentFrame();
  const std::string me = Utility::intToString(worldModel->getMyNum());
  auto blocks = [&](const Player& player) {
    const Polar p = player.getPolar();
    return std::fabs(p.getTheta()) < kFreeSpaceCone && p.getDistance() < kFreeSpaceDistance;
  };
  for (const Player& player : frame.getSeenOppPlayers()) {
    if (blocks(player)) return false;
  }
  for (const Player& player : frame.getSeenOurPlayers()) {
    if (player.idRef() == me) continue;
    if (blocks(player)) return false;
  }
  return true;
}

bool AgentModel::isFacingGoal() const {
  // The target posts are at the opposite end, so a left-side team looks for the "R" flags. One
  // post seen recently is enough.
  const bool left = worldModel->getSide() == "left";
  Frame& frame = worldModel->getCurrentFrame();
  return frame.getFlag(left ? "G2R" : "G2L")->isSeenInSeconds(kGoalSeenWithin) ||
         frame.getFlag(left ? "G1R" : "G1L")->isSeenInSeconds(kGoalSeenWithin);
}

bool AgentModel::isMe(const Player& player) const {
  return Utility::stringToInt(player.idRef()) == worldModel->getMyNum();
}

bool AgentModel::isInTheWay(const Player& player) const {
  const float ballTheta = worldModel->getBallPolar().getTheta();
  const float theta = player.getPolar().getTheta();
  // The window is centred on the ball's bearing, not on the agent's view: with the ball at 20
  // degrees, players between 5 and 35 pass.
  if (!(theta > ballTheta - kInTheWayCone && theta < ballTheta + kInTheWayCone)) return false;
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const float toPlayer = planar(me, player.getPosition());
  // Being nearer than the ball is not enough; the player must also be within half a metre of the
  // agent.
  return planar(me, worldModel->getBallPosition()) > toPlayer && toPlayer < kInTheWayDistance;
}

bool AgentModel::anyInTheWay(const std::vector<Player>& players, bool skipMe) const {
  for (const Player& player : players) {
    if (skipMe && isMe(player)) continue;
    if (isInTheWay(player)) return true;
  }
  return false;
}

bool AgentModel::isOppBetweenBallAndMe() const {
  if (!worldModel->isBallSeen()) return false;
  return anyInTheWay(worldModel->getCurrentFrame().getSeenOppPlayers(), false);
}

bool AgentModel::isOurBetweenBallAndMe() const {
  if (!worldModel->isBallSeen()) return false;
  // The agent's own entry is skipped so that it cannot block itself.
  return anyInTheWay(worldModel->getCurrentFrame().getSeenOurPlayers(), true);
}

bool AgentModel::isPlayerBetweenBallAndMe() const {
  return isOurBetweenBallAndMe() || isOppBetweenBallAndMe();
}

bool AgentModel::isPlayerBetweenBallAndMeForAvoidance() const {
  if (!worldModel->isBallSeen()) return false;
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const float toBall = planar(me, worldModel->getBallPosition());
  auto close = [&](const Player& player) {
    const float toPlayer = planar(me, player.getPosition());
    return toPlayer < toBall && toPlayer < kAvoidanceNearMe;
  };
  const Frame& frame = worldModel->getCurrentFrame();
  for (const Player& player : frame.getSeenOurPlayers()) {
    if (!isMe(player) && close(player)) return true;
  }
  for (const Player& player : frame.getSeenOppPlayers()) {
    if (close(player)) return true;
  }
  return false;
}

bool AgentModel::goalKickCondition() const {
  const std::string side = worldModel->getSide();
  const std::string mode = worldModel->getGameState();
  return (side == "left" && mode == "goal_kick_left") ||
         (side == "right" && mode == "goal_kick_right");
}

bool AgentModel::isInBeamArea() {
  // Cleared first, so the variant reports false when the ball is unseen or confidence is 90 or
  // less.
  inBeamArea = false;
  if (kVariant) {
    // Opponents do not count: one team-mate at the ball and the agent close.
    if (worldModel->isBallSeen() && worldModel->getConfidence() > kBeamAreaConfidence) {
      const Frame& frame = worldModel->getCurrentFrame();
      inBeamArea = countNearBall(frame.getSeenOurPlayers(), kVariantMateNearBall, true) > 0 &&
                   worldModel->getBallDistance() < kVariantMeNearBall;
    }
    return inBeamArea;
  }
  // Restarting at zero also makes the result false while the ball is unseen, even though
  // teammateNearBall then keeps its earlier value.
  nearBallCount = 0;
  if (worldModel->isBallSeen() && worldModel->getConfidence() > kBeamAreaConfidence) {
    const Frame& frame = worldModel->getCurrentFrame();
    nearBallCount += countNearBall(frame.getSeenOppPlayers(), kNearBallRadius, false);
    const int mates = countNearBall(frame.getSeenOurPlayers(), kNearBallRadius, true);
    nearBallCount += mates;
    teammateNearBall = mates > 0;
  }
  // One opponent and one team-mate near the ball give 2 and pass; two opponents alone also give 2
  // but fail for want of a team-mate.
  inBeamArea = nearBallCount > 1 && worldModel->getBallDistance() < kNearBallRadius && teammateNearBall;
  return inBeamArea;
}

// The goalie's ball history: one sample per cycle the ball is seen, kept in the dive behaviour
// (index 0 newest), and the tests read from it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "AgentModel.h"
#include "DiveBehaviour.h"
#include "GeometryUtility.h"
#include "GoaliePlanner.h"
#include "WorldModel.h"

void GoaliePlanner::divePredict() {
  const float now = worldModel->getTime();  // seconds
  // Down, the goalie keeps no ball estimate and its own fix drifts. Once up, the smoothed ball
  // glides while the fix settles, and the speed estimate reads the glide as a shot, as after a
  // placement: the settle time runs from the get-up.
  if (agentModel->getFalls()) placedTime = now;
  if (worldModel->getBallTheta() == kNoBallBearing || agentModel->getFalls() ||
      !worldModel->isBallSeen()) {
    return;
  }
  DiveBehaviour& d = *diveBehaviour;
  // A ball seen further from its last sighting than any kick could carry it meanwhile was put
  // down there (kick-off, set play, trainer). For a while the smoothed position glides toward
  // the new spot and the speed estimate reads the glide as a shot: until both have settled the
  // history starts afresh every cycle, and the path it keeps is the new ball's.
  const float distance = static_cast<float>(worldModel->getBallDistance());  // metres, as seen
  // The test reads the last sighting, kept apart from the history: a get-up empties the history,
  // and a ball put down meanwhile glides just the same once the goalie sees it again.
  if (lastSightingDistance >= 0.0f) {
    // Sightings come a vision interval apart; the cycles between repeat the last one. A ball
    // out of sight for longer may have been put down anywhere meanwhile: the allowance stops
    // growing after kSightGap.
    const double elapsed = std::clamp(static_cast<double>(now - lastSampleTime), kSightInterval,
                                      kSightGap);
    if (std::fabs(distance - lastSightingDistance) > kMaxBallSpeed * elapsed + kSightingNoise) {
      placedTime = now;
    }
  }
  lastSampleTime = now;
  lastSightingDistance = distance;
  if (now - placedTime < kSettleTime) clearBallEstimate();
  // Only a new value enters the velocity history: the prediction repeats its estimate while it
  // has nothing newer.
  const float v = worldModel->getCurrentFrame().getBall()->getVelocity().x();  // m/s
  if (v != d.ballVelX[0] && v != d.ballVelX[1] && v != d.ballVelX[2]) {
    d.ballVelX[2] = d.ballVelX[1];
    d.ballVelX[1] = d.ballVelX[0];
    d.ballVelX[0] = v;
  }
  for (int k = DiveBehaviour::kPathEntries - 1; k > 0; --k) {
    d.ballX[k] = d.ballX[k - 1];
    d.ballY[k] = d.ballY[k - 1];
  }
  for (int k = DiveBehaviour::kDistEntries - 1; k > 0; --k) {
    d.ballDist[k] = d.ballDist[k - 1];
    d.ballTheta[k] = d.ballTheta[k - 1];
  }
  const Salt::Vector3f ball = worldModel->getBallPosition();
  d.ballDist[0] = distance;
  d.ballX[0] = ball.x();
  d.ballY[0] = ball.y();
  d.ballTheta[0] = static_cast<float>(worldModel->getBallTheta());
}

void GoaliePlanner::clearBallEstimate() {
  // Entries 20 to 29 of the path are left as they are: the dive reads only the samples taken
  // since, and predictedShootY only entries 0 and 19.
  for (int k = 0; k < DiveBehaviour::kDistEntries; ++k) {
    diveBehaviour->ballX[k] = DiveBehaviour::kNoSample;
    diveBehaviour->ballY[k] = DiveBehaviour::kNoSample;
    diveBehaviour->ballDist[k] = DiveBehaviour::kNoSample;
  }
}

bool GoaliePlanner::isShootedBallHitPlayer() {
  if (!worldModel->isBallSeen()) return false;
  Frame& frame = worldModel->getCurrentFrame();
  const Salt::Vector3f me = worldModel->getMyPosition();
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const double ballTheta = worldModel->getBallTheta();
  const float ballFromMe = GeometryUtility::getDistanceBetweenTwoPoints(me, ball);
  auto blocks = [&](const Player& player, double tolerance) {
    if (!(std::fabs(player.getPolar().getTheta() - ballTheta) < kBlockBearing)) return false;
    const Salt::Vector3f p = player.getPosition();
    const float playerFromMe = GeometryUtility::getDistanceBetweenTwoPoints(me, p);
    if (!(ballFromMe > playerFromMe) || !(playerFromMe < kBlockReach)) return false;
    const double yp = predictedShootY(p.x());
    if (yp == DiveBehaviour::kNoSample) return false;  // no path: nothing stands in it
    return std::fabs(yp - p.y()) < tolerance;
  };
  for (const Player& mate : frame.getSeenOurPlayers()) {
    if (blocks(mate, kMateTolerance)) return true;
  }
  for (const Player& opponent : frame.getSeenOppPlayers()) {
    if (blocks(opponent, kOppTolerance)) return true;
  }
  return false;
}

bool GoaliePlanner::isBallStopping() {
  return std::fabs(diveBehaviour->ballX[kOldest] - diveBehaviour->ballX[kNewest]) < kStoppingX;
}

bool GoaliePlanner::isBallGettingAway() {
  return diveBehaviour->ballX[kNewest] > diveBehaviour->ballX[kOldest];
}

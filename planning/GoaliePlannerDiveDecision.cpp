// The goalie's dive decision from its ball history: where the recorded path meets a given x,
// and whether a shot on target arrives soon enough to dive for. Both programs compile this file
// against their own goalie planner; the variant's path takes its slope from entry 29.
#include <cmath>

#include "AgentModel.h"
#include "DiveBehaviour.h"
#include "GoaliePlanner.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {
// The variant's slope runs from the oldest path entry to the newest.
constexpr int kSlopeFrom = kVariant ? DiveBehaviour::kPathEntries - 1 : GoaliePlanner::kOldest;
}  // namespace

double GoaliePlanner::predictedShootY(double x) {
  const DiveBehaviour& d = *diveBehaviour;
  const float run = d.ballX[kNewest] - d.ballX[kSlopeFrom];  // single precision, as recorded
  if (run == 0.0f) return DiveBehaviour::kNoSample;          // a path across, not toward the goal
  const float rise = d.ballY[kNewest] - d.ballY[kSlopeFrom];
  return d.ballY[kOldest] + rise * (x - d.ballX[kOldest]) / run;
}

bool GoaliePlanner::isReadyToDive() {
  const DiveBehaviour& d = *diveBehaviour;
  if (isShootedBallHitPlayer()) return false;
  constexpr float kNone = DiveBehaviour::kNoSample;
  if (d.ballVelX[2] == kNone || d.ballVelX[1] == kNone || d.ballVelX[0] == kNone ||
      d.ballDist[kNewest] == kNone || d.ballDist[kOldest] == kNone || d.ballX[kOldest] == kNone) {
    return false;  // history incomplete
  }
  // The variant's slope also needs its oldest entry: after a clear that takes ten samples more.
  if (kVariant && (d.ballX[kSlopeFrom] == kNone || d.ballY[kSlopeFrom] == kNone)) return false;
  const double distance = worldModel->getBallDistance();  // metres
  const double v0 = d.ballVelX[0];                          // m/s
  const double v1 = d.ballVelX[1];
  const double v2 = d.ballVelX[2];
  if (distance > kSlowBallDistance && v1 > kSlowBallVel && v2 > kSlowBallVel &&
      std::fabs(v0) < kSlowBallSpeed && v0 > kSlowBallNewest &&
      std::fabs(v0 - v1) < kSlowBallSteady) {
    return false;  // a slow ball still far away
  }
  if (v0 == 0.0) return false;  // a ball standing still never arrives
  const double t = distance / std::fabs(v0);  // seconds to arrive at the newest speed
  // The ball must come nearer as seen, by about what the speed estimate says: a smoothed
  // position that glides after a placement or a jump of the own fix moves no seen ball.
  const double closer = d.ballDist[kOldest] - d.ballDist[kNewest];  // metres
  const bool approaching =
      closer > kBallCloser && closer > kApproachShare * std::fabs(v0) * kHistorySpan;
  const double yGoal = predictedShootY(kGoalLineX);
  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  return (t < kArriveTime ||
          (distance < kNearBall && t < kNearArriveTime && std::fabs(v0) > std::fabs(v2))) &&
         t > kMinArriveTime && !agentModel->goalKickCondition() &&
         std::fabs(d.ballX[kNewest] - d.ballX[kOldest]) > kBallMoved &&
         std::fabs(agentModel->getMyDirection()) < kFacingField && std::fabs(myY) < kInGoalY &&
         myX < kInGoalX && std::fabs(yGoal) < kOnTargetY && !isBallGettingAway() &&
         approaching && d.ballX[kNewest] > myX;
}

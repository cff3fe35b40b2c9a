/*
 * Checks the numbers held by the world and agent models and gathers each breach as a line of text.
 * The checks run one after another without stopping at the first failure, so a single call reports
 * everything that is wrong in that cycle. An empty string is the success result, and the offending
 * values are printed with their names.
 */
#include "ModelInvariants.h"

#include <cmath>

#include "AgentModel.h"
#include "Common.h"
#include "Utility.h"
#include "WorldModel.h"

namespace testsupport {

namespace {

constexpr int kMinConfidence = 0;
constexpr int kMaxConfidence = 100;

// One NaN or infinite component is enough to fail the whole vector.
bool finite(const Salt::Vector3f& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool sentinel(float v) { return v == UNKNOWN_VALUE; }

void note(std::string& out, const std::string& what, const Salt::Vector3f& v) {
  out += what + " (" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " +
         std::to_string(v.z()) + ")\n";
}

}  // namespace

std::string modelInvariantViolations(WorldModel& worldModel, const AgentModel& agentModel) {
  std::string out;
  if (!finite(worldModel.getMyPosition())) note(out, "own position", worldModel.getMyPosition());
  if (!finite(worldModel.getLastConfidentPosition())) {
    note(out, "last confident position", worldModel.getLastConfidentPosition());
  }
  if (!finite(worldModel.getMyVelocity())) note(out, "own velocity", worldModel.getMyVelocity());
  if (!finite(worldModel.getOdometryVector())) {
    note(out, "odometry vector", worldModel.getOdometryVector());
  }
  const int confidence = worldModel.getConfidence();
  // Both bounds are allowed: 0 and 100 pass, while -1 and 101 are reported.
  if (confidence < kMinConfidence || confidence > kMaxConfidence) {
    out += "confidence " + std::to_string(confidence) + "\n";
  }
  const Salt::Vector3f ball = worldModel.getBallPosition();
  // Only x and y decide whether the ball counts as unknown, so z may then hold anything without a
  // report.
  const bool ballUnknown = sentinel(ball.x()) && sentinel(ball.y());
  if (!finite(ball) && !ballUnknown) note(out, "ball position", ball);
  for (int j = 0; j < kJointCount; ++j) {
    const float angle = worldModel.getJointAngle(static_cast<JointType>(j));  // rad
    // Joints are judged separately, so one bad reading does not hide another.
    if (!std::isfinite(angle) && !sentinel(angle)) {
      out += std::string("joint ") + Utility::jointName(j) + " reads " + std::to_string(angle) + "\n";
    }
  }
  if (!std::isfinite(agentModel.getMyDirection())) {
    out += "heading " + std::to_string(agentModel.getMyDirection()) + "\n";
  }
  if (!finite(agentModel.getTotalGyro())) note(out, "total gyro", agentModel.getTotalGyro());
  if (!std::isfinite(agentModel.getCurrentSpeed())) {
    out += "current speed " + std::to_string(agentModel.getCurrentSpeed()) + "\n";
  }
  return out;
}

}  // namespace testsupport

/*
 * Turns camera-relative sightings into field positions and velocities for one frame. predict
 * handles the ball, then the seen players, then the agent itself; place converts with the agent's
 * own pose, so that pose must be up to date first. Ball and agent each keep their own history,
 * time stamp and last velocity, which sample updates at a limited rate.
 */
#include "VisionInterfaces.h"

#include "AgentModel.h"
#include "Frame.h"
#include "GeometryUtility.h"
#include "Polar.h"
#include "WorldModel.h"

namespace {

constexpr float kSampleRate = 0.1f;     // s assumed between two velocity samples
// Scales the result before the possession test, so an unscaled mean of 5 m/s is what reaches the
// 2.0 limit.
constexpr float kFrictionCoef = 0.4f;   // applied to every velocity estimate
// Possession guess from the ball's x velocity, m/s (own frame: + towards the opponent goal).
constexpr float kOpponentBallSpeed = -0.5f;
constexpr float kOwnBallSpeed = 2.0f;

}  // namespace

VisionInterfaces::VisionInterfaces(WorldModel* worldModel, AgentModel* agentModel)
    : lastBallSampleTime(worldModel->getTime()),
      lastOwnSampleTime(worldModel->getTime()),
      worldModel(worldModel),
      agentModel(agentModel) {}

void VisionInterfaces::predict() {
  Frame& frame = worldModel->getCurrentFrame();
  // Works on a copy; predictBall stores it back in the frame at its end.
  Ball ball = *frame.getBall();
  predictBall(ball);
  for (Player& player : frame.getSeenOurPlayers()) predictPlayer(player);
  for (Player& player : frame.getSeenOppPlayers()) predictPlayer(player);
  predictMyVelocity();
}

Salt::Vector3f VisionInterfaces::place(const Polar& polar) {
  return GeometryUtility::getObjectGlobalCoordinate(worldModel->getMyPosition(),
                                                    agentModel->getMyDirection(),
                                                    worldModel->getJointAngle(HE1), polar);
}

void VisionInterfaces::predictBall(Ball& b) {
  b.setPosition(Filter(place(b.getPolar()), "Ball"));
  b.setVelocity(sample(b.getPosition(), lastBallSampleTime, ballHistory, ballVelocity));

  // Between the two limits neither flag is touched, so the last possession guess stands.
  const float vx = b.getVelocity().x();
  if (vx < kOpponentBallSpeed) {
    worldModel->setWeHaveBall(false);
    worldModel->setOpponentHasBall(true);
  } else if (vx > kOwnBallSpeed) {
    worldModel->setWeHaveBall(true);
    worldModel->setOpponentHasBall(false);
  }
  worldModel->getCurrentFrame().setBall(b);
}

void VisionInterfaces::predictPlayer(Player& p) {
  const auto& parts = p.getJoints();
  // The player's polar becomes the mean over its parts. Without parts the polar already set is
  // kept, which also avoids dividing by zero.
  if (!parts.empty()) {
    float distance = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
    for (const Joint& part : parts) {
      distance += part.getPolar().getDistance();
      theta += part.getPolar().getTheta();
      phi += part.getPolar().getPhi();
    }
    const float n = static_cast<float>(parts.size());
    p.setPolar(Polar(distance / n, theta / n, phi / n));
  }
  // Only ever raises the flag here; a player not judged fallen keeps its present value.
  if (worldModel->isPlayerFall(p)) p.setFall(true);
  p.setPosition(place(p.getPolar()));
}

void VisionInterfaces::predictMyVelocity() {
  worldModel->setMyVelocity(
      sample(worldModel->getMyPosition(), lastOwnSampleTime, ownHistory, ownVelocity));
}

Salt::Vector3f VisionInterfaces::sample(const Salt::Vector3f& p, float& lastSampleTime,
                                        History& history, Salt::Vector3f& velocity) {
  const float t = worldModel->getTime();
  // Too soon for a new sample: with the last at 1.00 s, a call at 1.08 s returns the stored
  // velocity and ignores p.
  if (t <= lastSampleTime + kSampleRate) return velocity;
  lastSampleTime = t;
  history.add(p);
  velocity = history.velocity();
  return velocity;
}

Salt::Vector3f VisionInterfaces::Filter(Salt::Vector3f p, const std::string& name) {
  if (name != "Ball") return p;
  return feed.feed(filter, p);
}

void VisionInterfaces::History::add(const Salt::Vector3f& p) {
  if (count < kHistorySize) {
    samples[(first + count) % kHistorySize] = p;
    ++count;
  } else {
    // When full, the oldest sample is overwritten and first moves on, so reading from first stays
    // in time order.
    samples[first] = p;
    first = (first + 1) % kHistorySize;
  }
}

Salt::Vector3f VisionInterfaces::History::velocity() const {
  Salt::Vector3f v(0.0f, 0.0f, 0.0f);
  // One sample gives no difference, and count - 1 would be a zero divisor below.
  if (count < 2) return v;
  for (std::size_t i = 1; i < count; ++i) {
    const Salt::Vector3f& older = samples[(first + i - 1) % kHistorySize];
    const Salt::Vector3f& newer = samples[(first + i) % kHistorySize];
    // Each step is taken as kSampleRate long, whatever time really passed. For x samples 0, 0.1
    // and 0.3 the steps give 1 and 2 m/s, the mean is 1.5 and the result 0.6.
    v += (newer - older) / kSampleRate;
  }
  v /= static_cast<float>(count - 1);
  return v * kFrictionCoef;
}

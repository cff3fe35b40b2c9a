/*
 * Turns a goal point and a set of obstacles into one planar vector by adding a pull toward the
 * goal to a push away from each obstacle. The three steps run by getAvoidanceVector pass their
 * results through member arrays, so their order matters. The pull is overwritten on each run,
 * while the push is added to until setTarget clears it, so each new vector starts with setTarget.
 */
#include "PFAvoidance.h"

#include <cmath>
#include <utility>

#include "Flag.h"
#include "Frame.h"
#include "Geometry.h"
#include "Math.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// Posts appended to every player list, in this order.
constexpr const char* kPosts[4] = {"G1L", "G2L", "G1R", "G2R"};

}  // namespace

PFAvoidance::PFAvoidance(WorldModel* worldModel, Salt::Vector3f target)
    : worldModel(worldModel), target(target), avoidanceVector(0.0f, 0.0f, 0.0f) {
  for (Player& post : posts) post.setTeamName(kPoleTeam);
}

PFAvoidance::~PFAvoidance() = default;

void PFAvoidance::setTarget(Salt::Vector3f newTarget) {
  target = newTarget;
  obstacleForce[0] = 0.0f;
  obstacleForce[1] = 0.0f;
  totalForce[2] = 0.0f;
  radius = kRadius;
  spread = kSpread;
  goalGain = kGoalGain;
  obstacleGain = kObstacleGain;
  infinity = kInfinity;
}

void PFAvoidance::setPlayers(std::vector<Player> players) {
  // The member takes over the list because the other overload keeps only addresses; a pointer to
  // the parameter would dangle on return.
  given = std::move(players);
  setPlayers(given, nullptr);
}

void PFAvoidance::setPlayers(const std::vector<Player>& ours, const std::vector<Player>* opponents) {
  first = &ours;
  second = opponents;
  withPosts = true;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    // Post positions are copied here, so later changes to the flags count only after another
    // setPlayers.
    posts[i].setPosition(worldModel->getFlag(kPosts[i])->getPosition());
  }
}

std::vector<Player> PFAvoidance::getPlayers() const {
  std::vector<Player> all(first->begin(), first->end());
  if (second != nullptr) all.insert(all.end(), second->begin(), second->end());
  if (withPosts) all.insert(all.end(), posts.begin(), posts.end());
  return all;
}

Salt::Vector3f PFAvoidance::getAvoidanceVector() {
  SeekGoal();
  AvoidObstacle();
  return CalculateVector();
}

void PFAvoidance::SeekGoal() {
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const float mx = me.x();
  const float my = me.y();
  const float tx = target.x();
  const float ty = target.y();
  goalDistance = std::sqrt((tx - mx) * (tx - mx) + (my - ty) * (my - ty));
  goalAngle = RadToDeg(std::atan2(ty - my, tx - mx));
  float pull = 0.0f;
  // With the play shape (radius 0.5, spread 2.5, gain 1.2) the pull is 0 at 0.4 m, 1.2 at 1.5 m
  // and 3.0 from 3 m outward. The pieces meet at both borders, so it does not jump.
  if (radius > goalDistance) {
    pull = 0.0f;
  } else if (radius + spread >= goalDistance) {
    pull = goalGain * (goalDistance - radius);
  } else {
    pull = goalGain * spread;
  }
  goalForce[0] = pull * cosDeg(goalAngle);
  goalForce[1] = pull * sinDeg(goalAngle);
}

void PFAvoidance::AvoidObstacle() {
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const float mx = me.x();
  const float my = me.y();
  const std::string& ourTeam = worldModel->getCurrentFrame().ourTeamNameRef();
  const int myNum = worldModel->getMyNum();
  // The players in their order, then the posts: the sum is taken in the same order every time.
  const auto repel = [&](const Player& p) {
    // Every other team (and the posts) repels; of our own team, all but the agent itself.
    if (p.teamNameRef() == ourTeam && Utility::stringToInt(p.idRef()) == myNum) return;
    const Salt::Vector3f pos = p.getPosition();
    const float px = pos.x();
    const float py = pos.y();
    obstacleDistance = std::sqrt((px - mx) * (px - mx) + (my - py) * (my - py));
    obstacleAngle = RadToDeg(std::atan2(py - my, px - mx));
    if (radius > obstacleDistance) {
      // Only the signs of the direction count here, and sign never gives 0: an obstacle straight
      // along +x pushes toward -x and also toward -y.
      obstacleForce[0] += -static_cast<float>(sign(cosDeg(obstacleAngle))) * infinity;
      obstacleForce[1] += -static_cast<float>(sign(sinDeg(obstacleAngle))) * infinity;
    } else if (radius + spread >= obstacleDistance) {
      // At 1.0 m the push is 1.2 * (0.5 + 2.5 - 1.0) = 2.4, and it fades to 0 at 3 m. Farther
      // obstacles add nothing.
      const float push = obstacleGain * (radius + spread - obstacleDistance);
      obstacleForce[0] += -push * cosDeg(obstacleAngle);
      obstacleForce[1] += -push * sinDeg(obstacleAngle);
    }
  };
  for (const Player& p : *first) repel(p);
  if (second != nullptr) {
    for (const Player& p : *second) repel(p);
  }
  if (withPosts) {
    for (const Player& p : posts) repel(p);
  }
}

Salt::Vector3f PFAvoidance::CalculateVector() {
  totalForce[0] = goalForce[0] + obstacleForce[0];
  totalForce[1] = goalForce[1] + obstacleForce[1];
  avoidanceVector = Salt::Vector3f(totalForce[0], totalForce[1], totalForce[2]);
  return avoidanceVector;
}

#include "PFAvoidance.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AgentCommunication.h"
#include "Math.h"
#include "Parser.h"
#include "Player.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

// Directions go to degrees with pi = 3.1415 and back with the exact pi: a quarter turn comes
// back 0.0026 degrees off, so a 3 m vector strays by up to 2e-4 m across its direction.
constexpr float kTol = 5e-4f;
constexpr float kMaxFloat = std::numeric_limits<float>::max();
const char* const kOurTeam = "Torvane";

// A world model fed one message as uniform number 3 of our team, agent placed at `me`.
struct AvoidanceWorld {
  explicit AvoidanceWorld(Salt::Vector3f me) {
    world.setOurTeamName(kOurTeam);
    parser.parse("(time (now 10.00))(GS (unum 3) (team left) (t 5.00) (pm PlayOn))");
    world.setMyPosition(me);
  }
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
};

Player playerAt(const std::string& team, const std::string& id, float x, float y) {
  Player p;
  p.setTeamName(team);
  p.setId(id);
  p.setPosition(Salt::Vector3f(x, y, 0.0f));
  return p;
}

// The agent in the middle of the field, far (> 3 m) from every post.
const Salt::Vector3f kCentre(0.0f, 0.0f, 0.0f);

}  // namespace

TEST(PFAvoidance, ConstructorAndSetTargetInstallTheirFieldShapes) {
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, Salt::Vector3f(0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(pf.getRadius(), kVariant ? 0.4f : 0.7f);
  EXPECT_FLOAT_EQ(pf.getSpread(), kVariant ? 2.0f : 4.0f);
  EXPECT_FLOAT_EQ(pf.getGoalGain(), 0.95f);
  EXPECT_FLOAT_EQ(pf.getObstacleGain(), kVariant ? 0.85f : 0.9f);
  EXPECT_TRUE(pf.getPlayers().empty());
  pf.setTarget(Salt::Vector3f(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(pf.getRadius(), 0.5f);
  EXPECT_FLOAT_EQ(pf.getSpread(), 2.5f);
  EXPECT_FLOAT_EQ(pf.getGoalGain(), 1.2f);
  EXPECT_FLOAT_EQ(pf.getObstacleGain(), 1.2f);
}

TEST(PFAvoidance, GoalPullWithoutObstaclesNearby) {
  const struct {
    Salt::Vector3f goal;
    float x, y;
  } cases[] = {
      {{10.0f, 0.0f, 0.0f}, 3.0f, 0.0f},   // beyond radius + spread: gain * spread
      {{0.0f, 1.5f, 0.0f}, 0.0f, 1.2f},    // in the band: 1.2 * (1.5 - 0.5)
      {{0.3f, 0.0f, 0.0f}, 0.0f, 0.0f},    // inside the radius
      {{0.0f, -3.0f, 0.0f}, 0.0f, -3.0f},  // the band's outer edge belongs to the band
      {{-2.0f, 0.0f, 0.0f}, -1.8f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goal.x() + c.goal.y());
    AvoidanceWorld w(kCentre);
    PFAvoidance pf(&w.world, kCentre);
    pf.setTarget(c.goal);
    pf.setPlayers({});
    const Salt::Vector3f v = pf.getAvoidanceVector();
    EXPECT_NEAR(v.x(), c.x, kTol);
    EXPECT_NEAR(v.y(), c.y, kTol);
    EXPECT_EQ(v.z(), 0.0f);
  }
}

TEST(PFAvoidance, ObstacleInTheBandPushesAwayLinearly) {
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, kCentre);
  pf.setTarget(Salt::Vector3f(0.3f, 0.0f, 0.0f));  // no pull: the push alone
  pf.setPlayers({playerAt("Other", "4", 1.0f, 0.0f)});
  const Salt::Vector3f v = pf.getAvoidanceVector();
  EXPECT_NEAR(v.x(), -2.4f, kTol);
  EXPECT_NEAR(v.y(), 0.0f, kTol);
}

TEST(PFAvoidance, PullAndPushAdd) {
  // Goal 10 m ahead (pull 3.0), an opponent 2 m to the left (push 1.2 * 1.0 to the right).
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, kCentre);
  pf.setTarget(Salt::Vector3f(10.0f, 0.0f, 0.0f));
  pf.setPlayers({playerAt("Other", "9", 0.0f, 2.0f)});
  const Salt::Vector3f v = pf.getAvoidanceVector();
  EXPECT_NEAR(v.x(), 3.0f, 1e-3f);
  EXPECT_NEAR(v.y(), -1.2f, 1e-3f);
}

TEST(PFAvoidance, ObstacleInsideTheRadiusPushesWithTheLargestFloat) {
  const float d = 0.3f;
  const struct {
    const char* name;
    float px, py;
    float x, y;
  } cases[] = {
      // 135 degrees: cos < 0 adds to x, sin > 0 subtracts from y.
      {"135 deg", d * std::cos(2.35619449f), d * std::sin(2.35619449f), kMaxFloat, -kMaxFloat},
      // Straight +x: sin 0 counts as positive, so y is pushed down as well.
      {"0 deg", d, 0.0f, -kMaxFloat, -kMaxFloat},
      // On the agent: atan2(0, 0) is 0, the same as straight +x.
      {"on me", 0.0f, 0.0f, -kMaxFloat, -kMaxFloat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AvoidanceWorld w(kCentre);
    PFAvoidance pf(&w.world, kCentre);
    pf.setTarget(Salt::Vector3f(0.1f, 0.0f, 0.0f));
    pf.setPlayers({playerAt("Other", "4", c.px, c.py)});
    const Salt::Vector3f v = pf.getAvoidanceVector();
    EXPECT_EQ(v.x(), c.x);
    EXPECT_EQ(v.y(), c.y);
  }
}

TEST(PFAvoidance, TwoPushesOfOneSignOverflowToInfinity) {
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, kCentre);
  pf.setTarget(Salt::Vector3f(0.1f, 0.0f, 0.0f));
  pf.setPlayers({playerAt("Other", "4", 0.2f, 0.0f), playerAt("Other", "5", 0.1f, 0.1f)});
  const Salt::Vector3f v = pf.getAvoidanceVector();
  EXPECT_TRUE(std::isinf(v.x()) && v.x() < 0.0f);
  EXPECT_TRUE(std::isinf(v.y()) && v.y() < 0.0f);
}

TEST(PFAvoidance, OnlyTheAgentItselfIsSkipped) {
  const struct {
    const char* team;
    const char* id;
    bool pushes;
  } cases[] = {
      {kOurTeam, "3", false},  // the agent itself (world model's number)
      {kOurTeam, "5", true},   // a team-mate
      {"Other", "3", true},    // an opponent with the agent's number
      {"", "3", true},         // no team name known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.team) + "/" + c.id);
    AvoidanceWorld w(kCentre);
    PFAvoidance pf(&w.world, kCentre);
    pf.setTarget(Salt::Vector3f(0.3f, 0.0f, 0.0f));
    pf.setPlayers({playerAt(c.team, c.id, 1.0f, 0.0f)});
    EXPECT_NEAR(pf.getAvoidanceVector().x(), c.pushes ? -2.4f : 0.0f, kTol);
  }
}

TEST(PFAvoidance, GoalPostsAreAlwaysObstacles) {
  // 1 m in front of the opponent's G1R post (10.5, 1): the post pushes back by 2.4; the other
  // posts are 2 m (G2R) and 21 m away.
  AvoidanceWorld w(Salt::Vector3f(9.5f, 1.0f, 0.0f));
  PFAvoidance pf(&w.world, kCentre);
  pf.setTarget(Salt::Vector3f(9.7f, 1.0f, 0.0f));
  pf.setPlayers({});
  const Salt::Vector3f v = pf.getAvoidanceVector();
  const double g2r = std::atan2(-2.0, 1.0);
  const double g2rPush = 1.2 * (3.0 - std::sqrt(5.0));
  EXPECT_NEAR(v.x(), -2.4 - g2rPush * std::cos(g2r), 2e-3);
  EXPECT_NEAR(v.y(), -g2rPush * std::sin(g2r), 2e-3);
}

TEST(PFAvoidance, SetPlayersAppendsTheFourPostsOnce) {
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, kCentre);
  pf.setPlayers({});
  std::vector<Player> list = pf.getPlayers();
  ASSERT_EQ(list.size(), 4u);
  const struct {
    float x, y;
  } posts[] = {{-10.5f, 1.0f}, {-10.5f, -1.0f}, {10.5f, 1.0f}, {10.5f, -1.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].getTeamName(), "Pole");
    EXPECT_FLOAT_EQ(list[i].getPosition().x(), posts[i].x);
    EXPECT_FLOAT_EQ(list[i].getPosition().y(), posts[i].y);
  }
  pf.setPlayers({playerAt("Other", "1", 2.0f, 2.0f), playerAt(kOurTeam, "4", -2.0f, 0.0f)});
  list = pf.getPlayers();
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0].getId(), "1");
  EXPECT_EQ(list[1].getId(), "4");
  EXPECT_EQ(list[2].getTeamName(), "Pole");
}

TEST(PFAvoidance, RepulsionAccumulatesUntilTheNextSetTarget) {
  AvoidanceWorld w(kCentre);
  PFAvoidance pf(&w.world, kCentre);
  pf.setTarget(Salt::Vector3f(0.3f, 0.0f, 0.0f));
  pf.setPlayers({playerAt("Other", "4", 1.0f, 0.0f)});
  EXPECT_NEAR(pf.getAvoidanceVector().x(), -2.4f, kTol);
  EXPECT_NEAR(pf.getAvoidanceVector().x(), -4.8f, kTol);
  pf.setTarget(Salt::Vector3f(0.3f, 0.0f, 0.0f));
  EXPECT_NEAR(pf.getAvoidanceVector().x(), -2.4f, kTol);
}

TEST(PFAvoidance, SignCountsZeroAsPositive) {
  EXPECT_EQ(PFAvoidance::sign(-0.001f), -1);
  EXPECT_EQ(PFAvoidance::sign(0.0f), 1);
  EXPECT_EQ(PFAvoidance::sign(-0.0f), 1);
  EXPECT_EQ(PFAvoidance::sign(2.0f), 1);
}

// The variant's walking costs, integer cycle counter and self-model tests.
#include <cmath>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "CostCalculator.h"
#include "Parser.h"
#include "PFAvoidance.h"
#include "Player.h"
#include "WorldModel.h"

namespace {

// Checks small parts of the model layer without a planner or runner: walking cost estimates, the
// world model's cycle counter, the avoidance field's parameters and the agent model's yes-or-no
// tests. Costs are pure calculations from a position, a target and a heading. The agent model
// tests need a parsed server message first, then positions set by hand, because the answers
// combine what was seen with where the agent and the others stand.
TEST(VariantCosts, TurnsCostByTheVariantRates) {
  const Salt::Vector3f me(0.0f, 0.0f, 0.0f);
  const struct {
    float distance;  // metres
    float bearing;   // degrees, from a heading of 0
    double forward;  // seconds
    double rotate;   // seconds
  } cases[] = {
      {2.0f, 120.0f, 2.0 / 0.7 + 120.0 / 30.0, 2.0},       // 6.857143
      {0.5f, 80.0f, 0.5 / 0.7 + 80.0 / 60.0, 80.0 / 60.0},  // 2.047619
      {40.0f, 0.0f, 42.0, 0.0},                             // capped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bearing);
    const float rad = c.bearing * 3.14159265f / 180.0f;
    const Salt::Vector3f target(c.distance * std::cos(rad), c.distance * std::sin(rad), 0.0f);
    // The walking estimate adds distance at 0.7 m/s to the turn, which costs 30 degrees per second
    // at a bearing of 120 but 60 at 80. For 40 m the sum would be 57.1 s, so the limit of 42
    // applies.
    EXPECT_NEAR(CostCalculator::calculateWalkForwardCost(me, target, 0.0f), c.forward, 1e-4);
    // Turning on the spot is charged at 60 degrees per second at either bearing: 120 degrees take
    // 2 s, half the 4 s that the walking estimate adds.
    EXPECT_NEAR(CostCalculator::calculateRotateCost(me, target, 0.0f), c.rotate, 1e-4);
  }
  // The rotate-walk estimate charges the turn at the on-the-spot rate: 4 m behind.
  EXPECT_NEAR(CostCalculator::calculateRotateWalkCost(me, Salt::Vector3f(-4.0f, 0.0f, 0.0f), 0.0f),
              4.0 / 0.7 + 3.0 + 1.5, 1e-4);
}

TEST(VariantWorldModel, TheCycleCounterIsAnInt) {
  WorldModel world;
  EXPECT_EQ(world.getCycleCount(), 0);
  // The fraction is dropped, not rounded, and does not come back on the increment: the count goes
  // from 7 to 8.
  world.setCycleCount(7.9);
  EXPECT_EQ(world.getCycleCount(), 7);
  world.incrementCycleCount();
  EXPECT_EQ(world.getCycleCount(), 8);
  // Checked at compile time, since the value comparisons above would also pass with another type
  // holding whole numbers.
  static_assert(std::is_same_v<decltype(world.getCycleCount()), int>);
}

TEST(VariantPFAvoidance, StartsWithTheVariantFieldShape) {
  WorldModel world;
  PFAvoidance field(&world, Salt::Vector3f(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(field.getRadius(), 0.4f);
  EXPECT_EQ(field.getSpread(), 2.0f);
  EXPECT_EQ(field.getGoalGain(), 0.95f);
  EXPECT_EQ(field.getObstacleGain(), 0.85f);
  field.setTarget(Salt::Vector3f(1.0f, 0.0f, 0.0f));  // the shape in play, as in the main program
  // setTarget() replaces the constructor's radius of 0.4 and obstacle gain of 0.85, so the
  // starting shape holds only until a target is set.
  EXPECT_EQ(field.getRadius(), 0.5f);
  EXPECT_EQ(field.getObstacleGain(), 1.2f);
}

// A world model fed through the parser, the agent at the centre facing +x.
struct Scene {
  Scene() {
    world.setOurTeamName("Torvane");
    // Makes the agent number 2 of the left team in open play and shows the ball 1 m straight
    // ahead. The message carries no landmarks, so the agent's position is set by hand afterwards.
    parser.parse("(time (now 1.0))(GS (unum 2) (team left) (t 5.0) (pm PlayOn))"
                 "(See (B (pol 1.0 0 0)))");
    world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  }
  // Adds a player seen this cycle. Team and id decide its role: "Torvane" with id "2" is the agent
  // itself, another id a team-mate, another team an opponent.
  void place(const std::string& team, const std::string& id, Salt::Vector3f at) {
    Player p;
    p.setTeamName(team);
    p.setId(id);
    p.setPosition(at);
    p.setSeen(true);
    world.getCurrentFrame().addSeenPlayer(p);
  }
  // Declared first because the parser and the agent model are built with its address.
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 2};
};

TEST(VariantAgentModel, GoalKickConditionComparesTheSideAndThePlayMode) {
  const struct {
    const char* side;
    const char* mode;
    bool result;
  } cases[] = {
      {"left", "goal_kick_left", true},   {"left", "goal_kick_right", false},
      {"right", "goal_kick_right", true}, {"right", "goal_kick_left", false},
      {"left", "PlayOn", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.mode);
    // Builds its own models, because Scene fixes the side to left and the mode to PlayOn, the two
    // inputs this test varies.
    WorldModel world;
    AgentCommunication messenger;
    Parser parser(&world, &messenger);
    parser.parse(std::string("(time (now 1.0))(GS (unum 1) (team ") + c.side + ") (t 5.0) (pm " +
                 c.mode + "))");
    AgentModel agent(&world, 1);
    EXPECT_EQ(agent.goalKickCondition(), c.result);
  }
}

TEST(VariantAgentModel, CrowdedBallIsOneTeamMateAtTheBallWithTheAgentNear) {
  const struct {
    const char* name;
    const char* team;
    const char* id;
    float mateX;  // metres; the ball is at (1, 0)
    int confidence;
    bool crowded;
  } cases[] = {
      {"team-mate 0.3 m from the ball", "Torvane", "5", 1.3f, 100, true},
      {"team-mate 0.5 m from the ball", "Torvane", "5", 1.5f, 100, false},
      {"opponents do not count", "Other", "5", 1.3f, 100, false},
      {"myself does not count", "Torvane", "2", 1.3f, 100, false},
      {"low confidence", "Torvane", "5", 1.3f, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.world.setBallPosition(Salt::Vector3f(1.0f, 0.0f, 0.0f));
    s.world.setConfidence(c.confidence);
    s.place(c.team, c.id, Salt::Vector3f(c.mateX, 0.0f, 0.0f));
    // Raised in each row, so a false answer below cannot come from a flag that was never set. Only
    // the row with a team-mate 0.3 m from the ball at confidence 100 lets it through.
    s.agent.setInBeamArea(true);
    EXPECT_EQ(s.agent.isInBeamArea(), c.crowded);
  }
}

TEST(VariantAgentModel, PlayerCloseInFrontForAvoidanceNeedsNoBearing) {
  const struct {
    const char* name;
    const char* team;
    const char* id;
    Salt::Vector3f at;
    bool between;
  } cases[] = {
      {"team-mate beside, 0.3 m", "Torvane", "5", Salt::Vector3f(0.0f, 0.3f, 0.0f), true},
      {"opponent behind, 0.3 m", "Other", "5", Salt::Vector3f(-0.3f, 0.0f, 0.0f), true},
      {"0.35 m is not close", "Other", "5", Salt::Vector3f(0.35f, 0.0f, 0.0f), false},
      {"myself", "Torvane", "2", Salt::Vector3f(0.1f, 0.0f, 0.0f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.world.setBallPosition(Salt::Vector3f(1.0f, 0.0f, 0.0f));
    s.place(c.team, c.id, c.at);
    EXPECT_EQ(s.agent.isPlayerBetweenBallAndMeForAvoidance(), c.between);
  }
  // Nearer than the ball, else no one is in the way; an unseen ball, no one either.
  Scene far;
  // The ball is now at 0.2 m and the player at 0.3 m, so the same spot that counted beside a ball
  // 1 m away no longer does.
  far.world.setBallPosition(Salt::Vector3f(0.2f, 0.0f, 0.0f));
  far.place("Other", "5", Salt::Vector3f(0.0f, 0.3f, 0.0f));
  EXPECT_FALSE(far.agent.isPlayerBetweenBallAndMeForAvoidance());
  Scene unseen;
  // A later message with an empty See leaves the ball unseen this cycle; a player at 0.3 m must
  // then be ignored.
  unseen.parser.parse("(time (now 1.02))(GS (unum 2) (team left) (t 5.02) (pm PlayOn))(See )");
  unseen.world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  unseen.place("Other", "5", Salt::Vector3f(0.0f, 0.3f, 0.0f));
  EXPECT_FALSE(unseen.agent.isPlayerBetweenBallAndMeForAvoidance());
}

}  // namespace

/*
 * Feeds hand-made frames to a world model and checks what the agent model concludes from them:
 * falls, walking speed and yes-or-no judgements about ball, players and goal. The agent reads the
 * world it was built on, so a frame has to be added before the agent is asked. Fall evidence
 * builds up over cycles, which is why those tests repeat a reading and reset the counter between
 * cases. The tactical tests instead build one complete scene per case, with values placed just
 * inside and just outside each bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentModel.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

class AgentModelTest : public ::testing::Test {
 protected:
  // The server time is static and outlives a test, so it is zeroed both before and after. Number 5
  // and team "us" mark which seen player is the agent itself, which the predicate tests rely on.
  void SetUp() override {
    Utility::serverTime = 0.0f;
    world.setMyNum(5);
    world.setOurTeamName("us");
  }
  void TearDown() override { Utility::serverTime = 0.0f; }

  // One cycle's frame with the given accelerometer reading (m/s^2).
  void cycle(const Salt::Vector3f& acc, const Salt::Vector3f& gyro = Salt::Vector3f()) {
    Frame f;
    f.setBodyAcc(acc);
    f.setGyro(gyro);
    // checkIfFall takes no reading as an argument and gets it through the world, so the frame goes
    // in first.
    world.addFrame(f);
    agent.checkIfFall();
  }

  // The agent keeps a pointer to the world, so the world is declared first and destroyed last.
  WorldModel world;
  AgentModel agent{&world, 5};
};

// SetUp touches only the world and the clock, so these are the values the agent is constructed
// with.
TEST_F(AgentModelTest, Defaults) {
  EXPECT_EQ(agent.getRole(), SUPPORTER);
  EXPECT_EQ(agent.getPreviousRole(), SUPPORTER);
  EXPECT_EQ(agent.getMyNum(), 5);
  EXPECT_TRUE(agent.getBodyActionFinished());
  EXPECT_FALSE(agent.getBodyActionStarted());
  EXPECT_FALSE(agent.getHeadActionFinished());
  EXPECT_TRUE(agent.isGoalieInitialPos());
  EXPECT_EQ(agent.getLastActionType(), WAIT);
  EXPECT_EQ(agent.engineGain, 0.0);
  EXPECT_EQ(agent.alignDistance, 0.6);
  EXPECT_FALSE(agent.kickLatch);
  EXPECT_EQ(agent.getMyRoleCost(), 0.0f);
  EXPECT_FALSE(agent.getFalls());
}

TEST_F(AgentModelTest, LyingOnTheBackCountsOncePerCycle) {
  for (int i = 1; i <= 5; ++i) {
    cycle(Salt::Vector3f(0, 9.0f, 0.5f));
    EXPECT_TRUE(agent.getFallsBack());
    EXPECT_FALSE(agent.getFallsFront());
  }
  // Each cycle adds one piece of evidence, since only y is large here. Five pieces are too few;
  // the five cycles below bring the total to ten, which is enough.
  EXPECT_FALSE(agent.getFalls());
  for (int i = 0; i < 5; ++i) cycle(Salt::Vector3f(0, 9.0f, 0.5f));
  EXPECT_TRUE(agent.getFalls());
  agent.resetFallCount();
  EXPECT_FALSE(agent.getFalls());
}

TEST_F(AgentModelTest, FallEvidence) {
  // A large x and a large y each add a piece, provided z is below 2. Positive x means left and
  // positive y means back: (8, -8, 0) gives left and front, two pieces, so five cycles collect
  // ten.
  const struct {
    Salt::Vector3f acc;
    int evidence;  // pieces added in one cycle
    bool left, right, back, front;
  } cases[] = {
      {{8.0f, -8.0f, 0.0f}, 2, true, false, false, true},
      {{-8.0f, 8.0f, 1.9f}, 2, false, true, true, false},
      {{9.0f, 9.0f, 2.0f}, 0, false, false, false, false},  // upright enough
      {{7.0f, -7.0f, 0.0f}, 0, false, false, false, false},  // bounds excluded
      {{0.0f, 0.0f, 0.0f}, 0, false, false, false, false},   // no reading
      {{0.0f, 0.0f, 9.81f}, 0, false, false, false, false},  // standing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acc.x());
    // The count would otherwise run on from the previous row and make a row without evidence
    // report a fall.
    agent.resetFallCount();
    // Evidence is counted: five cycles of it reach getFalls exactly when 5 * evidence > 9.
    for (int i = 0; i < 5; ++i) cycle(c.acc);
    EXPECT_EQ(agent.getFallsLeft(), c.left);
    EXPECT_EQ(agent.getFallsRight(), c.right);
    EXPECT_EQ(agent.getFallsBack(), c.back);
    EXPECT_EQ(agent.getFallsFront(), c.front);
    EXPECT_EQ(agent.getFalls(), 5 * c.evidence > 9);
  }
}

TEST_F(AgentModelTest, FallCounterCapsAtTen) {
  // Seven cycles with two pieces each would make 14 without the cap.
  for (int i = 0; i < 7; ++i) cycle(Salt::Vector3f(8, 8, 0));  // 14 pieces
  EXPECT_TRUE(agent.getFalls());
  // Capped at 10: one cycle upright does not clear it, and a reset does.
  cycle(Salt::Vector3f(0, 0, 9.81f));
  EXPECT_TRUE(agent.getFalls());
  agent.resetFallCount();
  EXPECT_FALSE(agent.getFalls());
  // One more piece would tip a counter left at 9 over the mark, so this shows that the reset goes
  // lower than that.
  cycle(Salt::Vector3f(8, 0, 0));
  EXPECT_FALSE(agent.getFalls());
}

TEST_F(AgentModelTest, FallFlagsAndGyro) {
  cycle(Salt::Vector3f(8, 8, 0), Salt::Vector3f(1, 2, 3));
  cycle(Salt::Vector3f(8, 8, 0), Salt::Vector3f(1, 2, 3));
  // The gyro readings are summed over the cycles, not replaced: twice (1, 2, 3) gives (2, 4, 6).
  EXPECT_EQ(agent.getTotalGyro(), Salt::Vector3f(2, 4, 6));
  agent.setFalls(true);
  EXPECT_TRUE(agent.getFallsLeft());
  EXPECT_TRUE(agent.getFallsBack());
  // Clears the direction flags at once, with no new frame, although the last reading was that of a
  // fallen robot.
  agent.setFalls(false);
  EXPECT_FALSE(agent.getFallsLeft());
  EXPECT_FALSE(agent.getFallsBack());
  // The bound on z is exclusive: 1.99 is not standing, 2.0 is.
  cycle(Salt::Vector3f(0, 0, 1.99f));
  EXPECT_TRUE(agent.isNotStanding());
  cycle(Salt::Vector3f(0, 0, 2.0f));
  EXPECT_FALSE(agent.isNotStanding());
}

TEST_F(AgentModelTest, SpeedController) {
  // The speed climbs by 0.01 or falls by 0.005 per update and is then held to its range. Thus
  // 0.998 + 0.01 = 1.008 is cut to 1.0, 0.994 + 0.01 = 1.004 stays because it is within the 0.005
  // of slack, and 0.003 - 0.005 is raised to 0.
  const struct {
    double current, target, step;
    double after;
  } cases[] = {
      {0.5, 0.5, 0.0, 0.5},
      {0.6, 0.5, -0.005, 0.595},
      {0.4, 0.5, 0.01, 0.41},
      {0.998, 2.0, 0.01, 1.0},  // 1.008 exceeds 1.0 + 0.005
      {0.994, 2.0, 0.01, 1.004},
      {0.003, 0.0, -0.005, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    agent.setCurrentSpeed(c.current);
    // The controller picks the step by comparing the target with the current speed, so the current
    // speed must be set before it; updateSpeed then applies the step.
    agent.setSpeedController(c.target);
    agent.updateSpeed();
    // Sums such as 0.6 - 0.005 are not exact in binary, hence the tiny tolerance.
    EXPECT_NEAR(agent.getCurrentSpeed(), c.after, 1e-12);
  }
}

// A heading set through one agent is read through the other, so it cannot be treated as belonging
// to a single agent.
TEST_F(AgentModelTest, HeadingIsShared) {
  AgentModel other(&world, 3);
  agent.setMyDirection(42.5f);
  EXPECT_EQ(other.getMyDirection(), 42.5f);
  agent.setMyDirection(0.0f);
}

// ---- Tactical predicates ----

Player seenPlayer(const char* team, const char* id, Salt::Vector3f position, Polar polar) {
  // Field position and polar reading are given separately and need not agree, so a test can vary
  // one while the other stays fixed.
  Player p;
  p.setTeamName(team);
  p.setId(id);
  p.setPosition(position);
  p.setPolar(polar);
  p.setSeen(true);
  return p;
}

// Inherits the agent's identity, us number 5, and the clock reset from the base fixture.
class PredicateTest : public AgentModelTest {
 protected:
  // A vision frame with the agent at me, the ball at ball (seen at ballPolar) and the players.
  void scene(Salt::Vector3f me, Salt::Vector3f ball, Polar ballPolar, const std::vector<Player>& players,
             bool ballSeen = true) {
    Frame f;
    f.setOurTeamName("us");
    f.setSeen(true);
    // Both head joints are at 0, so the head looks where the body does and bearings need no
    // correction.
    Joint he1, he2;
    he1.setName("he1");
    he1.setAngle(0);
    he2.setName("he2");
    he2.setAngle(0);
    f.addJoint(he1);
    f.addJoint(he2);
    f.getBall()->setPosition(ball);
    f.getBall()->setPolar(ballPolar);
    f.getBall()->setSeen(ballSeen);
    for (const Player& p : players) f.addSeenPlayer(p);
    world.addFrame(f);
    // Set directly once the frame is in, so that the position asked for is the one the predicates
    // see.
    world.setMyPosition(me);
  }
};

TEST_F(PredicateTest, Zones) {
  // The rows straddle the bounds: the agent's y of 2.69 is in the goalie's zone and -2.7 is out,
  // and a ball at y 1.59 is in danger where -1.6 is not. The ball is behind when its x is smaller
  // than the agent's, so -9.5 is behind an agent at -9.
  const struct {
    Salt::Vector3f me, ball;
    bool goalieZone, goalieFrame, ballOnGoalieFrame, danger, behind;
  } cases[] = {
      {{-9.0f, 2.69f, 0}, {-9.5f, 1.59f, 0}, true, true, false, true, true},
      {{-8.9f, 0, 0}, {-9.5f, -1.6f, 0}, false, false, false, false, true},
      {{-9.5f, -2.7f, 0}, {0, 0.79f, 0}, false, true, true, false, false},
      {{0, 1.0f, 0}, {0.01f, -0.79f, 0}, false, false, false, false, false},
      {{0, -1.01f, 0}, {-9.01f, 0.8f, 0}, false, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.me.x() << "," << c.me.y() << " ball " << c.ball.x() << "," << c.ball.y());
    scene(c.me, c.ball, Polar(1, 0, 0), {});
    EXPECT_EQ(agent.isGoalieBehaveZone(), c.goalieZone);
    EXPECT_EQ(agent.isGoalieFrame(), c.goalieFrame);
    EXPECT_EQ(agent.isBallonGoalieFrame(), c.ballOnGoalieFrame);
    EXPECT_EQ(agent.isBallInDangerZone(), c.danger);
    EXPECT_EQ(agent.isBallBehindAgent(), c.behind);
  }
}

TEST_F(PredicateTest, BallStopping) {
  // Both x and y must be smaller than 0.1 in size: 0.3 in y alone is too fast, and -0.1 is already
  // out. The vertical speed is ignored, so (0, 0, 5) counts as stopping.
  const struct {
    Salt::Vector3f v;
    bool stopping;
  } cases[] = {{{0.05f, 0.3f, 0}, false}, {{0.05f, -0.05f, 0}, true}, {{-0.1f, 0, 0}, false}, {{0, 0, 5}, true}};
  for (const auto& c : cases) {
    scene({0, 0, 0}, {1, 0, 0}, Polar(1, 0, 0), {});
    world.setBallVelocity(c.v);
    EXPECT_EQ(agent.isBallStopping(), c.stopping);
  }
}

TEST_F(PredicateTest, PlayersAroundTheBall) {
  const Salt::Vector3f ball(2, 0, 0);
  scene({0, 0, 0}, ball, Polar(2, 0, 0), {});
  EXPECT_TRUE(agent.isBallAlone());
  EXPECT_FALSE(agent.isAlignRisky());
  EXPECT_FALSE(agent.isBallWithOurPlayer());

  scene({0, 0, 0}, ball, Polar(2, 0, 0), {seenPlayer("them", "9", {5.01f, 0, 0}, Polar(5, 0, 0))});
  EXPECT_TRUE(agent.isBallAlone());  // 3.01 m away
  // 2.99 m from the ball at x 2, just inside the 3 m that the row above just missed.
  scene({0, 0, 0}, ball, Polar(2, 0, 0), {seenPlayer("them", "9", {4.99f, 0, 0}, Polar(5, 0, 0))});
  EXPECT_FALSE(agent.isBallAlone());
  // At half a metre from the ball an opponent also makes aligning risky.
  scene({0, 0, 0}, ball, Polar(2, 0, 0), {seenPlayer("them", "9", {2.5f, 0, 0}, Polar(3, 0, 0))});
  EXPECT_FALSE(agent.isBallAlone());
  EXPECT_TRUE(agent.isAlignRisky());
  // The agent's own entry never counts as a team-mate.
  scene({0, 0, 0}, ball, Polar(2, 0, 0), {seenPlayer("us", "5", {2.5f, 0, 0}, Polar(3, 0, 0))});
  EXPECT_FALSE(agent.isBallWithOurPlayer());
  // Same spot as the entry before; only the number differs, and that makes it a team-mate.
  scene({0, 0, 0}, ball, Polar(2, 0, 0), {seenPlayer("us", "7", {2.5f, 0, 0}, Polar(3, 0, 0))});
  EXPECT_TRUE(agent.isBallWithOurPlayer());
}

TEST_F(PredicateTest, InTheWay) {
  const Polar ball(2, 0, 0);
  // The ball lies at bearing 0, and a player is in the way when near the agent and less than 15
  // degrees off that line: 14.9 counts, 15.0 does not. The polar distance is 0.4 in each row, so
  // the row at 0.6 is ruled out by its field position.
  const struct {
    const char* team;
    const char* id;
    Salt::Vector3f position;
    float theta;
    bool opp, our, any;
  } cases[] = {
      {"them", "9", {0.4f, 0, 0}, 5.0f, true, false, true},
      {"them", "9", {0.4f, 0, 0}, 20.0f, false, false, false},
      {"them", "9", {0.6f, 0, 0}, 5.0f, false, false, false},
      {"them", "9", {0.4f, 0, 0}, -14.9f, true, false, true},
      {"them", "9", {0.4f, 0, 0}, 15.0f, false, false, false},
      {"us", "7", {0.4f, 0, 0}, 5.0f, false, true, true},
      {"us", "5", {0.4f, 0, 0}, 5.0f, false, false, false},  // itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << c.id << " " << c.position.x() << " @" << c.theta);
    scene({0, 0, 0}, {2, 0, 0}, ball, {seenPlayer(c.team, c.id, c.position, Polar(0.4f, c.theta, 0))});
    EXPECT_EQ(agent.isOppBetweenBallAndMe(), c.opp);
    EXPECT_EQ(agent.isOurBetweenBallAndMe(), c.our);
    EXPECT_EQ(agent.isPlayerBetweenBallAndMe(), c.any);
  }
  // Not when the ball is not seen.
  scene({0, 0, 0}, {2, 0, 0}, ball, {seenPlayer("them", "9", {0.4f, 0, 0}, Polar(0.4f, 5, 0))}, false);
  EXPECT_FALSE(agent.isOppBetweenBallAndMe());
  EXPECT_FALSE(agent.isPlayerBetweenBallAndMe());
}

TEST_F(PredicateTest, FacingFreeSpace) {
  // A player blocks the view when nearer than 4 m and less than 15 degrees off, whichever team it
  // is on. The agent's own entry is matched by team and number together: us 5 is skipped, them 5
  // blocks.
  const struct {
    const char* team;
    const char* id;
    Polar polar;
    bool free;
  } cases[] = {
      {"them", "9", Polar(3.9f, 14.9f, 0), false}, {"them", "9", Polar(4.0f, 0, 0), true},
      {"them", "9", Polar(1, -15, 0), true},       {"us", "7", Polar(1, 0, 0), false},
      {"us", "5", Polar(1, 0, 0), true},            {"them", "5", Polar(1, 0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << c.id);
    scene({0, 0, 0}, {2, 0, 0}, Polar(2, 0, 0), {seenPlayer(c.team, c.id, {1, 0, 0}, c.polar)});
    EXPECT_EQ(agent.isFacingFreeSpace(), c.free);
  }
}

TEST_F(PredicateTest, FacingGoal) {
  // The post must be one of the goal opposite the agent's side, and its last sighting at most a
  // second old. Seen from the left, G1L does not count even at 0 seconds.
  const struct {
    const char* side;
    const char* post;
    float sinceSeen;
    bool facing;
  } cases[] = {{"left", "G2R", 1.0f, true}, {"left", "G1R", 1.02f, false}, {"left", "G1L", 0, false},
               {"right", "G1L", 0.5f, true}, {"right", "G2R", 0, false}};
  // Sightings outlast a case: G2R, seen at 100, is 200 seconds old when the third case starts, far
  // too old to make it pass.
  float base = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << c.post);
    world.setSide(c.side);
    // Each case well after the sightings of the previous ones.
    base += 100.0f;
    // The clock is set before the frame goes in, because the frame's sightings are stamped with
    // it.
    Utility::serverTime = base;
    Frame f;
    f.setSeen(true);
    f.getFlag(c.post)->setSeen(true);
    world.addFrame(f);
    // Frames without the post keep its last-seen time.
    Utility::serverTime = base + c.sinceSeen;
    Frame later;
    later.setSeen(true);
    world.addFrame(later);
    EXPECT_EQ(agent.isFacingGoal(), c.facing);
  }
}

TEST_F(PredicateTest, BeamArea) {
  const std::vector<Player> crowd = {seenPlayer("us", "7", {0.8f, 0.5f, 0}, Polar(1, 30, 0)),
                                     seenPlayer("them", "9", {0.8f, -0.5f, 0}, Polar(1, -30, 0))};
  // The crowd stands at (0.8, 0.5) and (0.8, -0.5), each about 0.54 m from the ball at (1, 0).
  // That is outside the variant's 0.4 m, so the second row is true only under the ordinary rule,
  // which needs confidence above 90, the ball nearer than 1 m, a team-mate and a second other
  // player.
  const struct {
    int confidence;
    float ballDistance;
    std::vector<Player> players;
    bool inArea;
    bool variantInArea;  // a team-mate within 0.4 m of the ball, the agent within 1.3 m
  } cases[] = {
      {90, 0.5f, crowd, false, false},
      {91, 0.5f, crowd, true, false},
      {91, 1.0f, crowd, false, false},
      {91, 0.5f, {crowd[1], crowd[1]}, false, false},  // no team-mate
      {91, 0.5f, {crowd[0]}, false, false},            // only one other player
      {91, 0.5f, {crowd[0], seenPlayer("us", "5", {0.8f, 0, 0}, Polar(1, 0, 0))}, false, false},
      // A team-mate 0.2 m from the ball: the variant's crowd while the agent is within 1.3 m.
      {91, 1.2f, {seenPlayer("us", "7", {1.2f, 0, 0}, Polar(1, 0, 0))}, false, true},
      {91, 1.4f, {seenPlayer("us", "7", {1.2f, 0, 0}, Polar(1, 0, 0))}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.confidence << " " << c.ballDistance << " " << c.players.size());
    // The field positions are the same for all rows; the ball's distance from the agent varies
    // only through the polar reading.
    scene({0.5f, 0, 0}, {1.0f, 0, 0}, Polar(c.ballDistance, 0, 0), c.players);
    world.setConfidence(c.confidence);
    // kVariant selects which rule applies, and with it the column to compare against.
    EXPECT_EQ(agent.isInBeamArea(), kVariant ? c.variantInArea : c.inArea);
  }
}

}  // namespace

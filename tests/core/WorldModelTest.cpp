/*
 * Checks WorldModel through its public calls: the sliding frame history, the carrying of earlier
 * sightings into new frames, the head-angle corrections and the yes-or-no questions answered from
 * the current frame. A test typically builds a frame, adds it with addFrame and queries the newest
 * state. Utility::serverTime is shared by the whole program and supplies the last-seen times, so
 * the fixture zeroes it before and after each test, and a test that depends on it sets it before
 * building a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Utility.h"
#include "WorldModel.h"

namespace {

Joint joint(const char* name, float radians) {
  Joint j;
  j.setName(name);
  j.setAngle(radians);
  j.setSeen(true);
  return j;
}

// A frame with the head joints at the given yaw and pitch (radians).
Frame headFrame(float yaw = 0.0f, float pitch = 0.0f) {
  Frame f;
  f.addJoint(joint("he1", yaw));
  f.addJoint(joint("he2", pitch));
  return f;
}

// A ball distance of zero leaves the ball unseen while the frame still counts as having vision.
// That differs from a bare headFrame(), which has no vision at all; the two cases carry old data
// differently.
Frame visionFrame(float ballDistance, float ballTheta) {
  Frame f = headFrame();
  f.setSeen(true);
  if (ballDistance > 0.0f) {
    f.getBall()->setPolar(Polar(ballDistance, ballTheta, -20));
    f.getBall()->setSeen(true);
  }
  return f;
}

class WorldModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Utility::serverTime = 0.0f; }
  void TearDown() override { Utility::serverTime = 0.0f; }
  WorldModel world;
};

// A frame exists at index 0 before any is added, and its ball already counts as seen at distance
// 0. The value -1000 stands for an own position, joint angle or sighting time that is not known
// yet.
TEST_F(WorldModelTest, InitialFrame) {
  EXPECT_EQ(world.getFrameIndex(), 0);
  EXPECT_TRUE(world.isBallSeen());
  EXPECT_EQ(world.getBallPosition(), Salt::Vector3f(0, 0, 0));
  EXPECT_EQ(world.getBallPolar().getDistance(), 0.0f);
  EXPECT_EQ(world.getCurrentFrame().getBall()->getLastSeen(), 0.0f);
  EXPECT_EQ(world.getMyPosition(), Salt::Vector3f(-1000, -1000, -1000));
  EXPECT_EQ(world.getConfidence(), 100);
  EXPECT_EQ(world.getMyNum(), 0);
  EXPECT_EQ(world.getJointAngle(HE1), -1000.0f);
  EXPECT_NE(world.getRi(), nullptr);
  EXPECT_NE(world.getSamples(), nullptr);
}

// The initial frame and frame 1 are pushed out by the sixth addition, leaving times 2 to 6, and
// the index stays at 4 from then on.
TEST_F(WorldModelTest, HistoryKeepsTheLastFive) {
  for (int i = 1; i <= 6; ++i) {
    Frame f;
    f.setTime(static_cast<float>(i));
    world.addFrame(f);
  }
  const std::vector<Frame> frames = world.getFrames();
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(world.getFrameIndex(), 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frames[i].getTime(), static_cast<float>(i + 2));
  EXPECT_EQ(world.getGameTime(), 6.0f);
  // Many more keep sliding.
  for (int i = 7; i <= 23; ++i) {
    Frame f;
    f.setTime(static_cast<float>(i));
    world.addFrame(f);
  }
  // The last five of 23 frames are 19 to 23.
  EXPECT_EQ(world.getFrames().front().getTime(), 19.0f);
  EXPECT_EQ(world.getFrames().back().getTime(), 23.0f);
}

TEST_F(WorldModelTest, FrameWithoutVisionKeepsTheLastVision) {
  Utility::serverTime = 10.0f;
  Frame seen = visionFrame(3.0f, 20.0f);
  seen.getFlag("F1R")->setPolar(Polar(12, 30, -2));
  seen.getFlag("F1R")->setSeen(true);
  seen.setFlagSeen(true);
  Player opp;
  opp.setTeamName("them");
  seen.addSeenPlayer(opp);
  world.addFrame(seen);
  world.setMyPosition(Salt::Vector3f(-1, 0.5f, 0));

  Utility::serverTime = 10.02f;
  // This frame never has setSeen(true) called, so it takes over the whole vision of the previous
  // one, seen marks included.
  Frame blind = headFrame();
  blind.setTime(10.02f);
  world.addFrame(blind);
  const Frame& now = world.getCurrentFrame();
  EXPECT_TRUE(world.isBallSeen());
  EXPECT_TRUE(world.getSeen());
  EXPECT_EQ(world.getBallPolar().getDistance(), 3.0f);
  // Carrying does not renew the time: the ball was last seen at 10.0, not 10.02.
  EXPECT_EQ(now.getBall()->getLastSeen(), 10.0f);
  EXPECT_TRUE(world.getFlag("F1R")->isSeen());
  EXPECT_TRUE(now.isAnyFlagSeen());
  EXPECT_EQ(world.getCurrentFrame().getSeenOppPlayers().size(), 1u);
  EXPECT_EQ(now.getTime(), 10.02f);
  EXPECT_EQ(world.getMyPosition(), Salt::Vector3f(-1, 0.5f, 0));

  // carryFrame: only the vision of the newest frame goes into the given frame.
  Frame other = headFrame();
  other.setTime(11.0f);
  // The argument is changed in place and the result holds the same data. Both keep the time 11.0
  // of the given frame.
  const Frame carried = world.carryFrame(other);
  EXPECT_TRUE(other.getSeen());
  EXPECT_EQ(other.getBall()->getPolar().getDistance(), 3.0f);
  EXPECT_TRUE(other.getFlag("F1R")->isSeen());
  EXPECT_EQ(other.getSeenOppPlayers().size(), 1u);
  EXPECT_EQ(other.getTime(), 11.0f);
  EXPECT_EQ(carried.getBall()->getPolar().getDistance(), 3.0f);
  EXPECT_EQ(carried.getTime(), 11.0f);
}

TEST_F(WorldModelTest, UnseenObjectsKeepTheirLastSighting) {
  Utility::serverTime = 10.0f;
  Frame seen = visionFrame(3.0f, 20.0f);
  seen.getFlag("G2R")->setPolar(Polar(11, -5, 1));
  seen.getFlag("G2R")->setSeen(true);
  world.addFrame(seen);

  Utility::serverTime = 10.06f;
  // This frame has vision but neither ball nor post in it. Unlike a blind frame, it clears their
  // seen marks while polar and last-seen time are kept.
  world.addFrame(visionFrame(0.0f, 0.0f));
  const Ball* ball = world.getCurrentFrame().getBall();
  EXPECT_FALSE(ball->isSeen());
  EXPECT_EQ(ball->getPolar().getDistance(), 3.0f);
  EXPECT_EQ(ball->getPolar().getTheta(), 20.0f);
  EXPECT_EQ(ball->getLastSeen(), 10.0f);
  const Flag* post = world.getFlag("G2R");
  EXPECT_FALSE(post->isSeen());
  EXPECT_EQ(post->getPolar().getDistance(), 11.0f);
  EXPECT_EQ(post->getLastSeen(), 10.0f);
  EXPECT_EQ(world.getFlagPrevPolarPosition("G2R").getDistance(), 11.0f);
  // Never seen stays never seen.
  EXPECT_EQ(world.getFlag("F1L")->getLastSeen(), -1000.0f);
  // A later sighting replaces the carried values.
  Utility::serverTime = 10.12f;
  world.addFrame(visionFrame(2.0f, 5.0f));
  EXPECT_EQ(world.getCurrentFrame().getBall()->getLastSeen(), 10.12f);
  EXPECT_EQ(world.getBallPolar().getDistance(), 2.0f);
  // The post was missing from two frames in a row, so its polar has been carried twice.
  EXPECT_EQ(world.getFlagPolarPosition("G2R").getDistance(), 11.0f);
}

TEST_F(WorldModelTest, Confidence) {
  world.decreaseConfidence();
  EXPECT_EQ(world.getConfidence(), 99);
  world.setConfidence(1);
  world.decreaseConfidence();
  // The value stops at 0 instead of going negative.
  EXPECT_EQ(world.getConfidence(), 0);
  world.decreaseConfidence();
  EXPECT_EQ(world.getConfidence(), 0);
}

TEST_F(WorldModelTest, HeadCorrections) {
  world.addFrame(headFrame(0.5f, -0.2f));
  Ball* ball = world.getCurrentFrame().getBall();
  ball->setPolar(Polar(2.0f, 10.0f, -10.0f));
  // The head yaw of 0.5 rad is 28.648 degrees, added to the seen 10.
  EXPECT_NEAR(world.getBallTheta(), 38.648, 1e-3);
  // The pitch of -0.2 rad is -11.459 degrees, so the corrected elevation is about -21.459 and the
  // ground distance 2 * cos(21.459) = 1.861.
  const double phi = -10.0 - 0.2 * 180.0 / M_PI;
  EXPECT_NEAR(world.getBallPhi(), phi, 1e-4);
  EXPECT_NEAR(world.getBallDistance(), 2.0 * std::cos(phi * M_PI / 180.0), 1e-5);
  const Salt::Vector3f rel = world.getBallRelPosition();
  // The relative position uses the seen angles without the head correction: 2 * cos(10) * cos(10)
  // = 1.940.
  EXPECT_NEAR(rel.x(), 2.0 * std::cos(-10 * M_PI / 180) * std::cos(10 * M_PI / 180), 1e-5);
}

TEST_F(WorldModelTest, CloseToTarget) {
  world.addFrame(headFrame());
  const struct {
    float distance;
    float phi;
    bool close;
  } cases[] = {{1.5f, 0, false}, {1.49f, 0, true}, {3.0f, -61, true}, {3.0f, -59, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(world.isCloseToTarget(Polar(c.distance, 0, c.phi)), c.close);
  }
}

TEST_F(WorldModelTest, PlayerFall) {
  world.addFrame(headFrame());
  auto withPart = [](const char* part, float distance, float phi) {
    Player p;
    Joint j;
    j.setName(part);
    j.setPolar(Polar(distance, 0, phi));
    p.getJoints().push_back(j);
    return p;
  };
  const struct {
    Player player;
    bool fallen;
  } cases[] = {
      // Height 0.575 - sin(30 deg) = 0.075.
      {withPart("rlowerarm", 1.0f, -30.0f), true},
      {withPart("llowerarm", 1.0f, -20.0f), false},
      {withPart("head", 2.0f, -10.0f), true},
      {withPart("head", 2.0f, -5.0f), false},
      {withPart("rfoot", 1.0f, -80.0f), false},
      {Player(), false},
  };
  for (const auto& c : cases) {
    Player p = c.player;
    EXPECT_EQ(world.isPlayerFall(p), c.fallen);
  }
  // With both arms the lower one counts.
  Player both = withPart("rlowerarm", 1.0f, -20.0f);
  Joint left;
  left.setName("llowerarm");
  left.setPolar(Polar(1.0f, 0, -30.0f));
  both.getJoints().push_back(left);
  EXPECT_TRUE(world.isPlayerFall(both));
  // The own head pitch is added to the seen elevation.
  world.addFrame(headFrame(0.0f, -0.2f));
  Player tilted = withPart("llowerarm", 1.0f, -20.0f);
  EXPECT_TRUE(world.isPlayerFall(tilted));
}

TEST_F(WorldModelTest, GoalAtFront) {
  const struct {
    const char* side;
    const char* first;
    const char* second;
    bool front;
  } cases[] = {{"right", "G1L", "G2L", true},  {"right", "G1R", "G2R", false}, {"left", "G1R", "G2R", true},
               {"left", "G1R", "G1L", false},  {"", "G1L", "G2L", true},       {"right", "G1L", "F1L", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + c.first + c.second);
    world.setSide(c.side);
    Frame f = headFrame();
    // The cases share one world. Marking the frame as having vision keeps the posts seen in the
    // previous case from counting as seen in this one.
    f.setSeen(true);
    f.getFlag(c.first)->setSeen(true);
    f.getFlag(c.second)->setSeen(true);
    world.addFrame(f);
    EXPECT_EQ(world.isGoalAtFront(), c.front);
  }
}

TEST_F(WorldModelTest, OwnPlayersInPenaltyArea) {
  world.setMyNum(4);
  Frame f;
  f.setSeen(true);
  // Must match the players' team name, or they would not count as ours.
  f.setOurTeamName("us");
  auto add = [&f](const char* id, float x, float y) {
    Player p;
    p.setTeamName("us");
    p.setId(id);
    p.setPosition(Salt::Vector3f(x, y, 0));
    f.addSeenPlayer(p);
  };
  add("4", -9, 0);       // the agent itself
  add("1", -9, 2.5f);    // on the boundary
  add("2", -9.5f, 1);    // inside
  add("3", -8.7f, 0);    // on the boundary
  add("5", -10.4f, -2.4f);  // inside
  world.addFrame(f);
  // Players 2 and 5 count. The agent is left out by its number 4 although it stands inside, and
  // points exactly on x = -8.7 or y = 2.5 are outside.
  EXPECT_EQ(world.getNumberOfOurPlayersInOurPenaltyArea(), 2);
}

}  // namespace

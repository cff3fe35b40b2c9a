/*
 * Checks the perceived objects (ball, players, flags, lines, joints, foot pressure) and the frame
 * that holds them, mostly by exact comparison with the values a newly made object has. Unknown
 * numbers are -1000 and a failed lookup gives an object named or numbered "UNDEFINED", so the
 * tests compare against these instead of null. Object tests come first, then frame tests for
 * lookup, team split, goal-post pointers and reset. The seen stamps come from the global
 * Utility::serverTime, so a test that moves this clock has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Ball.h"
#include "FieldLine.h"
#include "Flag.h"
#include "Frame.h"
#include "Goal.h"
#include "Joint.h"
#include "Player.h"
#include "Pressure.h"
#include "Utility.h"

namespace {

// Compared with exact equality throughout, so a default position that differs in a single
// component fails.
const Salt::Vector3f kUnknown(-1000, -1000, -1000);

// Holds for a default object of whatever type: distance and both angles are -1000 and the
// last-seen time is also -1000, which puts it far before game time 0.
void expectFresh(const SoccerObject& o) {
  EXPECT_EQ(o.getPolar().getDistance(), -1000.0f);
  EXPECT_EQ(o.getPolar().getTheta(), -1000.0f);
  EXPECT_EQ(o.getPolar().getPhi(), -1000.0f);
  EXPECT_FALSE(o.isSeen());
  EXPECT_EQ(o.getPosition(), kUnknown);
  EXPECT_EQ(o.getLastSeen(), -1000.0f);
}

TEST(FieldObjectsTest, FreshObjects) {
  for (ObjectType type : {OBJ_BALL, OBJ_PLAYER, OBJ_FLAG, OBJ_GOAL, OBJ_LINE, OBJ_JOINT}) {
    const SoccerObject o(type);
    EXPECT_EQ(o.getType(), type);
    EXPECT_EQ(o.getName(), "");
    expectFresh(o);
  }
  const Ball ball;
  EXPECT_EQ(ball.getName(), "ball");
  EXPECT_EQ(ball.getType(), OBJ_BALL);
  expectFresh(ball);
  const Player player;
  EXPECT_EQ(player.getType(), OBJ_PLAYER);
  EXPECT_FALSE(player.isFall());
  EXPECT_EQ(Joint().getAngle(), -1000.0f);
  const Pressure p;
  EXPECT_EQ(p.getPoint(), kUnknown);
  EXPECT_EQ(p.getForce(), kUnknown);
}

// setSeen(true) copies the current server time into the object, while setSeen(false) clears only
// the current-frame flag and leaves the stamp, so the age can still be asked for after the object
// drops out of view.
TEST(FieldObjectsTest, SeenStampsTheGameTime) {
  SoccerObject o(OBJ_BALL);
  Utility::serverTime = 12.5f;
  o.setSeen(true);
  EXPECT_EQ(o.getLastSeen(), 12.5f);
  EXPECT_TRUE(o.isSeenInSeconds(0.0f));
  o.setSeen(false);
  EXPECT_FALSE(o.isSeenInCurrentFrame());
  EXPECT_EQ(o.getLastSeen(), 12.5f);
  Utility::serverTime = 13.5f;
  // The limit is inclusive: 13.5 - 12.5 is exactly 1.0 and still counts, while at 13.52 the age of
  // about 1.02 s is too old. All but 13.52 are exact in a float, so the equality case is not at
  // the mercy of rounding.
  EXPECT_TRUE(o.isSeenInSeconds(1.0f));
  Utility::serverTime = 13.52f;
  EXPECT_FALSE(o.isSeenInSeconds(1.0f));
  // A comparison with a NaN limit is false, so the answer must come out as not seen.
  EXPECT_FALSE(o.isSeenInSeconds(std::nanf("")));
  // Never seen: far in the past.
  EXPECT_FALSE(SoccerObject(OBJ_FLAG).isSeenInSeconds(100.0f));
  // The clock is shared by the whole test program, so it goes back to 0 to keep later tests
  // independent of this one.
  Utility::serverTime = 0.0f;
}

// A flag takes its position and side from its name alone, and the match is case-sensitive: "G2R"
// is a known post, but "g2r" keeps its name and gets the unknown position and no side.
TEST(FieldObjectsTest, Landmarks) {
  const struct {
    const char* name;
    Salt::Vector3f position;
    Side side;
  } cases[] = {
      {"F1L", {-10.5f, 7, 0}, SIDE_LEFT},   {"F2L", {-10.5f, -7, 0}, SIDE_LEFT},
      {"F1R", {10.5f, 7, 0}, SIDE_RIGHT},   {"F2R", {10.5f, -7, 0}, SIDE_RIGHT},
      {"G1L", {-10.5f, 1, 0.8f}, SIDE_LEFT}, {"G2L", {-10.5f, -1, 0.8f}, SIDE_LEFT},
      {"G1R", {10.5f, 1, 0.8f}, SIDE_RIGHT}, {"G2R", {10.5f, -1, 0.8f}, SIDE_RIGHT},
      {"g2r", kUnknown, SIDE_NONE},          {"UNDEFINED", kUnknown, SIDE_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Flag flag(c.name);
    EXPECT_EQ(flag.getName(), c.name);
    EXPECT_EQ(flag.getPosition(), c.position);
    EXPECT_EQ(flag.getSide(), c.side);
    EXPECT_EQ(flag.getType(), OBJ_FLAG);
  }
  EXPECT_EQ(Flag().getSide(), SIDE_NONE);
  EXPECT_EQ(Flag().getName(), "");
}

// A line's polar is the component-wise mean of its two ends: (4+6)/2 = 5, (10+30)/2 = 20,
// (-20-40)/2 = -30.
TEST(FieldObjectsTest, FieldLineMeanAndVelocity) {
  const FieldLine line(Polar(4, 10, -20), Polar(6, 30, -40));
  EXPECT_FLOAT_EQ(line.getPolar().getDistance(), 5);
  EXPECT_FLOAT_EQ(line.getPolar().getTheta(), 20);
  EXPECT_FLOAT_EQ(line.getPolar().getPhi(), -30);
  // Bearings are not wrapped.
  EXPECT_FLOAT_EQ(FieldLine(Polar(1, 170, 0), Polar(1, -170, 0)).getPolar().getTheta(), 0);
  Ball ball;
  ball.setVelocity(Salt::Vector3f(3, 4, 12));
  // Only the ground components count: sqrt(3*3 + 4*4) = 5, where including z = 12 would give 13.
  EXPECT_FLOAT_EQ(ball.getVelocityMagnitude(), 5);
}

TEST(FieldObjectsTest, PlayerParts) {
  Player player;
  Joint head, foot;
  head.setName("head");
  foot.setName("rfoot");
  foot.setPolar(Polar(2, 3, 4));
  player.getJoints().push_back(head);
  player.getJoints().push_back(foot);
  EXPECT_EQ(player.getJoint("rfoot").getPolar().getTheta(), 3.0f);
  EXPECT_TRUE(player.isJointFound("head"));
  EXPECT_FALSE(player.isJointFound("lfoot"));
  // A missing part comes back as a reference to an "UNDEFINED" joint with unknown values, so
  // callers must check isJointFound or the name before they trust the reading.
  Joint& missing = player.getJoint("lfoot");
  EXPECT_EQ(missing.getName(), "UNDEFINED");
  EXPECT_EQ(missing.getAngle(), -1000.0f);
  EXPECT_EQ(missing.getPolar().getDistance(), -1000.0f);
  // Copies keep their parts.
  Player copy = player;
  EXPECT_EQ(copy.getJoints().size(), 2u);
}

TEST(FrameTest, FreshFrame) {
  Frame f;
  ASSERT_EQ(f.getFlags().size(), 8u);
  // The frame's flags start in this fixed order, sorted by name, so left and right alternate and
  // index 1 is F1R, not F2L.
  const char* order[] = {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.getFlags()[i].getName(), order[i]);
  EXPECT_EQ(f.getFlag("G1R")->getPosition(), Salt::Vector3f(10.5f, 1, 0.8f));
  // An unknown name still gives a pointer that can be followed, to a flag named "UNDEFINED", so a
  // null check would not detect the miss.
  EXPECT_EQ(f.getFlag("B")->getName(), "UNDEFINED");
  EXPECT_EQ(f.getFlag("B")->getPosition(), kUnknown);
  EXPECT_EQ(f.getJoint("he1").getAngle(), -1000.0f);
  EXPECT_EQ(f.getMyPosition(), kUnknown);
  EXPECT_FALSE(f.getSeen());
  EXPECT_EQ(f.getTime(), 0.0f);
  EXPECT_EQ(f.getGameState(), "");
  EXPECT_EQ(f.getOurPlayer("3").getId(), "UNDEFINED");
  Flag other("X");
  // updateFlag replaces the stored flag of the same name and reports whether there was one; a name
  // outside the eight is refused.
  EXPECT_FALSE(f.updateFlag(other));
  Flag post("G2L");
  post.setPolar(Polar(1, 2, 3));
  EXPECT_TRUE(f.updateFlag(post));
  EXPECT_EQ(f.getFlag("G2L")->getPolar().getPhi(), 3.0f);
}

// The team name decides the list and is compared case-sensitively, so "probe" lands among the
// opponents of "Probe".
TEST(FrameTest, PlayersByTeam) {
  Frame f;
  f.setOurTeamName("Probe");
  Player a, b, c;
  a.setTeamName("Probe");
  a.setId("2");
  b.setTeamName("probe");
  b.setId("5");
  c.setTeamName("Probe");
  c.setId("4");
  f.addSeenPlayer(a);
  f.addSeenPlayer(b);
  f.addSeenPlayer(c);
  ASSERT_EQ(f.getSeenOurPlayers().size(), 2u);
  ASSERT_EQ(f.getSeenOppPlayers().size(), 1u);
  const std::vector<Player> all = f.getSeenPlayers();
  ASSERT_EQ(all.size(), 3u);
  // The combined list puts our players before the opponents, not in order of arrival: number 5 was
  // added second but comes last.
  EXPECT_EQ(all[2].getId(), "5");
  EXPECT_EQ(f.getOurPlayer("4").getId(), "4");
  EXPECT_EQ(f.getOppPlayer("2").getId(), "UNDEFINED");
}

// The goals point at the posts of the frame that holds them, also after copies and moves.
TEST(FrameTest, GoalPostsFollowTheFrame) {
  // Compares addresses, not contents: a goal still pointing at another frame's post would hold an
  // equal name and position and yet be wrong.
  auto expectOwnPosts = [](Frame& f) {
    EXPECT_EQ(f.getGoal1().GetL(), f.getFlag("G1L"));
    EXPECT_EQ(f.getGoal1().GetR(), f.getFlag("G1R"));
    EXPECT_EQ(f.getGoal2().GetL(), f.getFlag("G2L"));
    EXPECT_EQ(f.getGoal2().GetR(), f.getFlag("G2R"));
    EXPECT_EQ(f.getGoal1().GetL()->getName(), "G1L");
  };
  auto source = std::make_unique<Frame>();
  source->getFlag("G1L")->setPolar(Polar(7, 0, 0));
  Frame copy(*source);
  Frame assigned;
  assigned = *source;
  // The source dies before the checks, so neither copy may depend on posts that lived in it.
  source.reset();
  expectOwnPosts(copy);
  expectOwnPosts(assigned);
  EXPECT_EQ(copy.getFlag("G1L")->getPolar().getDistance(), 7.0f);
  Frame moved(std::move(copy));
  expectOwnPosts(moved);
  Frame moveAssigned;
  moveAssigned = std::move(moved);
  expectOwnPosts(moveAssigned);
  // Replacing the whole flag list can move the posts to new storage, so the goals must be pointed
  // at them again afterwards.
  std::vector<Flag> flags = assigned.getFlags();
  assigned.setFlags(flags);
  expectOwnPosts(assigned);
}

// Dirties each kind of state first, because a reset that skipped one field would otherwise go
// unnoticed.
TEST(FrameTest, ResetKeepsNothing) {
  Frame f;
  f.setSeen(true);
  f.setFlagSeen(true);
  f.setTime(3);
  f.setGameState("PlayOn");
  f.setOurTeamName("x");
  Joint j;
  j.setName("he1");
  j.setAngle(0.5f);
  f.addJoint(j);
  f.addSeenLine(FieldLine(Polar(), Polar()));
  f.getFlag("F1L")->setSeen(true);
  f.getBall()->setSeen(true);
  Player p;
  f.addSeenPlayer(p);
  f.getLeftFootPressure().setForce(Salt::Vector3f(1, 1, 1));
  f.reset();
  const Frame fresh;
  EXPECT_FALSE(f.getSeen());
  EXPECT_FALSE(f.isAnyFlagSeen());
  EXPECT_EQ(f.getTime(), 0.0f);
  EXPECT_EQ(f.getGameState(), "");
  EXPECT_EQ(f.getOurTeamName(), "");
  EXPECT_EQ(f.getJoint("he1").getAngle(), -1000.0f);
  EXPECT_TRUE(f.getSeenLines().empty());
  EXPECT_TRUE(f.getSeenOppPlayers().empty());
  EXPECT_FALSE(f.getFlag("F1L")->isSeen());
  EXPECT_FALSE(f.getBall()->isSeen());
  EXPECT_EQ(f.getLeftFootPressure().getForce(), kUnknown);
  // A reset frame still has its landmarks: the list must be back at the size of a new frame, not
  // emptied.
  EXPECT_EQ(f.getFlags().size(), fresh.getFlags().size());
}

}  // namespace

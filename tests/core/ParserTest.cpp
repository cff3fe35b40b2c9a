#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "Fixtures.h"
#include "Parser.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// A world model fed by the real parser, as in the agent.
struct Agent {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};

  explicit Agent(const std::string& team = "Probe") {
    Utility::serverTime = 0.0f;
    world.setOurTeamName(team);
  }
  Frame& parse(const std::string& message) {
    parser.parse(message);
    return world.getCurrentFrame();
  }
};

void expectPolar(const Polar& p, float distance, float theta, float phi) {
  EXPECT_NEAR(p.getDistance(), distance, 1e-5f);
  EXPECT_NEAR(p.getTheta(), theta, 1e-5f);
  EXPECT_NEAR(p.getPhi(), phi, 1e-5f);
}

TEST(SExpressionTest, SplitsTypeAndMessage) {
  struct Case {
    const char* text;
    const char* type;
    const char* message;
  };
  const Case cases[] = {
      {"(time (now 12.34))", "time", "(now 12.34)"},
      {"(now 12.34)", "now", "12.34"},
      {"(See)", "See", ""},
      {"(See )", "See", ""},
      {"()", "", ""},
      {"no parentheses here", "no", "parentheses here"},
      {")(", "", ""},
      {"x(a b c)y", "a", "b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SExpression e{std::string(c.text)};
    EXPECT_EQ(e.getType(), c.type);
    EXPECT_EQ(e.getMessage(), c.message);
  }
  std::string t = "GS", m = "(t 1)";
  SExpression e(t, m);
  EXPECT_EQ(e.getType(), "GS");
  EXPECT_EQ(e.getMessage(), "(t 1)");
}

TEST(SExpressionTest, SplitsTopLevelGroups) {
  struct Case {
    const char* text;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases = {
      {"(a 1)(b (c 2))", {"(a 1)", "(b (c 2))"}},
      {"  (a 1) x (b 2) ", {"(a 1)", "(b 2)"}},
      {"))(a 1)", {"(a 1)"}},
      {"(a 1)(b (c 2)", {"(a 1)"}},
      {"((time (now 1), )", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<SExpression> groups = Parser::splitStringIntoSExp(c.text);
    ASSERT_EQ(groups.size(), c.groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
      SExpression expected(c.groups[i]);
      EXPECT_EQ(groups[i].getType(), expected.getType());
      EXPECT_EQ(groups[i].getMessage(), expected.getMessage());
    }
  }
}

TEST(ParserTest, TimeAndGameState) {
  Agent agent;
  Frame& f = agent.parse("(time (now 46.20))(GS (t 0.00) (pm BeforeKickOff))");
  EXPECT_FLOAT_EQ(agent.world.getTime(), 46.2f);
  EXPECT_EQ(f.getTime(), 0.0f);
  EXPECT_EQ(Utility::serverTime, 0.0f);
  EXPECT_EQ(f.getGameState(), "BeforeKickOff");
  EXPECT_EQ(agent.world.getCycleCount(), 0.0);

  agent.world.setStarted(true);
  agent.parse("(GS (unum 7) (team right) (t 12.5) (pm PlayOn))");
  EXPECT_EQ(agent.world.getCycleCount(), 1.0);
  EXPECT_EQ(agent.world.getMyNum(), 7);
  EXPECT_EQ(agent.world.getSide(), "right");
  EXPECT_EQ(Utility::serverTime, 12.5f);
  EXPECT_EQ(agent.world.getGameTime(), 12.5f);
}

// Of the three, only the first holds no complete group.
TEST(ParserTest, StrayTextAroundGroups) {
  const struct {
    const char* message;
    float time;
  } cases[] = {{"((time (now 1), )", 0.0f}, {")(time (now 1))", 1.0f}, {"x(time (now 1))", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Agent agent;
    agent.parse(c.message);
    EXPECT_EQ(agent.world.getTime(), c.time);
  }
}

TEST(ParserTest, Joints) {
  const struct {
    const char* group;
    const char* name;
    float angle;
  } cases[] = {
      {"(HJ (n hj1) (ax -90))", "he1", -1.5707964f},
      {"(HJ (n laj2) (ax 10))", "lae2", 0.17453292f},
      {"(HJ (n llj6) (ax 0.5))", "lle6", 0.0087266462f},
      {"(HJ (n xyz) (ax 180))", "xyz", 3.14159265f},
      {"(HJ (n hj2))", "he2", 0.0f},
      {"(HJ (n hj1) (ax 5) (n hj2) (ax 7))", "he2", 0.12217305f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    Agent agent;
    agent.parse(c.group);
    const Joint joint = agent.world.getCurrentFrame().getJoint(c.name);
    EXPECT_EQ(joint.getName(), c.name);
    EXPECT_NEAR(joint.getAngle(), c.angle, 1e-7f);
    EXPECT_TRUE(joint.isSeen());
    expectPolar(joint.getPolar(), 0, 0, 0);
  }
}

TEST(ParserTest, VisionGroupSetsSeen) {
  const struct {
    const char* message;
    bool seen;
  } cases[] = {{"(GYR (n torso) (rt 0 0 0))", false}, {"(See)", true}, {"(See )", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Agent agent;
    // The world model's initial frame has no vision; a message without it keeps that.
    EXPECT_EQ(agent.parse(c.message).getSeen(), c.seen);
  }
}

TEST(ParserTest, BallOnly) {
  Agent agent;
  Utility::serverTime = 3.0f;
  Frame& f = agent.parse("(See (B (pol 3 10 -5)))");
  expectPolar(f.getBall()->getPolar(), 3, 10, -5);
  EXPECT_TRUE(f.getBall()->isSeen());
  EXPECT_EQ(f.getBall()->getLastSeen(), 3.0f);
  EXPECT_FALSE(f.isAnyFlagSeen());
  for (const Flag& flag : f.getFlags()) {
    EXPECT_FALSE(flag.isSeen());
    EXPECT_EQ(flag.getPolar().getDistance(), UNKNOWN_VALUE);
  }
}

TEST(ParserTest, LandmarksAndLines) {
  Agent agent;
  Frame& f = agent.parse(
      "(See (G1R (pol 11.59 6.89 1.11)) (F2R (pol 13.48 -29.18 -2.27)) (X9Z (pol 1 1 1))"
      " (L (pol 4 10 -20) (pol 6 30 -40)) (L (pol 1 2 3)))");
  EXPECT_TRUE(f.isAnyFlagSeen());
  expectPolar(f.getFlag("G1R")->getPolar(), 11.59f, 6.89f, 1.11f);
  EXPECT_TRUE(f.getFlag("G1R")->isSeen());
  EXPECT_TRUE(f.getFlag("F2R")->isSeen());
  EXPECT_FALSE(f.getFlag("G1L")->isSeen());
  // The landmark keeps its fixed field position.
  EXPECT_EQ(f.getFlag("G1R")->getPosition(), Salt::Vector3f(10.5f, 1.0f, 0.8f));
  const std::vector<FieldLine> lines = f.getSeenLines();
  ASSERT_EQ(lines.size(), 1u);
  expectPolar(lines[0].getPolar(), 5, 20, -30);
}

TEST(ParserTest, Players) {
  Agent agent("mine");
  Frame& f = agent.parse(
      "(See (P (team other) (id 7) (head (pol 5 1 2)) (tail (pol 1 1 1)))"
      " (P (team mine) (id 3) (rfoot (pol 2 3 4)) (lfoot (pol 2 4 4)))"
      " (P (team Mine) (id 4)))");
  ASSERT_EQ(f.getSeenOppPlayers().size(), 2u);
  ASSERT_EQ(f.getSeenOurPlayers().size(), 1u);
  Player& opp = f.getOppPlayer("7");
  EXPECT_EQ(opp.getTeamName(), "other");
  ASSERT_EQ(opp.getJoints().size(), 1u);
  EXPECT_EQ(opp.getJoints()[0].getName(), "head");
  expectPolar(opp.getJoint("head").getPolar(), 5, 1, 2);
  EXPECT_TRUE(opp.isSeen());
  // Team names compare exactly: "Mine" is another team.
  EXPECT_EQ(f.getOppPlayer("4").getTeamName(), "Mine");
  Player& own = f.getOurPlayer("3");
  EXPECT_EQ(own.getJoints().size(), 2u);
  expectPolar(own.getJoint("lfoot").getPolar(), 2, 4, 4);
}

TEST(ParserTest, FootPressure) {
  Agent agent;
  Frame& f = agent.parse("(FRP (n lf) (c 0.1 0.2 0.3) (f 1 2 3))(FRP (n xf) (c 9 9 9) (f 9 9 9))");
  EXPECT_EQ(f.getLeftFootPressure().getPoint(), Salt::Vector3f(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(f.getLeftFootPressure().getForce(), Salt::Vector3f(1, 2, 3));
  EXPECT_EQ(f.getRightFootPressure().getForce().x(), UNKNOWN_VALUE);
}

// Numbers are read as a stream reads them: the first malformed one and all after it count 0.
TEST(ParserTest, MalformedNumbers) {
  const struct {
    const char* group;
    Salt::Vector3f acc;
  } cases[] = {
      {"(ACC (n torso) (a 1 2 3))", {1, 2, 3}},
      {"(ACC (a 1 x 3))", {1, 0, 0}},
      {"(ACC (a 1.5e1 -2.5E-1 +4))", {15, -0.25f, 4}},
      {"(ACC (a 1.5abc 2 3))", {1.5f, 0, 0}},
      {"(ACC (a - . e5))", {0, 0, 0}},
      {"(ACC (a nan inf 1))", {0, 0, 0}},
      {"(ACC (a 1e999 2 3))", {0, 0, 0}},
      {"(ACC (a .5 5. 7))", {0.5f, 5, 7}},
      // An exponent marker without digits spoils the number, as it does for a stream.
      {"(ACC (a 1e 2 3))", {0, 0, 0}},
      {"(ACC (a 4 1E+ 3))", {4, 0, 0}},
      {"(ACC (a 5.e3 1ex 3))", {5000, 0, 0}},
      {"(ACC (a 1-2 3))", {1, -2, 3}},
      {"(ACC (a))", {0, 0, 0}},
      {"(ACC (a 1 2))", {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    Agent agent;
    const Salt::Vector3f a = agent.parse(c.group).getBodyAcc();
    EXPECT_FLOAT_EQ(a.x(), c.acc.x());
    EXPECT_FLOAT_EQ(a.y(), c.acc.y());
    EXPECT_FLOAT_EQ(a.z(), c.acc.z());
  }
}

// Groups that lack the part a handler needs are ignored rather than read as zeros.
TEST(ParserTest, MissingPolarGroups) {
  Agent agent;
  Frame& f = agent.parse("(See (B) (G1L 3 4 5) (P (team x) (id 1) (head)))");
  EXPECT_TRUE(f.getSeen());
  EXPECT_FALSE(f.getBall()->isSeen());
  EXPECT_FALSE(f.getFlag("G1L")->isSeen());
  EXPECT_FALSE(f.isAnyFlagSeen());
  ASSERT_EQ(f.getSeenOppPlayers().size(), 1u);
  EXPECT_TRUE(f.getSeenOppPlayers()[0].getJoints().empty());
}

TEST(ParserTest, EmptyMessageAppendsAFrame) {
  Agent agent;
  agent.world.setMyPosition(Salt::Vector3f(1, 2, 0));
  agent.parse("");
  EXPECT_EQ(agent.world.getFrameIndex(), 1);
  EXPECT_EQ(agent.world.getMyPosition(), Salt::Vector3f(1, 2, 0));
  EXPECT_EQ(agent.world.getCurrentFrame().getOurTeamName(), "Probe");
}

// An empty message (one dropped for its size, say) must not read as play mode "unknown", which
// would beam the player back to its start pose in the middle of a game.
TEST(ParserTest, MessageWithoutGameStateKeepsPlayModeAndGameTime) {
  Agent agent;
  agent.parse("(GS (t 61.40) (pm PlayOn))");
  for (const char* message : {"", "(time (now 80.0))(GYR (rt 1 2 3))", "(GS (sl 1))"}) {
    SCOPED_TRACE(message);
    agent.parse(message);
    EXPECT_EQ(agent.world.getGameState(), "PlayOn");
    EXPECT_EQ(agent.world.getGameTime(), 61.4f);
    EXPECT_EQ(Utility::serverTime, 61.4f);
  }
  agent.parse("(GS (t 62.00) (pm Goal_Left))");
  EXPECT_EQ(agent.world.getGameState(), "Goal_Left");
  EXPECT_EQ(agent.world.getGameTime(), 62.0f);
}

// ---- The recorded sessions of the real server ----

// A missing or empty recording throws, failing the test with the file's path.
std::vector<std::string> readLines(const std::string& file) { return testsupport::readFixtureLines(file); }

struct Session {
  const char* file;
  const char* team;
  int num;
  const char* side;
  const char* otherText;  // what the other player says
  // Landmarks in front of a player at x = -1 (left) or 1 (right) facing the other goal.
  const char* posts[2];
};

// Shown in test names: the file, not the struct's bytes (which hold addresses).
void PrintTo(const Session& s, std::ostream* os) { *os << s.file; }

class FixtureTest : public ::testing::TestWithParam<Session> {};

TEST_P(FixtureTest, EveryLineParsesIntoSensibleFrames) {
  const Session& s = GetParam();
  const std::vector<std::string> lines = readLines(s.file);
  ASSERT_GT(lines.size(), 300u) << "fixture " << s.file << " missing";
  Agent agent(s.team);
  agent.world.setMyNum(9);
  std::vector<std::string> modes;
  int visionCycles = 0;
  int pressureCycles = 0;
  int heard = 0;
  // The agent discards the first message without parsing it.
  for (size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const bool hasVision = lines[i].find("(See ") != std::string::npos;
    const bool hasPressure = lines[i].find("(FRP ") != std::string::npos;
    const bool hasHear = lines[i].find("(hear ") != std::string::npos;
    agent.messenger.setOpponentMessage(Message());
    Frame& f = agent.parse(lines[i]);
    if (i == 2) {
      EXPECT_EQ(agent.world.getMyNum(), s.num);
      EXPECT_EQ(agent.world.getSide(), s.side);
    }
    if (i < 2) {
      EXPECT_EQ(agent.world.getMyNum(), 9);
    }
    if (modes.empty() || modes.back() != f.getGameState()) modes.push_back(f.getGameState());
    EXPECT_EQ(f.getTime(), Utility::serverTime);

    int joints = 0;
    for (int j = 0; j < kJointCount; ++j) {
      const float angle = agent.world.getJointAngle(static_cast<JointType>(j));
      EXPECT_LT(std::fabs(angle), 0.1f) << Utility::jointName(j);
      ++joints;
    }
    EXPECT_EQ(joints, kJointCount);
    // Standing still once the beam has settled.
    if (i > 40) {
      EXPECT_NEAR(f.getBodyAcc().Length(), 9.81f, 0.1f);
    }

    if (hasVision) {
      ++visionCycles;
      EXPECT_TRUE(f.getSeen());
      EXPECT_TRUE(f.isAnyFlagSeen());
      ASSERT_TRUE(f.getBall()->isSeen());
      EXPECT_EQ(f.getBall()->getLastSeen(), Utility::serverTime);
      // The ball lies on the centre spot ahead of both players (the referee moves the right one
      // out of the centre circle at kick-off).
      EXPECT_GT(f.getBall()->getPolar().getDistance(), 0.9f);
      EXPECT_LT(f.getBall()->getPolar().getDistance(), 4.0f);
      EXPECT_LT(std::fabs(f.getBall()->getPolar().getTheta()), 15.0f);
      EXPECT_LT(f.getBall()->getPolar().getPhi(), 0.0f);
      for (const char* post : s.posts) {
        const Flag* flag = f.getFlag(post);
        EXPECT_TRUE(flag->isSeen()) << post;
        EXPECT_GT(flag->getPolar().getDistance(), 11.0f) << post;
        EXPECT_LT(flag->getPolar().getDistance(), 14.5f) << post;
      }
      EXPECT_FALSE(f.getSeenLines().empty());
      // Its own lower arms show up as a player of its own team and number.
      for (const Player& p : f.getSeenOurPlayers()) EXPECT_EQ(p.getId(), std::to_string(s.num));
    }
    if (hasPressure) {
      ++pressureCycles;
      const float left = f.getLeftFootPressure().getForce().z();
      const float right = f.getRightFootPressure().getForce().z();
      EXPECT_TRUE(left > 0.0f || right > 0.0f);
    }
    if (hasHear) {
      // Both players only say plain words: never a team payload, and the own word comes back
      // as "self".
      EXPECT_FALSE(agent.messenger.isHeard());
      const std::string other = agent.messenger.getOpponentMessage().getMessageString();
      if (other != "NULL") {
        EXPECT_EQ(other, s.otherText);
        ++heard;
      }
    }
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"BeforeKickOff", "KickOff_Left", "PlayOn"}));
  EXPECT_GT(visionCycles, 100);
  EXPECT_GT(pressureCycles, 100);
  EXPECT_GT(heard, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, FixtureTest,
    ::testing::Values(Session{"server-session-left.txt", "Probe", 2, "left", "other", {"G1R", "G2R"}},
                      Session{"server-session-right.txt", "Other", 3, "right", "hello", {"G1L", "G2L"}}),
    [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.side); });

// Vision comes every third cycle; the cycles between keep the last vision.
TEST(FixtureCarryTest, CyclesWithoutVisionKeepTheLastVision) {
  const std::vector<std::string> lines = readLines("server-session-left.txt");
  ASSERT_GT(lines.size(), 10u);
  Agent agent("Probe");
  Polar lastBall;
  bool haveVision = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    Frame& f = agent.parse(lines[i]);
    if (lines[i].find("(See ") != std::string::npos) {
      lastBall = f.getBall()->getPolar();
      haveVision = true;
    } else if (haveVision) {
      EXPECT_TRUE(f.getSeen());
      EXPECT_TRUE(agent.world.isBallSeen());
      EXPECT_EQ(f.getBall()->getPolar().getDistance(), lastBall.getDistance());
    }
  }
}

}  // namespace

// Sensing step: the play-mode table on both sides, when beams go out, the odometry fall-back,
// the fallen robot, and localisation from the recorded real vision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "FakeServer.h"
#include "ModelSensorInterface.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// The ten-object cycle up to the sensing step, without a socket.
struct Agent {
  // Members are built in the order they are declared, and the later ones take pointers to the
  // earlier ones. Moving world down, or sensing up, would hand out pointers to objects that are
  // not yet built.
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent;
  MotionInterface motion{&world, &agent};
  TeamStrategy formation{&world, &agent};
  ModelSensorInterface sensing{&world, &agent, &formation, &motion};

  // setIdentity is called inside the initialiser of agent, so world already exists and has its
  // number and team name before agent, motion, formation and sensing are constructed.
  explicit Agent(int commandLineNum, const std::string& team = "Probe")
      : agent(&world, setIdentity(commandLineNum, team)) {}

  // Returns num unchanged so that the call can stand as the constructor argument in the
  // initialiser list.
  int setIdentity(int num, const std::string& team) {
    world.setMyNum(num);
    world.setOurTeamName(team);
    return num;
  }

  // Parses and senses one message; returns the beams it put into the effector line.
  std::string cycle(const std::string& message) {
    // The order matters: sense works on what parse has just stored in the world model.
    parser.parse(message);
    sensing.sense();
    // No other motion step runs in this cycle, so the text holds nothing but beams, and an empty
    // string means that none was sent.
    return motion.getActionString();
  }
};

// A standing robot with its head straight, at simulation time t, in play mode pm.
std::string message(float t, const std::string& pm, const std::string& identity = "",
                    const char* acc = "0 0 9.81") {
  // The identity text goes inside the GS expression, in front of the game time, so callers pass
  // complete expressions followed by a space, such as "(unum 6) ". An empty one leaves number and
  // side out of the message.
  return "(time (now " + Utility::floatToString(t) + "))(GS " + identity + "(t 0.00) (pm " + pm +
         "))(ACC (n torso) (a " + acc + "))(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))";
}

// Uses the same number formatting as the message helper, and the tests compare beams as text, so
// the order x, y, z and the single spaces must match the effector line exactly.
std::string beamText(const Salt::Vector3f& pose) {
  return "(beam " + Utility::floatToString(pose.x()) + " " + Utility::floatToString(pose.y()) +
         " " + Utility::floatToString(pose.z()) + ")";
}

}  // namespace

TEST(ModelSensorInterface, PlayModeTableForBothSides) {
  // SIDE depends on the team's side: the left team beams to the IN pose alone, the right team to
  // OUT and then IN. IN_ONLY is the single IN beam on either side.
  enum Beam { NONE, SIDE, IN_ONLY };
  struct Case {
    const char* mode;
    bool started;
    int playableLeft;   // playable on side left: 0, 1, or -1 for unchanged
    int playableRight;  // the same on side right
    Beam beam;
  };
  // A set piece is playable only for the side it names, so KickIn_Left gives 1 on the left and 0
  // on the right. GameOver counts as started and playable for both. A mode that is not in the
  // table behaves like "unknown".
  const Case cases[] = {
      {"BeforeKickOff", false, 0, 0, SIDE},
      {"KickOff_Left", true, 1, 0, NONE},
      {"KickOff_Right", true, 0, 1, NONE},
      {"PlayOn", true, 1, 1, NONE},
      {"GameOver", true, 1, 1, NONE},
      {"KickIn_Left", true, 1, 0, NONE},
      {"corner_kick_left", true, 1, 0, NONE},
      {"goal_kick_left", true, 1, 0, NONE},
      {"offside_left", true, 1, 0, NONE},
      {"free_kick_left", true, 1, 0, NONE},
      {"KickIn_Right", true, 0, 1, NONE},
      {"corner_kick_right", true, 0, 1, NONE},
      {"goal_kick_right", true, 0, 1, NONE},
      {"offside_right", true, 0, 1, NONE},
      {"free_kick_right", true, 0, 1, NONE},
      {"Goal_Left", false, -1, -1, SIDE},
      {"Goal_Right", false, -1, -1, SIDE},
      {"unknown", false, -1, -1, IN_ONLY},
      {"no_such_mode", false, -1, -1, IN_ONLY},
  };
  for (const Case& c : cases) {
    for (const char* side : {"left", "right"}) {
      // Both starting values are needed to tell "unchanged" from "set". After Goal_Left the flag
      // must still be true if it was true and false if it was false, while a row with 0 or 1 must
      // give that value from either start.
      for (bool playableBefore : {false, true}) {
        // Command-line number 2, server number 6: the OUT pose differs from the IN pose.
        Agent a(2);
        a.world.setPlayable(playableBefore);
        const std::string beams =
            a.cycle(message(1.0f, c.mode, std::string("(unum 6) (team ") + side + ") "));
        const std::string what = std::string(c.mode) + " " + side;
        EXPECT_EQ(a.world.isStarted(), c.started) << what;
        const int playable = std::string(side) == "left" ? c.playableLeft : c.playableRight;
        EXPECT_EQ(a.world.isPlayable(), playable < 0 ? playableBefore : playable == 1) << what;

        // The poses are read after the cycle, because the message brings server number 6 and the
        // OUT pose depends on it.
        const std::string in = beamText(a.formation.getBeamPositionIN());
        const std::string out = beamText(a.formation.getBeamPositionOUT());
        // With equal poses the check could not tell OUT followed by IN from the reverse order.
        ASSERT_NE(in, out);
        std::string expected;
        if (c.beam == SIDE) expected = std::string(side) == "left" ? in : out + in;
        if (c.beam == IN_ONLY) expected = in;
        EXPECT_EQ(beams, expected) << what;
      }
    }
  }
}

TEST(ModelSensorInterface, BeamsOnlyWhenAStoppedPhaseStartsOrTheIdentityArrives) {
  Agent a(2);
  // The pose can be read once, before the first cycle, since the server number that arrives later
  // is the same 2. The side is left, so every expected beam is this one alone.
  const std::string in = beamText(a.formation.getBeamPositionIN());
  const std::string identity = "(unum 2) (team left) ";
  struct Step {
    const char* mode;
    std::string identity;
    bool beams;
    const char* why;
  };
  // A beam is due when the mode changes to a stopped one, even from another stopped one, as from
  // Goal_Left to BeforeKickOff. The third row beams within an unchanged phase because the identity
  // arrives there.
  const Step steps[] = {
      {"BeforeKickOff", "", true, "first cycle"},
      {"BeforeKickOff", "", false, "same phase"},
      {"BeforeKickOff", identity, true, "side and number arrive"},
      {"BeforeKickOff", "", false, "same phase"},
      {"KickOff_Left", "", false, "started"},
      {"PlayOn", "", false, "started"},
      {"Goal_Left", "", true, "new stopped phase"},
      {"Goal_Left", "", false, "same phase"},
      {"BeforeKickOff", "", true, "another stopped phase"},
      {"BeforeKickOff", "", false, "same phase"},
      {"unknown", "", true, "unknown starts a phase too"},
      {"unknown", "", false, "same phase"},
      {"PlayOn", "", false, "started"},
      {"Goal_Right", "", true, "new stopped phase"},
  };
  float t = 0.0f;
  for (const Step& s : steps) {
    // The fourteen steps cover only 0.28 s, so a beam that depended on a whole second passing
    // could not appear among them.
    t += 0.02f;
    EXPECT_EQ(a.cycle(message(t, s.mode, s.identity)), s.beams ? in : "") << s.why << " at " << t;
  }
}

TEST(ModelSensorInterface, ANewServerNumberChangesTheOutPoseAndBeamsAgain) {
  Agent a(2);
  EXPECT_NE(a.cycle(message(0.02f, "BeforeKickOff", "(unum 2) (team right) ")), "");
  EXPECT_EQ(a.cycle(message(0.04f, "BeforeKickOff")), "");
  // Only the number is sent this time. The side from the first message has to be remembered, or
  // the OUT beam of the right team would be missing.
  const std::string beams = a.cycle(message(0.06f, "BeforeKickOff", "(unum 6) "));
  EXPECT_EQ(beams, beamText(a.formation.getBeamPositionOUT()) +
                       beamText(a.formation.getBeamPositionIN()));
  EXPECT_EQ(a.cycle(message(0.08f, "BeforeKickOff")), "");
}

TEST(ModelSensorInterface, AFallenRobotIsBeamedAtMostOnceASecond) {
  Agent a(2);
  // The acceleration lies mainly along x and y instead of z, as it does when the torso is no
  // longer upright.
  const char* lying = "9 9 0.5";
  std::vector<float> beamTimes;
  float t = 0.0f;
  for (int i = 0; i < 150; ++i) {  // 3 s
    t += 0.02f;
    if (a.cycle(message(t, "BeforeKickOff", i == 0 ? "(unum 2) (team left) " : "", lying)) != "") {
      beamTimes.push_back(t);
    }
  }
  // The beams fall at about 0.02, 1.02 and 2.02 s. A fourth would be due only after the last
  // cycle, at about 3 s.
  ASSERT_EQ(beamTimes.size(), 3u);
  // The limit is slightly under 1 because t is a sum of many float steps of 0.02 and carries
  // rounding error.
  EXPECT_GE(beamTimes[1] - beamTimes[0], 0.999f);
  EXPECT_GE(beamTimes[2] - beamTimes[1], 0.999f);
  EXPECT_TRUE(a.agent.isOnTheFloor());

  for (int i = 0; i < 100; ++i) {  // standing again: no more beams
    t += 0.02f;
    EXPECT_EQ(a.cycle(message(t, "BeforeKickOff")), "") << t;
  }
  EXPECT_FALSE(a.agent.isOnTheFloor());
}

TEST(ModelSensorInterface, OdometryMovesThePositionOnlyWithoutAFix) {
  struct Case {
    int confidence;
    Salt::Vector3f step;  // m, m, degrees
    float heading;
    Salt::Vector3f expected;
  };
  // The step is turned by the heading before it is added. At heading 90 a forward step of 0.06
  // raises y to 1.06. In the third row the turn of 90 degrees is added to heading 0 first, with
  // the same result. At 180 the step (0.03, 0.04) becomes (-0.03, -0.04), giving (0.97, 0.96).
  // Confidence 100 means a fix, so nothing moves.
  const Case cases[] = {
      {100, {0.06f, 0.0f, 0.0f}, 90.0f, {1.0f, 1.0f, 0.0f}},
      {80, {0.06f, 0.0f, 0.0f}, 90.0f, {1.0f, 1.06f, 0.0f}},
      {99, {0.06f, 0.0f, 90.0f}, 0.0f, {1.0f, 1.06f, 0.0f}},
      {0, {0.03f, 0.04f, 0.0f}, 180.0f, {0.97f, 0.96f, 0.0f}},
  };
  for (const Case& c : cases) {
    Agent a(2);
    // Only the parser runs here. A full sensing step could change the position, confidence and
    // odometry that are set by hand below.
    a.parser.parse(message(1.0f, "PlayOn"));
    a.world.setMyPosition(Salt::Vector3f(1.0f, 1.0f, 0.0f));
    // This point is far from the current position, so a step added to the wrong one would show,
    // and so would a failure to overwrite it when the confidence is below 100.
    a.world.setLastConfidentPosition(Salt::Vector3f(5.0f, 5.0f, 0.0f));
    a.world.setConfidence(c.confidence);
    a.world.setOdometryVector(c.step);
    a.agent.setMyDirection(c.heading);
    a.sensing.odometryLocalize();
    const Salt::Vector3f p = a.world.getMyPosition();
    EXPECT_NEAR(p.x(), c.expected.x(), 1e-4f) << c.confidence;
    EXPECT_NEAR(p.y(), c.expected.y(), 1e-4f) << c.confidence;
    EXPECT_EQ(p.z(), 0.0f);
    if (c.confidence < 100) {
      EXPECT_EQ(a.world.getLastConfidentPosition(), p);
    }
  }
}

TEST(ModelSensorInterface, AFallenRobotSkipsLocalisationAndPrediction) {
  Agent a(2);
  a.cycle(message(0.02f, "PlayOn", "(unum 2) (team left) "));
  const Salt::Vector3f before = a.world.getMyPosition();
  float t = 0.02f;
  for (int i = 0; i < 5; ++i) {  // two pieces of fall evidence per cycle
    t += 0.02f;
    a.cycle(message(t, "PlayOn", "", "9 9 0.5"));
  }
  ASSERT_TRUE(a.agent.getFalls());
  t += 0.02f;
  // The message carries landmarks and a ball, which would normally give a new position. An
  // unchanged position therefore shows that the step was skipped, not that there was nothing to
  // see.
  a.cycle(message(t, "PlayOn", "", "9 9 0.5") +
          "(See (G1R (pol 11.5 5 0)) (G2R (pol 11.5 -5 0)) (F1R (pol 13.5 30 0)) (B (pol 2 0 0)))");
  EXPECT_EQ(a.world.getMyPosition(), before);
  EXPECT_EQ(a.world.getBallPosition().x(), UNKNOWN_VALUE) << "the seen ball is not placed";
  EXPECT_TRUE(a.agent.isOnTheFloor());
}

// Both recorded players are beamed to (-1, 0) of their own frame facing the opponent goal. At
// kick-off the server moves the right one (the side not kicking off) out of the centre circle:
// its vision in play puts it at field (3.43, 0), own frame (-3.43, 0).
TEST(ModelSensorInterface, LocalisesFromRecordedRealVision) {
  struct Case {
    const char* file;
    int num;
    const char* team;
    float x;
    float y;
  };
  const Case cases[] = {{"server-session-left.txt", 2, "Probe", -1.0f, 0.0f},
                        {"server-session-right.txt", 3, "Other", -3.43f, 0.0f}};
  for (const Case& c : cases) {
    Agent a(c.num, c.team);
    struct Fix {
      Salt::Vector3f position;
      float heading;
    };
    std::vector<Fix> fixes;
    for (const std::string& line : testsupport::readFixtureLines(c.file)) {
      // Every line goes through the cycle, including those before kick-off, because the side,
      // number and head angles build up from earlier messages. Only lines in play that contain
      // vision are kept for checking.
      a.cycle(line);
      if (line.find("(pm PlayOn)") != std::string::npos && line.find("(See ") != std::string::npos) {
        fixes.push_back({a.world.getMyPosition(), a.agent.getMyDirection()});
      }
    }
    // The count also protects the loop below: with fewer than five entries the unsigned size() - 5
    // would wrap to a huge index.
    ASSERT_GE(fixes.size(), 5u) << c.file;
    for (std::size_t i = fixes.size() - 5; i < fixes.size(); ++i) {
      const Fix& f = fixes[i];
      EXPECT_LT(std::hypot(f.position.x() - c.x, f.position.y() - c.y), 0.3f) << c.file;
      // Brings the heading into a range around zero, so that 350 counts as -10 and passes the 15
      // degree limit. Zero faces the opponent goal.
      const float heading = f.heading > 180.0f ? f.heading - 360.0f : f.heading;
      EXPECT_LT(std::fabs(heading), 15.0f) << c.file;
      EXPECT_EQ(a.world.getConfidence(), 100) << c.file;
    }
  }
}

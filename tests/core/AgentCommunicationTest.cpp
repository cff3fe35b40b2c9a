#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AgentCommunication.h"
#include "Parser.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

std::string payloadOf(const std::string& sayText) {
  // "(say " + 14 characters + ")"
  EXPECT_EQ(sayText.size(), 20u);
  EXPECT_EQ(sayText.substr(0, 5), "(say ");
  EXPECT_EQ(sayText.back(), ')');
  return sayText.substr(5, 14);
}

Message bid(int robot, float cost, Salt::Vector3f ball) {
  Message m;
  m.setPrefix(std::string(1, MESSAGE_CYRPT));
  m.setRobotID(robot);
  m.setCost(cost);
  m.setBallPosition(ball);
  return m;
}

TEST(MessageTest, Defaults) {
  const Message m;
  EXPECT_EQ(m.getPrefix(), "");
  EXPECT_EQ(m.getId(), -1);
  EXPECT_EQ(m.getRobotID(), -1);
  EXPECT_EQ(m.getCost(), 42.0f);
  EXPECT_EQ(m.getBallPosition(), Salt::Vector3f(87, 87, 0));
  EXPECT_EQ(m.getTime(), -1000.0f);
  EXPECT_EQ(m.getDirection(), -1000.0f);
  EXPECT_EQ(m.getMessageString(), "NULL");
  EXPECT_EQ(Message("abc").getMessageString(), "abc");
  Message n;
  EXPECT_EQ(n.setId(17), 17);
}

TEST(MessageTest, PrintsOneLine) {
  Message m = bid(4, 1.5f, Salt::Vector3f(-3.5f, 2.25f, 0));
  m.setTime(12.3f);
  m.setId(17);
  testing::internal::CaptureStdout();
  m.print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "time 12.3 prefix # id 17 rID 4 cost 1.5 ball x: -3.5 ball.y: 2.25\n");
}

TEST(AgentCommunicationTest, CodedValues) {
  const struct {
    int value;
    char code;
  } cases[] = {{0, '!'}, {1, 'y'}, {2, '#'}, {6, 'z'}, {7, '{'}, {8, '|'}, {11, ','}, {26, '}'},
               {59, '~'}, {42, 'K'}, {87, 'x'}, {88, 'x'}, {1000, 'x'}, {-1, '!'}, {-500, '!'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(AgentCommunication::enCodeAscii(c.value), c.code);
    if (c.value >= 0 && c.value <= 87) {
      EXPECT_EQ(Parser::deCodeAscii(std::string(1, c.code)), c.value);
    }
  }
  // Never a blank, quote, parenthesis, semicolon or backslash.
  for (int n = -2; n < 100; ++n) {
    const char c = static_cast<char>(AgentCommunication::enCodeAscii(n));
    EXPECT_TRUE(c >= 33 && c <= 126);
    EXPECT_EQ(std::string("\"'();\\ ").find(c), std::string::npos) << n;
  }
}

TEST(AgentCommunicationTest, CostCodes) {
  const struct {
    float cost;
    const char* code;
    float decoded;
  } cases[] = {
      {42.0f, "K!", 42.0f},  {0.0f, "!!", 0.0f},    {12.345f, "-C", 12.34f}, {1.5f, "yS", 1.5f},
      {26.26f, "}}", 26.26f}, {1.05f, "y&", 1.05f}, {0.07f, "!{", 0.07f},   {0.29f, "!>", 0.29f},
      {4.35f, "%D", 4.35f},   {-3.0f, "!!", 0.0f},  {std::nanf(""), "!!", 0.0f},
      {std::numeric_limits<float>::infinity(), "x!", 87.0f}, {100.0f, "x!", 87.0f},
      // Hundredths above 87 are sent as 87: the format's cap.
      {12.95f, "-x", 12.87f},
      // Above the cap the whole part is sent as 87 and the hundredths are still its own.
      {100.25f, "x:", 87.25f}, {1234.56f, "xY", 87.56f}, {3e30f, "x!", 87.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    const std::string code = AgentCommunication::enCodeFloat(c.cost);
    EXPECT_EQ(code, c.code);
    EXPECT_NEAR(Parser::deCodeFloat(code), c.decoded, 1e-5f);
  }
}

// Every cost with whole hundredths from 0.00 to 42.99 goes out as itself, though most of them
// are not exact in single precision.
TEST(AgentCommunicationTest, NoHundredthLost) {
  for (int k = 0; k <= 4299; ++k) {
    const int hundredths = k % 100;
    if (hundredths > 87) continue;
    const float cost = static_cast<float>(k) / 100.0f;
    const std::string code = AgentCommunication::enCodeFloat(cost);
    ASSERT_EQ(Parser::deCodeAscii(code.substr(0, 1)), k / 100) << cost;
    ASSERT_EQ(Parser::deCodeAscii(code.substr(1, 1)), hundredths) << cost;
  }
}

TEST(AgentCommunicationTest, BallCodes) {
  const struct {
    Salt::Vector3f ball;
    const char* code;
    Salt::Vector3f decoded;
  } cases[] = {
      {{-3.5f, 2.25f, 0}, "$S#:1", {-3.5f, 2.25f, 0}},
      {{87, 87, 87}, "x!x!3", {87, 87, 0}},
      {{0, 0, 0}, "!!!!3", {0, 0, 0}},
      {{3.5f, -2.25f, 1}, "$S#:2", {3.5f, -2.25f, 0}},
      {{-3.5f, -2.25f, 0}, "$S#:0", {-3.5f, -2.25f, 0}},
      // A zero coordinate keeps the sign of the other one.
      {{0, -2, 0}, "!!#!2", {0, -2, 0}},
      {{-2, 0, 0}, "#!!!1", {-2, 0, 0}},
      {{std::nanf(""), 1, 0}, "!!y!3", {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string code = AgentCommunication::enCodeBall(c.ball);
    EXPECT_EQ(code, c.code);
    const Salt::Vector3f back = Parser::deCodeBall(code);
    EXPECT_NEAR(back.x(), c.decoded.x(), 1e-5f);
    EXPECT_NEAR(back.y(), c.decoded.y(), 1e-5f);
    EXPECT_EQ(back.z(), 0.0f);
  }
  // The quadrant digit counts 0 when it is not a digit; short texts read missing characters as 0.
  EXPECT_EQ(Parser::deCodeBall("$S#:a"), Salt::Vector3f(-3.5f, -2.25f, 0));
  EXPECT_EQ(Parser::deCodeBall("$S#:9"), Salt::Vector3f(3.5f, 2.25f, 0));
  const Salt::Vector3f shortText = Parser::deCodeBall("$");
  EXPECT_FLOAT_EQ(shortText.x(), -3.0f);
  EXPECT_FLOAT_EQ(shortText.y(), 0.0f);
  EXPECT_FLOAT_EQ(Parser::deCodeBall("").x(), 0.0f);
  EXPECT_EQ(Parser::deCodeAscii(""), 0);
  EXPECT_EQ(Parser::deCodeAscii("\xff"), 255 - 33);
}

TEST(AgentCommunicationTest, SayBuildsThePayload) {
  AgentCommunication messenger;
  Message m = bid(11, 12.345f, Salt::Vector3f(-3.5f, 2.25f, 0));
  messenger.say(m);
  EXPECT_EQ(m.getId(), 0);
  EXPECT_EQ(messenger.getSayString(), "(say #00000,-C$S#:1)");
  EXPECT_EQ(messenger.getSaidMessage().getId(), -1);
  EXPECT_EQ(messenger.getSaidMessage().getRobotID(), 11);

  Message next = bid(2, 42.0f, Salt::Vector3f(87, 87, 87));
  messenger.say(next);
  EXPECT_EQ(next.getId(), 1);
  EXPECT_EQ(messenger.getSayString(), "(say #00001#K!x!x!3)");
}

// The id field holds five digits: past 99999 it carries the counter modulo 100000.
TEST(AgentCommunicationTest, IdWrapsAfterFiveDigits) {
  AgentCommunication messenger;
  Message m = bid(5, 1.0f, Salt::Vector3f(0, 0, 0));
  for (int i = 0; i < 100000; ++i) messenger.say(m);
  EXPECT_EQ(m.getId(), 99999);
  EXPECT_EQ(payloadOf(messenger.getSayString()).substr(1, 5), "99999");
  messenger.say(m);
  EXPECT_EQ(m.getId(), 0);
  EXPECT_EQ(payloadOf(messenger.getSayString()).substr(1, 5), "00000");
}

// A player of team "Probe" hearing at simulation time `now` (seconds).
struct Listener {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  std::string clock;
  explicit Listener(const char* now = "10.00") : clock(std::string("(time (now ") + now + "))") {
    world.setOurTeamName("Probe");
  }
  void hear(const std::string& group) {
    messenger.setHeard(false);
    parser.parse(clock + group);
  }
};

TEST(AgentCommunicationTest, RoundTripThroughHearing) {
  AgentCommunication speaker;
  Listener listener;
  for (int robot = 1; robot <= 11; ++robot) {
    const float cost = static_cast<float>(robot * 101) / 100.0f;
    // Hundredths within the format's 0..87.
    const float x = static_cast<float>(robot * 25 - 400) / 100.0f;
    const float y = static_cast<float>(330 - robot * 50) / 100.0f;
    Message m = bid(robot, cost, Salt::Vector3f(x, y, 0));
    speaker.say(m);
    const std::string payload = payloadOf(speaker.getSayString());
    listener.hear("(hear Probe 12.30 -45.50 " + payload + ")");
    ASSERT_TRUE(listener.messenger.isHeard()) << payload;
    Message& heard = listener.messenger.getHeardMessage();
    EXPECT_EQ(heard.getPrefix(), std::string(1, MESSAGE_CYRPT));
    EXPECT_EQ(heard.getId(), robot - 1);
    EXPECT_EQ(heard.getRobotID(), robot);
    EXPECT_NEAR(heard.getCost(), cost, 1e-4f);
    EXPECT_NEAR(heard.getBallPosition().x(), x, 1e-4f);
    EXPECT_NEAR(heard.getBallPosition().y(), y, 1e-4f);
    EXPECT_FLOAT_EQ(heard.getTime(), 12.3f);
    EXPECT_FLOAT_EQ(heard.getDirection(), -45.5f);
  }
}

TEST(AgentCommunicationTest, HearingForms) {
  const std::string valid = "#00042#K!$S#:1";
  const struct {
    std::string group;
    bool heard;          // taken as an own-team message
    std::string other;   // the opponent message afterwards
  } cases[] = {
      // The current server names the sender's team first; older ones did not.
      {"(hear Probe 12.3 -45.5 " + valid + ")", true, "NULL"},
      {"(hear 12.3 -45.5 " + valid + ")", true, "NULL"},
      {"(hear Probe 12.3 self " + valid + ")", false, "NULL"},
      {"(hear 12.3 self " + valid + ")", false, "NULL"},
      {"(hear Other 0.10 0.58 other)", false, "other"},
      {"(hear 0.10 0.58 other)", false, "other"},
      {"(hear Other 0.10 0.58 $00042#K!$S#:1)", false, "$00042#K!$S#:1"},
      {"(hear Other 0.10 0.58 #00042#K!$S#:)", false, "#00042#K!$S#:"},
      // The id must be digits; a sender no team-mate can be is neither taken nor kept as the
      // other team's.
      {"(hear Other 0.10 0.58 #0004a#K!$S#:1)", false, "#0004a#K!$S#:1"},
      {"(hear 0.10 0.58 #00042!K!$S#:1)", false, "NULL"},
      {"(hear Probe 0.10 0.58 #00042-K!$S#:1)", false, "NULL"},
      {"(hear Probe 0.10 0.58 #00042,K!$S#:1)", true, "NULL"},
      // Characters outside 33..126, read as unsigned.
      {"(hear Other 0.10 0.58 #00042#K!$S#\x7f" "1)", false, "#00042#K!$S#\x7f" "1"},
      {"(hear Other 0.10 0.58 #00042#K!$S#\xc3" "1)", false, "#00042#K!$S#\xc3" "1"},
      // Another team speaking the same format is not a team-mate; the team word is exact.
      {"(hear Other 12.3 -45.5 " + valid + ")", false, valid},
      {"(hear Probe2 12.3 -45.5 " + valid + ")", false, valid},
      {"(hear probe 12.3 -45.5 " + valid + ")", false, valid},
      {"(hear)", false, ""},
      {"(hear Probe)", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    Listener listener;
    listener.hear(c.group);
    EXPECT_EQ(listener.messenger.isHeard(), c.heard);
    EXPECT_EQ(listener.messenger.getOpponentMessage().getMessageString(), c.other);
    if (c.heard) {
      EXPECT_GE(listener.messenger.getHeardMessage().getRobotID(), 1);
      EXPECT_LE(listener.messenger.getHeardMessage().getRobotID(), 11);
    }
  }
}

TEST(AgentCommunicationTest, LastOwnMessageOfTheCycleIsKept) {
  Listener listener;
  listener.hear("(hear 1.0 10 #00001$K!!!!!3)(hear 1.0 20 #00002%K!!!!!3)(hear 1.0 30 other)");
  EXPECT_TRUE(listener.messenger.isHeard());
  EXPECT_EQ(listener.messenger.getHeardMessage().getRobotID(), 4);
  EXPECT_EQ(listener.messenger.getHeardMessage().getDirection(), 20.0f);
  EXPECT_EQ(listener.messenger.getOpponentMessage().getMessageString(), "other");
}

// What no team-mate can say is not taken at all: the heard flag, the kept team message and the
// opponent message stay as they were. A team-mate's id grows by at most one a server cycle, so
// at 10 s of simulation time (500 cycles, two more of room) no id above 502 is real. A ball
// more than 2 m outside the field is only a drifted fix: the message is taken with no ball.
TEST(AgentCommunicationTest, ImpossibleTeamMessagesChangeNothing) {
  const struct {
    const char* what;
    int robot;
    float cost;
    Salt::Vector3f ball;
    int id;
    bool taken;
    bool ballDropped = false;  // taken, its ball read as the no-ball mark
  } cases[] = {
      {"a bid", 4, 3.5f, {1.0f, -2.0f, 0.0f}, 7, true},
      {"number 1", 1, 3.5f, {1.0f, -2.0f, 0.0f}, 7, true},
      {"number 11", 11, 3.5f, {1.0f, -2.0f, 0.0f}, 7, true},
      {"number 0", 0, 3.5f, {1.0f, -2.0f, 0.0f}, 7, false},
      {"number 12", 12, 3.5f, {1.0f, -2.0f, 0.0f}, 7, false},
      {"number 87", 87, 3.5f, {1.0f, -2.0f, 0.0f}, 7, false},
      {"bid 0", 4, 0.0f, {1.0f, -2.0f, 0.0f}, 7, true},
      {"bid 44: no ball and a player in the way", 4, 44.0f, {87.0f, 87.0f, 87.0f}, 7, true},
      {"bid 44.01", 4, 44.01f, {1.0f, -2.0f, 0.0f}, 7, false},
      {"bid 87.87", 4, 87.87f, {1.0f, -2.0f, 0.0f}, 7, false},
      {"id 502", 4, 3.5f, {1.0f, -2.0f, 0.0f}, 502, true},
      {"id 503", 4, 3.5f, {1.0f, -2.0f, 0.0f}, 503, false},
      {"id 99999", 4, 0.0f, {1.0f, -2.0f, 0.0f}, 99999, false},
      {"ball on the margin's corner", 4, 3.5f, {12.5f, -9.0f, 0.0f}, 7, true},
      {"ball on the other corner", 4, 3.5f, {-12.5f, 9.0f, 0.0f}, 7, true},
      {"no ball", 4, 3.5f, {87.0f, 87.0f, 87.0f}, 7, true},
      {"ball beyond the goal line's margin", 4, 3.5f, {12.51f, 0.0f, 0.0f}, 7, true, true},
      {"ball beyond the touch line's margin", 4, 3.5f, {0.0f, -9.01f, 0.0f}, 7, true, true},
      {"ball at x -87", 4, 3.5f, {-87.0f, 0.0f, 0.0f}, 7, true, true},
      {"ball at y -87", 4, 3.5f, {0.0f, -87.0f, 0.0f}, 7, true, true},
      {"a low bid from a fix drifted far off", 9, 0.25f, {30.0f, 20.0f, 0.0f}, 12, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AgentCommunication speaker;
    Message m = bid(c.robot, c.cost, c.ball);
    speaker.say(m);
    std::string payload = payloadOf(speaker.getSayString());
    const std::string id = std::to_string(c.id);
    payload.replace(1, 5, std::string(5 - id.size(), '0') + id);

    Listener listener;
    listener.hear("(hear Probe 9.00 30 #00001&K!$S#:1)");  // number 5, id 1
    ASSERT_TRUE(listener.messenger.isHeard());
    listener.hear("(hear Probe 10.00 -45.5 " + payload + ")");
    const Message& kept = listener.messenger.getHeardMessage();
    EXPECT_EQ(listener.messenger.isHeard(), c.taken);
    EXPECT_EQ(kept.getRobotID(), c.taken ? c.robot : 5);
    EXPECT_EQ(kept.getId(), c.taken ? c.id : 1);
    EXPECT_FLOAT_EQ(kept.getTime(), c.taken ? 10.0f : 9.0f);
    if (c.taken) {
      EXPECT_NEAR(kept.getCost(), c.cost, 1e-4f);
    }
    const Salt::Vector3f noBall(NO_BALL_POSITION, NO_BALL_POSITION, 0.0f);
    const Salt::Vector3f firstBall(-3.5f, 2.25f, 0.0f);
    const Salt::Vector3f ball = !c.taken ? firstBall : c.ballDropped ? noBall : c.ball;
    EXPECT_NEAR(kept.getBallPosition().x(), ball.x(), 1e-4f);
    EXPECT_NEAR(kept.getBallPosition().y(), ball.y(), 1e-4f);
    EXPECT_EQ(listener.messenger.getOpponentMessage().getMessageString(), "NULL");
  }

  // Once the server has run more cycles than the id field counts, every id can be real again.
  Listener late("2000.00");
  late.hear("(hear Probe 10.00 -45.5 #99999&K!$S#:1)");
  EXPECT_TRUE(late.messenger.isHeard());
  EXPECT_EQ(late.messenger.getHeardMessage().getId(), 99999);
}

}  // namespace

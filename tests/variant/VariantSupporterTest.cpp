// The variant's supporter on a real world model fed by the parser: fixed defensive posts and
// their clamp, the field clamp 1.8 m in front of the own goal line, a turn continued only while
// a turn behaviour runs, the position lost only with the ball long out of sight, and the turn
// first for a target far behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "DiagonalWalkBehaviour.h"
#include "DynamicStopBehaviour.h"
#include "HeadSearchTarget.h"
#include "LookAheadBehaviour.h"
#include "MotionInterface.h"
#include "MoveToTarget.h"
#include "PFAvoidance.h"
#include "Parser.h"
#include "StandUpBehaviour.h"
#include "Supporter.h"
#include "SupporterTurnToTarget.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

static_assert(kVariant, "variant-only tests");

constexpr double kPi = 3.141592653589793;

// One player of our team with the supporter under test. Each message carries the clock, the
// uniform number and a See group with the ball (when seen) placed from the pose; the pose and
// the ball's field position are then set as localisation and ball prediction would.
struct Rig {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent;
  MotionInterface motion{&world, &agent};
  BehaviourInterface runner{&motion};
  TeamStrategy formation;
  Supporter supporter;

  int num;
  double gameTime = 8.0;  // seconds
  Salt::Vector3f me{0.0f, 0.0f, 0.0f};    // field metres
  float heading = 0.0f;                    // degrees
  Salt::Vector3f ball{0.0f, 0.0f, 0.0f};  // field metres

  explicit Rig(int num = 7)
      : agent(&world, num),
        formation(&world, &agent),
        supporter(&world, &runner, &agent, &formation, &messenger),
        num(num) {
    Utility::serverTime = 0.0f;
    world.setOurTeamName("Torvane");
    world.setMyNum(num);
    world.setConfidence(100);
    world.setStarted(true);
    agent.setMyDirection(0.0f);
  }
  ~Rig() {
    Utility::serverTime = 0.0f;
    agent.setMyDirection(0.0f);
  }

  void pose(float x, float y, float h) {
    me = Salt::Vector3f(x, y, 0.0f);
    heading = h;
  }

  void message(double t, bool ballSeen) {
    gameTime = t;
    char buf[256];
    std::snprintf(buf, sizeof(buf),
                  "(time (now %.4f))(GS (unum %d) (team left) (t %.4f) (pm PlayOn))"
                  "(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))(See",
                  t + 100.0, num, t);
    std::string text = buf;
    if (ballSeen) {
      const double dx = ball.x() - me.x();
      const double dy = ball.y() - me.y();
      double theta = std::atan2(dy, dx) * 180.0 / kPi - heading;
      while (theta > 180.0) theta -= 360.0;
      while (theta <= -180.0) theta += 360.0;
      std::snprintf(buf, sizeof(buf), " (B (pol %.5f %.5f 0))", std::hypot(dx, dy), theta);
      text += buf;
    }
    parser.parse(text + ")");
    world.setMyPosition(me);
    agent.setMyDirection(heading);
    world.setBallPosition(ball);
  }

  Behaviour* body() const { return runner.getBodyBehaviour(); }
};

}  // namespace

TEST(VariantSupporter, FixedPostsWhateverTheBall) {
  struct Row {
    int num;
    float ballX, ballY;
    double myX;
    bool post;
    float x, y;
  };
  const Row rows[] = {
      {7, 0, 2, -3, true, -6.9f, 0},
      {7, 10.5f, 1, -10.5, true, -6.9f, 0},  // the main program's divisor 0 does not arise
      {3, -9.5f, 3, -5, true, -8.5f, 0.65f},
      {3, 6, -4, 2, true, -8.5f, 0.65f},
      {2, 0, 2, -3, true, -8.5f, -0.65f},
      {5, 0, 2, -3, false, 1.5f, 2.5f},
      {1, 0, 2, -3, false, 1.5f, 2.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.num);
    Salt::Vector3f post(1.5f, 2.5f, 9.0f);
    EXPECT_EQ(Supporter::defencePost(row.num, Salt::Vector3f(row.ballX, row.ballY, 0.4f), row.myX,
                                     post),
              row.post);
    EXPECT_EQ(post, Salt::Vector3f(row.x, row.y, row.post ? 0.0f : 9.0f));
  }
}

TEST(VariantSupporter, DefenderAndFieldClamps) {
  struct Row {
    Salt::Vector3f in, defender, field;
  };
  const Row rows[] = {
      {{11, 5, 2}, {10.2f, 3.8f, 2}, {10.2f, 5, 2}},
      {{-9.5f, 2, 0}, {-8.7f, 2, 0}, {-8.7f, 2, 0}},
      {{-9, -7, 0}, {-8.7f, -3.8f, 0}, {-8.7f, -6.5f, 0}},
      {{-8.5f, 0.65f, 0}, {-8.5f, 0.65f, 0}, {-8.5f, 0.65f, 0}},
      {{-6.9f, 0, 0}, {-6.9f, 0, 0}, {-6.9f, 0, 0}},
      {{-8.7f, -3.8f, 0}, {-8.7f, -3.8f, 0}, {-8.7f, -3.8f, 0}},
  };
  Rig rig;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.in.x() << ", " << row.in.y());
    Salt::Vector3f d = row.in;
    rig.supporter.setInFieldDefender(d);
    EXPECT_EQ(d, row.defender);
    Salt::Vector3f f = row.in;
    rig.supporter.setInField(f);
    EXPECT_EQ(f, row.field);
  }
}

// Number 3: with the ball at or behind x = -9 the post is the target; in front of it the post is
// bent by the potential field from the agent's position, then clamped.
TEST(VariantSupporter, PostOfNumberThreeUnbentAndBent) {
  const Salt::Vector3f post(-8.5f, 0.65f, 0.0f);
  struct Row {
    float ballX;
    float meX, meY;
  };
  const Row rows[] = {{-9.5f, -5.0f, 2.0f}, {-9.0f, -5.0f, 2.0f}, {-8.9f, -5.0f, 2.0f},
                      {0.0f, -8.0f, -1.0f}, {4.0f, -3.0f, 3.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ballX);
    Rig rig(3);
    rig.pose(row.meX, row.meY, 0.0f);
    rig.ball = Salt::Vector3f(row.ballX, 1.0f, 0.0f);
    rig.message(rig.gameTime, true);
    rig.supporter.plan();
    Salt::Vector3f expected = post;
    if (row.ballX > -9.0f) {
      PFAvoidance field(&rig.world, Salt::Vector3f(0.0f, 0.0f, 0.0f));
      field.setTarget(post);
      field.setPlayers(rig.world.getCurrentFrame().getSeenPlayers());
      expected = rig.me + field.getAvoidanceVector();
      rig.supporter.setInField(expected);
      EXPECT_NE(expected, post);
    }
    EXPECT_NEAR(rig.supporter.getTarget().x(), expected.x(), 1e-5f);
    EXPECT_NEAR(rig.supporter.getTarget().y(), expected.y(), 1e-5f);
    EXPECT_GE(rig.supporter.getTarget().x(), -8.7f);
  }
}

enum class Before { Nothing, MoveToTarget, TurnToTarget };

// Number 7 at (-5, 0) facing +x, ball at (-9.5, 0): the target is the post (-6.9, 0), 1.9 m
// straight behind, unbent; the ball lies 4.5 m behind. Costs: forward 1.9/0.7 + 180/30 = 8.71,
// diagonal 1.9/0.35 = 5.43, turn first 1.5 + 3 + 2.71 = 7.21, so the cost choice is diagonal.
TEST(VariantSupporter, TurnAndLostPositionRules) {
  struct Row {
    const char* what;
    Before before;   // the runner's body behaviour when plan() runs
    bool turning;    // the supporter-turning flag
    int confidence;
    double ballAge;  // seconds since the ball was last seen; 0: seen now
    const char* expect;
  };
  const Row rows[] = {
      {"flag set, target turn running: it goes on", Before::TurnToTarget, true, 100, 0,
       "turn to target"},
      {"flag set, walk running: costs decide", Before::MoveToTarget, true, 100, 0, "diagonal"},
      {"flag set, nothing running: costs decide", Before::Nothing, true, 100, 0, "diagonal"},
      {"confidence 5, ball seen 3 s ago: not lost", Before::Nothing, false, 5, 3, "diagonal"},
      {"confidence 5, ball seen 5 s ago: lost", Before::Nothing, false, 5, 5, "turn to ball"},
      {"confidence 10, ball seen 4.5 s ago: lost", Before::Nothing, false, 10, 4.5,
       "turn to ball"},
      {"confidence 11, ball seen 5 s ago: not lost", Before::Nothing, false, 11, 5, "diagonal"},
      {"confidence 0, ball seen now: not lost", Before::Nothing, false, 0, 0, "diagonal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    Supporter& s = rig.supporter;
    rig.pose(-5.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(-9.5f, 0.0f, 0.0f);
    rig.message(rig.gameTime, true);
    if (row.ballAge > 0) rig.message(rig.gameTime + row.ballAge, false);
    if (row.before == Before::MoveToTarget) rig.runner.setBodyBehaviour(s.moveToTarget);
    if (row.before == Before::TurnToTarget) rig.runner.setBodyBehaviour(s.turnToTarget);
    rig.agent.setSupporterTurning(row.turning);
    rig.world.setConfidence(row.confidence);

    s.plan();

    const Behaviour* body = rig.body();
    const std::string got = body == s.turnToTarget    ? "turn to target"
                            : body == s.turnToBall    ? "turn to ball"
                            : body == s.diagonalWalk  ? "diagonal"
                            : body == s.moveToTarget  ? "forward"
                            : body == s.dynamicStop   ? "stop"
                                                      : "other";
    EXPECT_EQ(got, row.expect);
    EXPECT_EQ(rig.runner.getHeadBehaviour(), s.lookAhead);
    EXPECT_EQ(s.getTarget(), Salt::Vector3f(-6.9f, 0.0f, 0.0f));
  }
}

// Target 4 m straight behind: forward 4/0.7 + 180/30 = 11.71, diagonal 4/0.35 + 5 = 16.43, turn
// first 1.5 + 180/60 + 4/0.7 = 10.21: the turn is started, and holds while it runs.
TEST(VariantSupporter, TargetFarBehindTurnsFirst) {
  Rig rig;
  Supporter& s = rig.supporter;
  rig.pose(-2.9f, 0.0f, 0.0f);
  rig.ball = Salt::Vector3f(-9.5f, 0.0f, 0.0f);
  rig.message(rig.gameTime, true);
  s.plan();
  ASSERT_EQ(rig.body(), s.turnToTarget);
  EXPECT_EQ(s.getChoice(), Supporter::kTurnThenWalk);
  EXPECT_EQ(s.turnToTarget->getTargetPosition(), Salt::Vector3f(-6.9f, 0.0f, 0.0f));
  EXPECT_FALSE(s.isTurningToBall());

  // The turn raises its flag; the next cycle continues it without looking at the costs.
  rig.agent.setSupporterTurning(true);
  rig.pose(-2.9f, 0.0f, 30.0f);
  rig.message(rig.gameTime + 0.02, true);
  s.plan();
  EXPECT_EQ(rig.body(), s.turnToTarget);
}

// A fallen supporter gets up first, in the variant as in the main program.
TEST(VariantSupporter, GettingUpComesFirst) {
  Rig rig;
  rig.pose(-5.0f, 0.0f, 0.0f);
  rig.ball = Salt::Vector3f(-9.5f, 0.0f, 0.0f);
  rig.message(rig.gameTime, true);
  rig.supporter.standUp->setStarted(true);
  rig.supporter.standUp->setFinished(false);
  rig.supporter.plan();
  EXPECT_EQ(rig.body(), rig.supporter.standUp);
  EXPECT_EQ(rig.runner.getHeadBehaviour(), rig.supporter.headSearch);
}

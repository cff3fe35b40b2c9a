// The supporter planner on a real world model fed by the parser: the branch taken each cycle,
// the gait by walking cost and its hysteresis, the posts of numbers 2, 3 and 7, the clamp into
// the field, and the 20-cycle average around cycles spent getting up.
#include "Supporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "DiagonalWalkBehaviour.h"
#include "DynamicStopBehaviour.h"
#include "HeadSearchTarget.h"
#include "LookAheadBehaviour.h"
#include "MotionInterface.h"
#include "MoveToTarget.h"
#include "Parser.h"
#include "StandUpBehaviour.h"
#include "SupporterTurnToTarget.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "Variant.h"
#include "VisionInterfaces.h"
#include "Voronoi.h"
#include "WorldModel.h"

namespace {

constexpr const char* kTeam = "Torvane";
constexpr const char* kOpponents = "Rivals";
constexpr const char* kLyingOnBack = "(ACC (n torso) (a 0.00 9.80 0.00))";
constexpr const char* kUpright = "(ACC (n torso) (a 0.00 0.00 9.81))";
constexpr double kPi = 3.141592653589793;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// Where number 7 stands with the ball on the centre spot, and the clamp's back x. The variant's
// post is fixed, and its clamp keeps supporters 1.8 m in front of the own goal line.
constexpr float kPost7X = kVariant ? -6.9f : -6.3f;
constexpr float kMinX = kVariant ? -8.7f : -10.2f;

// One player of our team: the world model, parser, vision prediction, motion dispatcher and
// behaviour runner, and the supporter under test. Each message carries the clock, the uniform
// number, the head yaw, the accelerometer and a See group; after it the pose and the ball's
// field position are set as localisation and ball prediction would, and the seen players are
// placed by the vision prediction.
struct Rig {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent;
  VisionInterfaces vision{&world, &agent};
  MotionInterface motion{&world, &agent};
  BehaviourInterface runner{&motion};
  TeamStrategy formation;
  Supporter supporter;

  int num;
  double gameTime = 8.0;  // seconds
  double headYaw = 0.0;   // degrees
  bool lying = false;
  Salt::Vector3f me{0.0f, 0.0f, 0.0f};    // field metres
  float heading = 0.0f;                    // degrees
  Salt::Vector3f ball{0.0f, 0.0f, 0.0f};  // field metres

  explicit Rig(int num = 7)
      : agent(&world, num),
        formation(&world, &agent),
        supporter(&world, &runner, &agent, &formation, &messenger),
        num(num) {
    Utility::serverTime = 0.0f;
    world.setOurTeamName(kTeam);
    world.setMyNum(num);
    world.setConfidence(100);
    world.setStarted(true);  // the planner runs once the game has started
    agent.setMyDirection(0.0f);
  }
  // The heading and the play clock are shared by every instance.
  ~Rig() {
    Utility::serverTime = 0.0f;
    agent.setMyDirection(0.0f);
  }

  void pose(float x, float y, float h) {
    me = Salt::Vector3f(x, y, 0.0f);
    heading = h;
  }
  void ballAt(float x, float y) { ball = Salt::Vector3f(x, y, 0.0f); }

  // One message at game time t; with ballSeen the ball's camera polar follows from the pose.
  void message(double t, bool ballSeen, const std::string& players = "") {
    gameTime = t;
    char buf[256];
    std::snprintf(buf, sizeof(buf),
                  "(time (now %.4f))(GS (unum %d) (team left) (t %.4f) (pm PlayOn))"
                  "(HJ (n hj1) (ax %.4f))(HJ (n hj2) (ax 0))%s(See",
                  t + 100.0, num, t, headYaw, lying ? kLyingOnBack : kUpright);
    std::string text = buf;
    if (ballSeen) {
      const double dx = ball.x() - me.x();
      const double dy = ball.y() - me.y();
      double theta = std::atan2(dy, dx) * 180.0 / kPi - heading - headYaw;
      while (theta > 180.0) theta -= 360.0;
      while (theta <= -180.0) theta += 360.0;
      std::snprintf(buf, sizeof(buf), " (B (pol %.5f %.5f 0))", std::sqrt(dx * dx + dy * dy),
                    theta);
      text += buf;
    }
    text += players + ")";
    parser.parse(text);
    world.setMyPosition(me);
    agent.setMyDirection(heading);
    for (Player& p : world.getCurrentFrame().getSeenOurPlayers()) vision.predictPlayer(p);
    for (Player& p : world.getCurrentFrame().getSeenOppPlayers()) vision.predictPlayer(p);
    world.setBallPosition(ball);
  }
  // The next message, one cycle on.
  void cycle(bool ballSeen = true, const std::string& players = "") {
    message(gameTime + 0.02, ballSeen, players);
  }

  // The fall: ten lying readings through the sensing step's fall check, enough evidence for
  // getFalls(). The planner does not run meanwhile.
  void knockDown() {
    lying = true;
    for (int i = 0; i < 10; ++i) {
      cycle();
      agent.checkIfFall();
    }
    ASSERT_TRUE(agent.getFalls());
  }
  // What the stand-up does at its end.
  void getUp() {
    lying = false;
    agent.resetFallCount();
  }

  // The runner's cycle: behaviours, then the motions.
  void run() {
    runner.doBehaviour();
    motion.doAction();
  }

  Behaviour* body() const { return runner.getBodyBehaviour(); }
  Behaviour* head() const { return runner.getHeadBehaviour(); }
};

std::string player(const char* team, int id, double distance, double theta) {
  char buf[128];
  std::snprintf(buf, sizeof(buf), " (P (team %s) (id %d) (head (pol %.4f %.4f 0)))", team, id,
                distance, theta);
  return buf;
}

float planar(const Salt::Vector3f& a, const Salt::Vector3f& b) {
  return std::hypot(a.x() - b.x(), a.y() - b.y());
}

enum class Body { StandUp, TurnToBall, TurnToTarget, Stop, Forward, Diagonal };

Behaviour* behaviourOf(const Supporter& s, Body b) {
  switch (b) {
    case Body::StandUp: return s.standUp;
    case Body::TurnToBall: return s.turnToBall;
    case Body::TurnToTarget: return s.turnToTarget;
    case Body::Stop: return s.dynamicStop;
    case Body::Forward: return s.moveToTarget;
    case Body::Diagonal: return s.diagonalWalk;
  }
  return nullptr;
}

}  // namespace

TEST(Supporter, ConstructionRegistersTheStopAndStartsEmpty) {
  Rig rig;
  const Supporter& s = rig.supporter;
  EXPECT_EQ(rig.runner.getBodyEmergencyBehaviour(), s.dynamicStop);
  EXPECT_EQ(s.moveToTarget->getTargetPosition(), Salt::Vector3f(9.0f, 0.0f, 0.0f));
  EXPECT_EQ(s.getTarget(), Salt::Vector3f(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(s.getTargetSum(), Salt::Vector3f(-1000.0f, -1000.0f, -1000.0f));
  EXPECT_EQ(s.getPlanCount(), 0);
  EXPECT_EQ(s.getChoice(), Supporter::kWalkForward);
  EXPECT_EQ(s.getPreviousChoice(), Supporter::kWalkForward);
  EXPECT_FALSE(s.isTurningToBall());
  EXPECT_EQ(rig.runner.getBodyBehaviour(), nullptr);
}

// Number 7 with the ball on the centre spot: the raw target is the post (-6.3, 0), which the
// potential field pulls the agent toward by at most 3 m (1.2 per metre beyond 0.5 m).
TEST(Supporter, OneBranchPerSituation) {
  if (kVariant) GTEST_SKIP() << "the variant's branches have their own table in tests/variant";
  struct Row {
    const char* what;
    float meX, heading;  // metres on the x axis, degrees
    double ballAge;      // seconds since the ball was seen; < 0: seen in this message
    double headYaw;      // degrees
    int confidence;
    double alignDistance;  // metres
    bool turning;          // the supporter-turning flag left set by a running turn
    bool arrived;          // within the align distance of the target: the walk is reset
    Body body;
  };
  const Row rows[] = {
      {"turn in progress, toward the target", -2.0f, 0, -1, 0, 100, 0.6, true, false,
       Body::TurnToTarget},
      {"turn in progress even with confidence 0", -2.0f, 0, -1, 0, 0, 0.6, true, false,
       Body::TurnToTarget},
      {"lost position: confidence 0, target 3 m away", -2.0f, 0, -1, 0, 0, 0.6, false, false,
       Body::TurnToBall},
      {"ball 2.4 m, seen 0.5 s ago", -2.4f, 0, 0.5, 0, 100, 0.6, false, false, Body::TurnToBall},
      {"ball 2.4 m, seen 70 degrees off the body", -2.4f, -70, -1, 0, 100, 0.6, false, false,
       Body::TurnToBall},
      {"ball 2.4 m, 20 degrees in the camera, head 50 aside", -2.4f, -70, -1, 50, 100, 0.6, false,
       false, Body::TurnToBall},
      {"ball 2.4 m, seen 50 degrees off the body", -2.4f, -50, -1, 0, 100, 0.6, false, false,
       Body::Forward},
      {"ball 2.4 m, 20 degrees in the camera, head 30 aside", -2.4f, -50, -1, 30, 100, 0.6, false,
       false, Body::Forward},
      {"ball exactly 2.5 m, unseen", -2.5f, 0, 0.5, 0, 100, 0.6, false, false, Body::TurnToBall},
      {"ball 2.6 m, unseen: pursue", -2.6f, 0, 0.5, 0, 100, 0.6, false, false, Body::Forward},
      {"ball 2.6 m, seen straight behind: pursue", -2.6f, 180, -1, 0, 100, 0.6, false, false,
       Body::Forward},
      {"at the target, ball seen 0.5 s ago 10 degrees off", -5.55f, -10, 0.5, 0, 100, 0.6, false,
       true, Body::Stop},
      {"at the target, ball seen exactly 1 s ago", -5.55f, -10, 1.0, 0, 100, 0.6, false, true,
       Body::Stop},
      {"at the target, ball seen 1.5 s ago", -5.55f, -10, 1.5, 0, 100, 0.6, false, true,
       Body::TurnToBall},
      {"at the target, ball 25 degrees off", -5.55f, -25, 0.5, 0, 100, 0.6, false, true,
       Body::TurnToBall},
      {"at the target with the short align distance", -5.55f, -10, 0.5, 0, 100, 0.35, false,
       true, Body::Stop},
      {"0.3 m short of an align distance of 0.25: target behind, diagonal", -5.55f, -10, 0.5, 0,
       100, 0.25, false, false, Body::Diagonal},
      {"target 0.84 m ahead: forward", -7.5f, 0, -1, 0, 100, 0.6, false, false, Body::Forward},
      {"target 0.8 m abeam: diagonal", -6.3f + 7.0f / 6.0f, 90, -1, 0, 100, 0.6, false, false,
       Body::Diagonal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    Supporter& s = rig.supporter;
    rig.headYaw = row.headYaw;
    rig.pose(row.meX, 0.0f, row.heading);
    rig.ballAt(0.0f, 0.0f);
    if (row.ballAge >= 0) {
      rig.message(rig.gameTime, true);
      rig.message(rig.gameTime + row.ballAge, false);
    } else {
      rig.message(rig.gameTime, true);
    }
    rig.world.setConfidence(row.confidence);
    rig.agent.alignDistance = row.alignDistance;
    rig.agent.setSupporterTurning(row.turning);
    s.turnToTarget->sideChosen = true;
    s.turnToBall->sideChosen = true;
    s.moveToTarget->setStarted(true);

    s.plan();

    Behaviour* expected = behaviourOf(s, row.body);
    ASSERT_EQ(rig.body(), expected);
    EXPECT_EQ(rig.head(), s.lookAhead);
    EXPECT_EQ(s.getPlanCount(), 1);
    const Salt::Vector3f target = s.getTarget();
    switch (row.body) {
      case Body::TurnToBall:
        EXPECT_EQ(s.turnToBall->getTargetPosition(), rig.ball);
        EXPECT_TRUE(s.isTurningToBall());
        EXPECT_FALSE(s.turnToTarget->sideChosen);
        EXPECT_TRUE(s.turnToBall->sideChosen);
        break;
      case Body::TurnToTarget:
        EXPECT_EQ(s.turnToTarget->getTargetPosition(), target);
        EXPECT_FALSE(s.isTurningToBall());
        EXPECT_TRUE(s.turnToTarget->sideChosen);
        EXPECT_FALSE(s.turnToBall->sideChosen);
        break;
      case Body::Forward:
      case Body::Diagonal:
        EXPECT_EQ(expected->getTargetPosition(), target);
        EXPECT_EQ(s.getChoice(),
                  row.body == Body::Forward ? Supporter::kWalkForward : Supporter::kDiagonalWalk);
        EXPECT_EQ(s.getPreviousChoice(), s.getChoice());
        EXPECT_FALSE(s.turnToTarget->sideChosen);
        EXPECT_FALSE(s.turnToBall->sideChosen);
        break;
      case Body::Stop:
        EXPECT_FALSE(s.turnToTarget->sideChosen);
        EXPECT_FALSE(s.turnToBall->sideChosen);
        break;
      case Body::StandUp:
        break;
    }
    // The walk is reset when the agent has arrived, and only then.
    EXPECT_EQ(s.moveToTarget->isStarted(), !row.arrived);
    // The arrival rows stand 0.75 m from the post: pulled 0.3 m toward it.
    if (row.meX == -5.55f) {
      EXPECT_NEAR(planar(rig.me, target), 0.3f, 1e-3f);
    }
  }
}

// Fallen: the get-up pair, nothing else, until the stand-up has finished; then planning goes on.
TEST(Supporter, GettingUpHoldsTheStandUpUntilItHasFinished) {
  Rig rig;
  Supporter& s = rig.supporter;
  rig.pose(-2.0f, 0.0f, 0.0f);
  rig.ballAt(0.0f, 0.0f);
  rig.message(rig.gameTime, true);
  s.plan();
  // The variant's walk pays twice as much for turning: with the bent target 3 m straight behind,
  // walking backwards diagonally (8.57 s) beats turning first (8.79 s) and walking (10.29 s).
  ASSERT_EQ(rig.body(), kVariant ? static_cast<Behaviour*>(s.diagonalWalk) : s.moveToTarget);
  const Salt::Vector3f before = s.getTarget();
  const Salt::Vector3f sumBefore = s.getTargetSum();

  rig.knockDown();
  rig.pose(-3.0f, 1.0f, 0.0f);  // the fall moved the agent; the target must not follow
  rig.cycle();
  s.plan();
  EXPECT_EQ(rig.body(), s.standUp);
  EXPECT_EQ(rig.head(), s.headSearch);
  EXPECT_EQ(s.getPlanCount(), 2);
  EXPECT_EQ(s.getTarget(), before);
  EXPECT_EQ(s.getTargetSum(), sumBefore);
  EXPECT_EQ(s.getTargetCount(), 1);

  // The real get-up through the runner and the motion dispatcher.
  int cycles = 0;
  for (; cycles < 500 && !s.standUp->isFinished(); ++cycles) {
    rig.run();
    rig.cycle();
    s.plan();
    if (!s.standUp->isFinished()) {
      ASSERT_EQ(rig.body(), s.standUp) << "cycle " << cycles;
      ASSERT_EQ(rig.head(), s.headSearch);
    }
    // A running get-up holds even once the fall evidence is gone.
    if (cycles == 2) {
      ASSERT_TRUE(s.standUp->isStarted());
      rig.agent.resetFallCount();
    }
    // The get-up has raised the robot before its table ends: it reads upright there.
    if (cycles == 100) rig.lying = false;
  }
  ASSERT_TRUE(s.standUp->isFinished()) << "no end after " << cycles << " cycles";
  EXPECT_FALSE(rig.agent.getFalls());
  EXPECT_NE(rig.body(), s.standUp);
  EXPECT_EQ(rig.head(), s.lookAhead);
}

// A turn toward the ball keeps going, without looking at the gait costs, until it faces the ball.
TEST(Supporter, TurnInProgressContinuesTowardTheBallWithoutCosts) {
  if (kVariant) GTEST_SKIP() << "the variant's turn rule is tested in tests/variant";
  Rig rig;
  Supporter& s = rig.supporter;
  // 0.8 m abeam of the target: the costs would choose the diagonal walk.
  rig.pose(-6.3f + 7.0f / 6.0f, 0.0f, 90.0f);
  rig.ballAt(0.0f, 0.0f);
  rig.message(rig.gameTime, true);
  rig.world.setConfidence(0);
  s.plan();
  ASSERT_EQ(rig.body(), s.turnToBall);
  rig.run();
  ASSERT_TRUE(rig.agent.isSupporterTurning());

  rig.world.setConfidence(100);
  for (int i = 0; i < 3; ++i) {
    rig.cycle();
    s.plan();
    EXPECT_EQ(rig.body(), s.turnToBall);
    EXPECT_EQ(s.turnToBall->getTargetPosition(), rig.ball);
    EXPECT_EQ(s.getChoice(), Supporter::kWalkForward);
    rig.run();
  }

  // Facing the ball: the turn ends and clears the flag; the next cycle chooses by cost.
  rig.pose(rig.me.x(), 0.0f, 0.0f);
  rig.cycle();
  s.plan();
  rig.run();
  ASSERT_FALSE(rig.agent.isSupporterTurning());
  rig.pose(rig.me.x(), 0.0f, 90.0f);
  rig.cycle();
  s.plan();
  EXPECT_EQ(rig.body(), s.diagonalWalk);
  EXPECT_EQ(s.getChoice(), Supporter::kDiagonalWalk);
}

// Every estimate at the cap (an agent far off the field): the previous gait stays, which before
// any decision is walking forward.
TEST(Supporter, GaitHysteresisAtTheCostCap) {
  const Salt::Vector3f offField(-40.0f, 0.0f, 0.0f);
  {
    Rig rig;
    rig.pose(offField.x(), offField.y(), 90.0f);
    rig.ballAt(0.0f, 0.0f);
    rig.message(rig.gameTime, true);
    rig.supporter.plan();
    EXPECT_GT(planar(rig.me, rig.supporter.getTarget()), 29.4f);  // 42 s at 0.7 m/s
    EXPECT_EQ(rig.body(), rig.supporter.moveToTarget);
    EXPECT_EQ(rig.supporter.getChoice(), Supporter::kWalkForward);
  }
  Rig rig;
  Supporter& s = rig.supporter;
  rig.ballAt(0.0f, 0.0f);
  rig.pose(kPost7X + 7.0f / 6.0f, 0.0f, 90.0f);
  rig.message(rig.gameTime, true);
  s.plan();
  ASSERT_EQ(rig.body(), s.diagonalWalk);

  rig.pose(offField.x(), offField.y(), 90.0f);
  rig.cycle();
  s.plan();
  EXPECT_EQ(rig.body(), s.diagonalWalk);
  EXPECT_EQ(s.getChoice(), Supporter::kDiagonalWalk);
  EXPECT_EQ(s.diagonalWalk->getTargetPosition(), s.getTarget());

  // Back within reach the costs decide again.
  rig.pose(kPost7X - 1.2f, 0.0f, 0.0f);
  rig.cycle();
  s.plan();
  EXPECT_EQ(rig.body(), s.moveToTarget);
  EXPECT_EQ(s.getPreviousChoice(), Supporter::kWalkForward);
}

TEST(Supporter, DefencePostsByNumber) {
  if (kVariant) GTEST_SKIP() << "the variant's fixed posts are tested in tests/variant";
  struct Row {
    const char* what;
    int num;
    float ballX, ballY;
    double myX;
    bool post;
    float x, y;
  };
  const Row rows[] = {
      {"7: three fifths back, on the ball's line", 7, 0, 2, -3, true, -6.3f, 7.5f * 2 / 18},
      {"3: two thirds back, 0.65 m left", 3, 0, 2, -3, true, -7.0f, 7.5f * 2.65f / 18},
      {"2: two thirds back, 0.65 m right", 2, 0, 2, -3, true, -7.0f, 7.5f * 1.35f / 18},
      {"7, agent ahead of the ball", 7, -4, -1, 5, true, -7.9f, 5.5f * -1 / 12},
      {"3, ball in the other half", 3, 6, 0, 2, true, -5.0f, 8.5f * 0.65f / 13},
      {"7, opposite goal lines: divisor 0, y 0", 7, 10.5f, 1, -10.5, true, -2.1f, 0},
      {"3, opposite goal lines", 3, -10.5f, 3, 10.5, true, -10.5f, 0},
      {"2, opposite goal lines", 2, 10.5f, -3, -10.5, true, -3.5f, 0},
      {"6 has no post", 6, 0, 2, -3, false, 1.5f, 2.5f},
      {"1 has no post", 1, 0, 2, -3, false, 1.5f, 2.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Salt::Vector3f post(1.5f, 2.5f, 9.0f);
    EXPECT_EQ(Supporter::defencePost(row.num, Salt::Vector3f(row.ballX, row.ballY, 0.4f), row.myX,
                                     post),
              row.post);
    EXPECT_NEAR(post.x(), row.x, 1e-5f);
    EXPECT_NEAR(post.y(), row.y, 1e-5f);
    EXPECT_FLOAT_EQ(post.z(), row.post ? 0.0f : 9.0f);
  }
}

// Through plan(): with the ball at x <= -9 nothing bends the target, and in the first cycles it
// is the raw target itself. Other numbers keep the cell target.
TEST(Supporter, PostsReplaceTheCellTargetForTwoThreeAndSeven) {
  struct Row {
    int num;
    float x, y;
  };
  // Ball at (-9.5, 1), agent at x = -5: divisor 21 - 9.5 - 5 = 6.5.
  // The variant's posts are fixed.
  const Row rows[] = {
      {7, kVariant ? -6.9f : -10.1f, kVariant ? 0.0f : 5.5f * 1.0f / 6.5f},
      {3, kVariant ? -8.5f : -9.5f - 2.0f / 3.0f, kVariant ? 0.65f : 5.5f * 1.65f / 6.5f},
      {2, kVariant ? -8.5f : -9.5f - 2.0f / 3.0f, kVariant ? -0.65f : 5.5f * 0.35f / 6.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.num);
    Rig rig(row.num);
    rig.pose(-5.0f, 0.0f, 180.0f);
    rig.ballAt(-9.5f, 1.0f);
    rig.message(rig.gameTime, true);
    rig.supporter.plan();
    EXPECT_NEAR(rig.supporter.getTarget().x(), row.x, 1e-5f);
    EXPECT_NEAR(rig.supporter.getTarget().y(), row.y, 1e-5f);
    EXPECT_FLOAT_EQ(rig.supporter.getTarget().z(), 0.0f);
    EXPECT_EQ(rig.supporter.getBallPosition(), rig.ball);
  }
  Rig rig(6);
  rig.pose(-5.0f, 0.0f, 180.0f);
  rig.ballAt(-9.5f, 1.0f);
  rig.message(rig.gameTime, true);
  Voronoi cell(&rig.world, &rig.agent);
  Salt::Vector3f expected = cell.CalculateVC();
  rig.supporter.setInField(expected);
  rig.supporter.plan();
  EXPECT_EQ(rig.supporter.getTarget(), expected);
}

TEST(Supporter, SetInFieldClamps) {
  struct Row {
    Salt::Vector3f in;
    Salt::Vector3f out;
  };
  const Row rows[] = {
      {{12, -8, 3}, {10.2f, -6.5f, 3}},
      {{-12, 8, -1}, {kMinX, 6.5f, -1}},
      {{10.2f, -6.5f, 0}, {10.2f, -6.5f, 0}},
      {{-10.2f, 6.5f, 0}, {kMinX, 6.5f, 0}},
      {{-8.7f, 6.5f, 0}, {-8.7f, 6.5f, 0}},
      {{3, -4, 0}, {3, -4, 0}},
      {{kInf, -kInf, kInf}, {10.2f, -6.5f, kInf}},
      {{-kMaxFloat, kMaxFloat, 0}, {kMinX, 6.5f, 0}},
  };
  Rig rig;
  for (const Row& row : rows) {
    Salt::Vector3f v = row.in;
    rig.supporter.setInField(v);
    EXPECT_EQ(v, row.out) << row.in.x() << ", " << row.in.y();
  }
}

// A post beyond the corner is brought back; so is the potential field's push from a player
// inside its radius (the largest float, overflowing to infinity when two add up).
TEST(Supporter, TargetsAreClampedIntoTheField) {
  {
    SCOPED_TRACE("post beyond the corner");
    Rig rig(3);
    rig.pose(-5.0f, 0.0f, 0.0f);
    rig.ballAt(-10.4f, 6.0f);  // post (-10.467, 6.53); the variant's stays (-8.5, 0.65)
    rig.message(rig.gameTime, true);
    rig.supporter.plan();
    EXPECT_EQ(rig.supporter.getTarget(),
              kVariant ? Salt::Vector3f(-8.5f, 0.65f, 0.0f) : Salt::Vector3f(-10.2f, 6.5f, 0.0f));
  }
  struct Row {
    const char* what;
    std::string players;
    bool opponentHasBall;
    bool pushed;
  };
  // Players 0.3 m away at 45 degrees to the left: the push points back and to the right.
  const Row rows[] = {
      {"opponent inside the radius", player(kOpponents, 4, 0.3, 45), false, true},
      {"two opponents inside the radius",
       player(kOpponents, 4, 0.3, 45) + player(kOpponents, 5, 0.4, 30), false, true},
      {"opponent ignored while the opponent has the ball", player(kOpponents, 4, 0.3, 45), true,
       false},
      {"team-mate pushes while the opponent has the ball", player(kTeam, 5, 0.3, 45), true, true},
      {"the agent itself is no obstacle", player(kTeam, 7, 0.3, 45), false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    rig.pose(-2.0f, 0.0f, 0.0f);
    rig.ballAt(0.0f, 0.0f);
    rig.message(rig.gameTime, true, row.players);
    rig.world.setOpponentHasBall(row.opponentHasBall);
    rig.supporter.plan();
    const Salt::Vector3f t = rig.supporter.getTarget();
    ASSERT_FALSE(std::isnan(t.x()) || std::isnan(t.y()));
    if (row.pushed) {
      EXPECT_EQ(t, Salt::Vector3f(kMinX, -6.5f, 0.0f));
    } else {
      // 3 m toward the post (-6.3, 0; the variant's -6.9, 0).
      EXPECT_NEAR(t.x(), -5.0f, 1e-3f);
      EXPECT_NEAR(t.y(), 0.0f, 1e-3f);
    }
  }
}

// The ball at x = -9 or below: the averaged target is used as it is; above, the field bends it.
TEST(Supporter, AvoidanceOnlyWithTheBallAboveMinusNine) {
  if (kVariant) GTEST_SKIP() << "the variant's fixed post is bent in tests/variant";
  struct Row {
    float ballX;
    float x;
  };
  // Number 7, agent at (-5, 0): the post lies 3.9 to 4.9 m behind, so the pull is 3 m.
  const Row rows[] = {
      {-9.0f, -9.9f},  // the post itself
      {-9.5f, -10.1f},
      {-8.9f, -8.0f},  // 3 m toward the post (-9.86, 0)
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ballX);
    Rig rig;
    rig.pose(-5.0f, 0.0f, 180.0f);
    rig.ballAt(row.ballX, 0.0f);
    rig.message(rig.gameTime, true);
    rig.supporter.plan();
    EXPECT_NEAR(rig.supporter.getTarget().x(), row.x, 1e-3f);
    EXPECT_NEAR(rig.supporter.getTarget().y(), 0.0f, 1e-3f);
  }
}

namespace {

// Number 7 at (-5, 0) with the ball at (-9.5, y): the post is (-10.1, 5.5 y / 6.5), unbent. The
// variant's stays at (-6.9, 0).
constexpr float kPostX = kVariant ? -6.9f : -10.1f;
float postY(float ballY) { return kVariant ? 0.0f : static_cast<float>(5.5 * ballY / 6.5); }
float ballYOf(int cycle) { return 0.1f * static_cast<float>(cycle % 13) - 0.5f; }

struct Average {
  double x = 0.0;
  double y = 0.0;
  int n = 0;
  void add(float ballY) {
    x += kPostX;
    y += postY(ballY);
    ++n;
  }
};

void planAt(Rig& rig, int cycle) {
  rig.ballAt(-9.5f, ballYOf(cycle));
  rig.cycle();
  rig.supporter.plan();
  ASSERT_EQ(rig.supporter.getPlanCount(), cycle);
}

}  // namespace

TEST(Supporter, TwentyCycleAverage) {
  Rig rig;
  rig.pose(-5.0f, 0.0f, 180.0f);
  Average first;
  for (int c = 1; c <= 19; ++c) {
    planAt(rig, c);
    first.add(ballYOf(c));
    EXPECT_NEAR(rig.supporter.getTarget().y(), postY(ballYOf(c)), 1e-6f) << c;
  }
  planAt(rig, 20);
  first.add(ballYOf(20));
  EXPECT_NEAR(rig.supporter.getTarget().x(), first.x / first.n, 1e-4);
  EXPECT_NEAR(rig.supporter.getTarget().y(), first.y / first.n, 1e-5);
  const Salt::Vector3f held = rig.supporter.getTarget();
  Average second;
  for (int c = 21; c <= 39; ++c) {
    planAt(rig, c);
    second.add(ballYOf(c));
    EXPECT_EQ(rig.supporter.getTarget(), held) << c;
  }
  planAt(rig, 40);
  second.add(ballYOf(40));
  EXPECT_NEAR(rig.supporter.getTarget().x(), second.x / second.n, 1e-4);
  EXPECT_NEAR(rig.supporter.getTarget().y(), second.y / second.n, 1e-5);
}

// Cycles spent getting up add no target, so they must not count in the divisor either.
TEST(Supporter, AverageAfterGettingUpDividesByTheTargetsSummed) {
  Rig rig;
  rig.pose(-5.0f, 0.0f, 180.0f);
  Average sum;
  for (int c = 1; c <= 7; ++c) {
    planAt(rig, c);
    sum.add(ballYOf(c));
  }
  rig.knockDown();
  for (int c = 8; c <= 12; ++c) {
    planAt(rig, c);
    ASSERT_EQ(rig.body(), rig.supporter.standUp);
  }
  rig.getUp();
  for (int c = 13; c <= 20; ++c) {
    planAt(rig, c);
    sum.add(ballYOf(c));
  }
  ASSERT_EQ(sum.n, 15);
  // Divided by 20 the x would be -10.1 * 15 / 20 = -7.575.
  EXPECT_NEAR(rig.supporter.getTarget().x(), kPostX, 1e-4f);
  EXPECT_NEAR(rig.supporter.getTarget().y(), sum.y / sum.n, 1e-5);
  EXPECT_EQ(rig.supporter.getTargetSum().x(), Supporter::kEmptySum);
  EXPECT_EQ(rig.supporter.getTargetCount(), 0);
}

// The 20th cycle spent getting up: no reset then, the sum runs on to the 40th and is divided by
// every target it holds.
TEST(Supporter, AverageRunsOnPastAResetMissedWhileGettingUp) {
  Rig rig;
  rig.pose(-5.0f, 0.0f, 180.0f);
  Average sum;
  for (int c = 1; c <= 19; ++c) {
    planAt(rig, c);
    sum.add(ballYOf(c));
  }
  const Salt::Vector3f last = rig.supporter.getTarget();
  rig.knockDown();
  for (int c = 20; c <= 22; ++c) planAt(rig, c);
  rig.getUp();
  for (int c = 23; c <= 39; ++c) {
    planAt(rig, c);
    sum.add(ballYOf(c));
    EXPECT_EQ(rig.supporter.getTarget(), last) << c;
  }
  planAt(rig, 40);
  sum.add(ballYOf(40));
  ASSERT_EQ(sum.n, 37);
  // Divided by 20 the x would be -10.1 * 37 / 20 = -18.685, clamped to -10.2.
  EXPECT_NEAR(rig.supporter.getTarget().x(), kPostX, 1e-4f);
  EXPECT_NEAR(rig.supporter.getTarget().y(), sum.y / sum.n, 1e-5);
}

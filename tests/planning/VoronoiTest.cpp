// The supporter's cell target: the window, the cuts by team-mates seen through the parser, the
// defence points by number, the field and penalty-area limits and the lost ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "Parser.h"
#include "Utility.h"
#include "VisionInterfaces.h"
#include "Voronoi.h"
#include "WorldModel.h"

namespace {

constexpr const char* kTeam = "Torvane";

// A world fed by the parser: one message at game time 5 s with the ball and the given players
// seen (player polars from an agent at its pose facing 0 with the head straight), then the
// pose and ball position the scene states. The prediction places the seen players.
struct Scene {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 6};
  VisionInterfaces vision{&world, &agent};
  Voronoi voronoi{&world, &agent};

  explicit Scene(int num) {
    Utility::serverTime = 0.0f;
    world.setMyNum(num);
    world.setOurTeamName(kTeam);
    agent.setMyDirection(0.0f);
  }
  ~Scene() { Utility::serverTime = 0.0f; }

  // ballPolar: "(pol d t p)" text or empty for a message without the ball.
  void see(float gameTime, const std::string& ballPolar, const std::string& players) {
    std::string text = "(time (now " + std::to_string(gameTime + 100.0f) + "))(GS (t " +
                       std::to_string(gameTime) +
                       ") (pm PlayOn))(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))(See";
    if (!ballPolar.empty()) text += " (B " + ballPolar + ")";
    text += players + ")";
    parser.parse(text);
  }

  void place(const Salt::Vector3f& me, const Salt::Vector3f& ball) {
    world.setMyPosition(me);
    for (Player& p : world.getCurrentFrame().getSeenOurPlayers()) vision.predictPlayer(p);
    world.setBallPosition(ball);
  }
};

std::string mate(int id, const char* polar) {
  return std::string(" (P (team ") + kTeam + ") (id " + std::to_string(id) + ") (head (pol " +
         polar + ")))";
}

void expectNear(const Salt::Vector3f& v, float x, float y, float z, float tol,
                const std::string& what) {
  EXPECT_NEAR(v.x(), x, tol) << what;
  EXPECT_NEAR(v.y(), y, tol) << what;
  EXPECT_NEAR(v.z(), z, tol) << what;
}

struct Case {
  const char* what;
  int num;
  float meX, meY;
  float ballX, ballY;
  const char* ballPolar;
  std::string players;
  bool opponentHasBall;
  float x, y;
  float tol;
};

}  // namespace

TEST(Voronoi, CellTargetsAndDefencePoints) {
  const Case cases[] = {
      // The window alone: 0.5 m behind to 6 m ahead, a 3 m band around the agent.
      {"empty window", 6, 0, 0, 3, 0, "(pol 3 0 0)", "", false, 2.75f, 0, 1e-5f},
      {"band infield near the touch line", 6, 0, -5, 3, -5, "(pol 3 0 0)", "", false, 2.75f,
       -4, 1e-5f},
      {"band infield, other touch line", 6, 0, 5, 3, 5, "(pol 3 0 0)", "", false, 2.75f, 4,
       1e-5f},
      // Cuts by team-mates.
      {"mate ahead cuts at x = 3", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "3 0 0"), false, 1.25f,
       0, 1e-3f},
      {"mate ahead and aside", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "2.23607 26.5651 0"), false,
       1.0f, 0, 1e-3f},
      {"mate behind misses the window", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "3 180 0"), false,
       2.75f, 0, 1e-5f},
      {"fallen mate is ignored", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "1 0 -30"), false, 2.75f,
       0, 1e-5f},
      {"own number is ignored", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(6, "1 0 0"), false, 2.75f, 0,
       1e-5f},
      {"mate level on the left: far piece", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "1 90 0"),
       false, 2.75f, 1.25f, 1e-3f},
      {"mate level on the right", 6, 0, 0, 3, 0, "(pol 3 0 0)", mate(7, "1 -90 0"), false, 2.75f,
       0.25f, 1e-3f},
      {"five ahead: window reaches back", 6, 0, 0, 3, 0, "(pol 3 0 0)",
       mate(2, "1 0 0") + mate(3, "2 0 0") + mate(4, "3 0 0") + mate(5, "4 0 0") +
           mate(7, "5 0 0"),
       false, -2.5f, 0, 1e-3f},
      {"four ahead: window stays forward", 6, 0, 0, 3, 0, "(pol 3 0 0)",
       mate(3, "2 0 0") + mate(4, "3 0 0") + mate(5, "4 0 0") + mate(7, "5 0 0"), false, 0.75f,
       0, 1e-3f},
      {"deep ball, agent ahead of it", 6, -5, 0, -6, 0, "(pol 1 180 0)", "", false, -7, 0, 1e-5f},
      {"deep ball, agent behind it", 6, -8, 0, -7, 0, "(pol 1 0 0)", "", false, -5.25f, 0, 1e-5f},
      // Four cuts around the agent: the walk round the cell takes more than three pieces before
      // it closes (its cap is 50); a walk cut short moves this target by 0.9 m.
      {"four mates around: a long walk", 6, 0, 0, 3, 0, "(pol 3 0 0)",
       mate(7, "1.5 60 0") + mate(8, "1.5 -60 0") + mate(9, "3 10 0") + mate(10, "1 135 0"),
       false, 0.48161f, 0.15237f, 1e-4f},
      // Defence by position: more than 4 m ahead of the ball.
      {"defence 4", 4, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false, -2.1f, 0.103125f, 1e-5f},
      {"defence 5", 5, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false, -4.2f, 0.446875f, 1e-5f},
      {"defence 8", 8, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false, -4.2f, 0.928125f, 1e-5f},
      {"defence 9", 9, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false, -2.1f, 1.271875f, 1e-5f},
      {"defence 6", 6, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false, -3.15f, 0.61875f, 1e-5f},
      {"defence 2 takes the default post", 2, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", "", false,
       -3.15f, 0.61875f, 1e-5f},
      {"exactly 4 m ahead is no defence", 6, 4, 0, 0, 0, "(pol 4 180 0)", "", false, 6.75f, 0,
       1e-5f},
      {"defence ignores team-mates", 6, 5, 0, 0, 2, "(pol 5.38516 21.8 0)", mate(7, "1 0 0"),
       false, -3.15f, 0.61875f, 1e-5f},
      // The opponent has the ball.
      {"opponent's ball", 6, 0, 0, 3, 0, "(pol 3 0 0)", "", true, -1.05f, -0.1166667f, 1e-5f},
      // The defence divisor is zero with agent and ball on opposite goal lines: y is 0.
      {"zero divisor, opponent's ball", 6, -10.5f, 2, 10.5f, 1, "(pol 21 0 0)", "", true, 4.2f, 0,
       1e-5f},
      {"zero divisor, agent ahead", 6, 10.5f, 0, -10.5f, 0, "(pol 21 180 0)", "", false, -10, 0,
       1e-5f},
      // Own penalty area: at most one team-mate inside.
      {"defence point in the area", 6, -4, 0, -9, 0, "(pol 5 180 0)", "", false, -9.45f, -0.1625f,
       1e-5f},
      {"one mate in the area", 6, -4, 0, -9, 0, "(pol 5 180 0)", mate(2, "5.59017 169.6952 0"),
       false, -9.45f, -0.1625f, 1e-5f},
      {"two mates in the area", 6, -4, 0, -9, 0, "(pol 5 180 0)",
       mate(2, "5.59017 169.6952 0") + mate(3, "5.59017 -169.6952 0"), false, -8.5f, -0.1625f,
       1e-5f},
      {"behind -10 is held at -10", 6, -4, 0, -9.9f, 0, "(pol 5.9 180 0)", "", false, -10,
       -0.1830986f, 1e-5f},
      // The ball far away is the target, held inside x <= 10.2.
      {"far ball", 6, 0, 0, 10.6f, 0, "(pol 10.6 0 0)", "", false, 10.2f, 0, 1e-6f},
      {"far ball held off the touch line", 6, 0, 0, 3, 6.9f, "(pol 7.52 66.5 0)", "", false, 3,
       6.5f, 1e-6f},
  };
  for (const Case& c : cases) {
    Scene s(c.num);
    s.see(5.0f, c.ballPolar, c.players);
    s.place(Salt::Vector3f(c.meX, c.meY, 0), Salt::Vector3f(c.ballX, c.ballY, 0));
    s.world.setOpponentHasBall(c.opponentHasBall);
    expectNear(s.voronoi.CalculateVC(), c.x, c.y, 0, c.tol, c.what);
  }
}

TEST(Voronoi, FarBallKeepsItsHeight) {
  Scene s(6);
  s.see(5.0f, "(pol 10.6 0 0)", "");
  s.place(Salt::Vector3f(0, 0, 0), Salt::Vector3f(10.6f, 0, 0.04f));
  const Salt::Vector3f t = s.voronoi.CalculateVC();
  EXPECT_EQ(t, Salt::Vector3f(10.2f, 0, 0.04f));
}

TEST(Voronoi, BallNotSeenForFiveSecondsKeepsTheAgentWhereItIs) {
  struct Stale {
    const char* what;
    float meX, meY, meZ;
    float ballX, ballY;
    bool opponentHasBall;
    float lastGameTime;  // the ball was seen at 5 s
    bool own;            // expect the own position
  };
  const Stale cases[] = {
      {"cell rule", 0, 0, 0.3f, 3, 0, false, 10.5f, true},
      {"outside the limits", 10.4f, 0, 0.3f, 10.45f, 0, false, 10.5f, true},
      {"defence by position", 5, 0, 0.3f, 0, 2, false, 10.5f, true},
      {"opponent's ball", 0, 0, 0.3f, 3, 0, true, 10.5f, true},
      // Exactly 5 s later still counts as recent: the opponent's ball sends us to defend.
      {"5 s is still recent", 0, 0, 0.3f, 3, 0, true, 10.0f, false},
  };
  for (const Stale& c : cases) {
    Scene s(6);
    s.see(5.0f, "(pol 3 0 0)", "");
    s.see(c.lastGameTime, "", "");
    s.place(Salt::Vector3f(c.meX, c.meY, c.meZ), Salt::Vector3f(c.ballX, c.ballY, 0));
    s.world.setOpponentHasBall(c.opponentHasBall);
    ASSERT_FALSE(s.world.isBallSeen()) << c.what;
    const Salt::Vector3f t = s.voronoi.CalculateVC();
    if (c.own) {
      EXPECT_EQ(t, Salt::Vector3f(c.meX, c.meY, c.meZ)) << c.what;
    } else {
      expectNear(t, -1.05f, -0.1166667f, 0, 1e-5f, c.what);
    }
  }
}

TEST(Voronoi, CallsDoNotCarryOver) {
  // One object, the scenes one after another: each answer depends on its own world only.
  Scene cut(6);
  cut.see(5.0f, "(pol 3 0 0)", mate(7, "3 0 0"));
  cut.place(Salt::Vector3f(0, 0, 0), Salt::Vector3f(3, 0, 0));
  const Salt::Vector3f first = cut.voronoi.CalculateVC();
  expectNear(first, 1.25f, 0, 0, 1e-3f, "cut");
  EXPECT_EQ(cut.voronoi.CalculateVC(), first);
  cut.see(6.0f, "(pol 3 0 0)", "");
  cut.place(Salt::Vector3f(0, 0, 0), Salt::Vector3f(3, 0, 0));
  expectNear(cut.voronoi.CalculateVC(), 2.75f, 0, 0, 1e-5f, "no mate any more");
}

TEST(Voronoi, RandomScenesStayInsideTheLimits) {
  // Team-mates anywhere on the field, seen from an agent anywhere: every answer is a finite
  // point inside the limits, and the walks always end.
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<float> fx(-10.5f, 10.5f);
  std::uniform_real_distribution<float> fy(-7.0f, 7.0f);
  std::uniform_int_distribution<int> count(0, 8);
  char buf[64];
  for (int round = 0; round < 400; ++round) {
    const Salt::Vector3f me(fx(rng), fy(rng), 0);
    const Salt::Vector3f ball(fx(rng), fy(rng), 0);
    std::string players;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
      const float dx = fx(rng) - me.x();
      const float dy = fy(rng) - me.y();
      std::snprintf(buf, sizeof buf, "%.4f %.4f 0", std::hypot(dx, dy),
                    std::atan2(dy, dx) * 180.0 / 3.141592653589793);
      players += mate(i + 2 == 6 ? 1 : i + 2, buf);
    }
    const float ballDistance = std::hypot(ball.x() - me.x(), ball.y() - me.y());
    Scene s(6);
    s.see(5.0f, "(pol " + std::to_string(ballDistance) + " 0 0)", players);
    s.place(me, ball);
    const Salt::Vector3f t = s.voronoi.CalculateVC();
    const std::string what = "round " + std::to_string(round);
    ASSERT_TRUE(std::isfinite(t.x()) && std::isfinite(t.y())) << what;
    EXPECT_LE(t.x(), 10.2f) << what;
    EXPECT_GE(t.x(), -10.0f) << what;
    EXPECT_LE(std::fabs(t.y()), 6.5f) << what;
  }
}

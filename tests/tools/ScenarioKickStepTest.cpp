// The scenario driver's kick step on real models fed server text: it hands over what the
// attacker's tree chooses for the situation, sees one whole kick through to its end and then
// stands, and a fall in the middle of a kick does not count as the kick's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../behaviour/BehaviourRig.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AgentModel.h"
#include "BodySearchTarget.h"
#include "KickToTarget.h"
#include "MoveToBall.h"
#include "Scenario.h"
#include "ScenarioPlanner.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"

namespace {

constexpr double kSlowGain = 0.02;  // under the attacker's kick gain: a kick may start
constexpr float kNoBall = -1.0f;

// Goal posts in view (we play on the left: G1R is an opponent post), each 8 m away.
enum class Posts {
  None,
  OppPost,  // facing the opponent goal, not exactly
  OwnPost,  // exactly facing the own goal
};

// The driver over the rig's models with a script, play on.
class KickStep {
 public:
  explicit KickStep(const char* words = "kick-to-goal") {
    rig.world.setStarted(true);
    Scenario scenario;
    std::string error;
    std::vector<std::string> list;
    std::string w;
    for (const char* c = words;; ++c) {
      if (*c == ' ' || *c == '\0') {
        if (!w.empty()) list.push_back(w);
        w.clear();
        if (*c == '\0') break;
      } else {
        w += *c;
      }
    }
    EXPECT_TRUE(scenario.parse(list, error)) << error;
    planner = std::make_unique<ScenarioPlanner>(&rig.world, &rig.runner, &rig.agent, nullptr,
                                                &rig.messenger, scenario);
  }

  // One cycle at x 3 facing +x with the posts in view and the ball at (distance m, bearing deg),
  // all joints at 0: message, plan, then the runner's and the dispatcher's cycle. Returns the
  // body behaviour handed over.
  const std::type_info& cycle(float distance, float theta, Posts posts = Posts::OppPost) {
    rig.agent.engineGain = kSlowGain;
    rig.setPose(3.0f, 0.0f, 0.0f);
    if (posts == Posts::OppPost) rig.see("G1R", 8.0, 20.0);
    if (posts == Posts::OwnPost) rig.see("G1L", 8.0, 30.0);
    if (distance != kNoBall) rig.seeBall(distance, theta);
    rig.cycle();
    planner->plan();
    const auto* running = rig.runner.getBodyBehaviour();
    const std::type_info& body = typeid(*running);
    rig.run();
    return body;
  }

  // Lying on the back long enough for the fall check to count it.
  void fall() {
    rig.extra = "(ACC (n torso) (a 0 9.8 0))";
    rig.cycle();
    rig.extra.clear();
    for (int i = 0; i < 10; ++i) rig.agent.checkIfFall();
  }

  behaviourtest::BehaviourRig rig;
  std::unique_ptr<ScenarioPlanner> planner;
};

struct Choice {
  const char* name;
  float distance;  // metres; kNoBall: not seen
  float theta;     // degrees
  Posts posts;
  const std::type_info* body;
};

TEST(ScenarioKickStep, HandsOverTheAttackerTreesChoice) {
  // The same ball near and ahead is kicked when the robot faces the opponent goal and circled
  // when it faces its own: the step chooses from the situation, not from a fixed order.
  const Choice cases[] = {
      {"near ball, facing the goal: kick", 0.25f, 10.0f, Posts::OppPost, &typeid(KickToTarget)},
      {"near ball, facing the own goal: circle", 0.4f, 10.0f, Posts::OwnPost, &typeid(AlignToBall)},
      {"wide ball within reach: turn", 1.0f, 70.0f, Posts::None, &typeid(AlignToTarget)},
      {"far ball: walk", 3.0f, 5.0f, Posts::OppPost, &typeid(MoveToBall)},
      {"no ball: search", kNoBall, 0.0f, Posts::None, &typeid(BodySearchTarget)},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.name);
    KickStep k;
    const std::type_info& body = k.cycle(c.distance, c.theta, c.posts);
    EXPECT_EQ(body, *c.body) << body.name();
    EXPECT_EQ(k.planner->getStepIndex(), 0u);
  }
}

TEST(ScenarioKickStep, OneWholeKickEndsTheStepThenTheRobotStands) {
  KickStep k("kick-to-goal wait 100");
  // The ball 0.15 m ahead stays there (a miss): only the kick's own end may end the step.
  int cycles = 0;
  bool kickSeen = false;
  while (k.planner->getStepIndex() == 0) {
    ASSERT_LT(cycles++, 300) << "the kick step never ended";
    const std::type_info& body = k.cycle(0.15f, -5.0f);
    if (k.planner->getStepIndex() != 0) {
      EXPECT_EQ(body, typeid(StopBehaviour));
      break;
    }
    ASSERT_EQ(body, typeid(KickToTarget)) << "cycle " << cycles;
    kickSeen = kickSeen || k.rig.motion.getBodyAction()->getType() == KICK;

  }
  ASSERT_TRUE(kickSeen);
  // The kick motion runs about 1.7 s; the approach and its run-down before it well under 1 s.
  EXPECT_GT(cycles, 80);
  // The next step stands while the ball still lies in the kick window.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(k.cycle(0.15f, -5.0f), typeid(StopBehaviour));
  EXPECT_EQ(k.planner->getStepIndex(), 1u);
}

TEST(ScenarioKickStep, AFallDuringTheKickIsNotItsEnd) {
  KickStep k;
  int cycles = 0;
  while (k.rig.motion.getBodyAction()->getType() != KICK) {
    ASSERT_LT(cycles++, 60) << "no kick";
    k.cycle(0.15f, -5.0f);
  }
  k.cycle(0.15f, -5.0f);  // the kick motion is now the last one dispatched
  ASSERT_EQ(k.rig.agent.getLastActionType(), KICK);
  k.fall();
  k.planner->plan();
  const auto* running = k.rig.runner.getBodyBehaviour();
  EXPECT_EQ(typeid(*running), typeid(StandUpBehaviour));
  k.rig.run();
  ASSERT_TRUE(StandUpBehaviour::isActionTypeFall(k.rig.agent.getLastActionType()));
  // Up again, as the get-up motion and the sensing step would report it.
  k.rig.agent.setFalls(false);
  k.rig.agent.resetFallCount();
  k.rig.agent.setStandUpSucceed(true);
  EXPECT_EQ(k.cycle(0.15f, -5.0f), typeid(StandUpBehaviour));  // reports standing: stop posture
  // The step goes on with the ball still in the kick window: the tree kicks again.
  EXPECT_EQ(k.cycle(0.15f, -5.0f), typeid(KickToTarget));
  EXPECT_EQ(k.planner->getStepIndex(), 0u);
}

}  // namespace

// The goalie's run of the earlier attacker tree on its own behaviours, with its confidence bound
// of 80, and the goal-mouth shot test of the goalie and the defender (the defender's in both
// programs).
#include <gtest/gtest.h>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerRig.h"
#include "BodySearchTarget.h"
#include "Defender.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "Samples.h"
#include "StandUpBehaviour.h"

namespace {

using attackertest::AttackerRig;
using attackertest::Posts;

// The variant's goalie planner is a class of its own (no goal kick, no attacker copies, its own
// branches); its tests are in tests/variant. The defender is one class in both programs.
#ifndef SOCCER_AGENT_VARIANT

constexpr float kNoBall = AttackerRig::kNoBall;

class Goalie : public AttackerRig {
 public:
  GoaliePlanner goalie{&rig.world, &rig.runner, &rig.agent, nullptr, &rig.messenger};
};

enum class Pick { Other, StandUp, Kick, Search, Turn, Circle, Walk };

const char* pickName(Pick p) {
  switch (p) {
    case Pick::Other: return "other";
    case Pick::StandUp: return "stand up";
    case Pick::Kick: return "kick";
    case Pick::Search: return "search";
    case Pick::Turn: return "turn";
    case Pick::Circle: return "circle";
    case Pick::Walk: return "walk";
  }
  return "?";
}

Pick picked(const Goalie& a) {
  const Behaviour* head = a.rig.runner.getHeadBehaviour();
  const Behaviour* body = a.rig.runner.getBodyBehaviour();
  const GoaliePlanner& g = a.goalie;
  if (head == g.headSearchTarget && body == g.standUpBehaviour) return Pick::StandUp;
  if (head == g.headTrackTarget && body == g.kickToTarget) return Pick::Kick;
  if (head == g.headSearchTarget && body == g.bodySearchTarget) return Pick::Search;
  if (head == g.headTrackTarget && body == g.alignToTarget) return Pick::Turn;
  if (head == g.lookAheadBehaviour && body == g.alignToBall) return Pick::Circle;
  if (head == g.headTrackTarget && body == g.moveToBall) return Pick::Walk;
  return Pick::Other;
}

struct GoalieCase {
  const char* name;
  float x;
  float distance, theta;  // metres (kNoBall: not seen), degrees
  Posts posts;
  int confidence;
  bool aligning, standUpRunning;
  Pick pick;
};

TEST(GoalieAttackerTest, TheEarlierTreeOnTheGoaliesBehaviours) {
  // A = 0.6 m, gain 0.02 throughout.
  const GoalieCase cases[] = {
      {"stand-up under way", 0, 0.25f, 5, Posts::OppMouth, 100, false, true, Pick::StandUp},
      {"0.25 m, exactly facing the goal: kick", 3, 0.25f, 5, Posts::OppMouth, 100, false, false,
       Pick::Kick},
      {"0.25 m, facing the goal not exactly: walk", 3, 0.25f, 5, Posts::OppPost, 100, false,
       false, Pick::Walk},
      {"ball lost: search", 0, kNoBall, 0, Posts::None, 100, false, false, Pick::Search},
      {"40 degrees nearer than A: turn", 0, 0.5f, 40, Posts::None, 100, false, false, Pick::Turn},
      {"x 2, facing the goal not exactly, confidence 81: walk", 2, 0.5f, 10, Posts::OppPost, 81,
       false, false, Pick::Walk},
      {"the same at confidence 80 trusts the distance: circle", 2, 0.5f, 10, Posts::OppPost, 80,
       false, false, Pick::Circle},
      {"the same at confidence 60, above the attacker's 50: circle", 2, 0.5f, 10, Posts::OppPost,
       60, false, false, Pick::Circle},
      {"confidence 60, beyond A: walk", 2, 0.8f, 10, Posts::OppPost, 60, false, false, Pick::Walk},
      {"confidence 60, beyond A, circling: circle", 2, 0.8f, 10, Posts::None, 60, true, false,
       Pick::Circle},
  };
  for (const GoalieCase& c : cases) {
    SCOPED_TRACE(c.name);
    Goalie a;
    a.rig.agent.alignDistance = 0.6;
    a.rig.agent.engineGain = 0.02;
    a.look(c.x, 0.0f, 0.0f, c.distance, c.theta, c.posts);
    a.rig.world.setConfidence(c.confidence);
    a.rig.agent.setAligning(c.aligning);
    // A set flag has its circle running in the slot.
    if (c.aligning) a.rig.runner.setBehaviour(a.goalie.lookAheadBehaviour, a.goalie.alignToBall);
    a.goalie.standUpBehaviour->setStarted(c.standUpRunning);
    a.goalie.alignToBall->sideChosen = true;
    a.goalie.ballThetaAverage = 7.0;
    a.goalie.ballDistanceAverage = 3.0;

    a.goalie.attacker();

    EXPECT_STREQ(pickName(picked(a)), pickName(c.pick));
    EXPECT_TRUE(a.goalie.alignToBall->sideChosen);
    // This tree takes no ball sample: the goal kick's averages stay as they were.
    EXPECT_EQ(a.goalie.ballThetaAverage, 7.0);
    EXPECT_EQ(a.goalie.ballDistanceAverage, 3.0);
    EXPECT_TRUE(a.rig.world.getSamples()->getDistanceSample()->empty());
  }
}

#endif  // SOCCER_AGENT_VARIANT

struct HurlCase {
  const char* name;
  float x, y, heading;
  double distanceAverage, thetaAverage;  // metres, degrees
  bool expect;
};

// A = 0.6 m. At x 9, y 0.5 facing +x the opponent posts lie either side.
const HurlCase kHurlCases[] = {
    {"in the mouth, ball close and ahead", 9, 0.5f, 0, 0.3, 5, true},
    {"ball bearing average 10", 9, 0.5f, 0, 0.3, 10, false},
    {"ball bearing average -9.9", 9, 0.5f, 0, 0.3, -9.9, true},
    {"ball distance average equal to A", 9, 0.5f, 0, 0.6, 5, false},
    {"x 8.5", 8.5f, 0.5f, 0, 0.3, 5, false},
    {"y 1.0", 9, 1.0f, 0, 0.3, 5, false},
    {"y -0.9", 9, -0.9f, 0, 0.3, 5, true},
    {"facing the touch line: the mouth is not ahead", 9, 0.5f, 90, 0.3, 5, false},
};

#ifndef SOCCER_AGENT_VARIANT
TEST(ShouldHurlTest, GoalieTable) {
  for (const HurlCase& c : kHurlCases) {
    SCOPED_TRACE(c.name);
    Goalie a;
    a.rig.agent.alignDistance = 0.6;
    a.look(c.x, c.y, c.heading, 1.0f, 0.0f, Posts::None);
    a.goalie.ballDistanceAverage = c.distanceAverage;
    a.goalie.ballThetaAverage = c.thetaAverage;
    EXPECT_EQ(a.goalie.shouldHurl(), c.expect);
  }
}

#endif  // SOCCER_AGENT_VARIANT

TEST(ShouldHurlTest, DefenderTable) {
  for (const HurlCase& c : kHurlCases) {
    SCOPED_TRACE(c.name);
    AttackerRig a;
    Defender defender{&a.rig.world, &a.rig.runner, &a.rig.agent, nullptr, &a.rig.messenger};
    a.rig.agent.alignDistance = 0.6;
    a.look(c.x, c.y, c.heading, 1.0f, 0.0f, Posts::None);
    defender.ballDistanceAverage = c.distanceAverage;
    defender.ballThetaAverage = c.thetaAverage;
    EXPECT_EQ(defender.shouldHurl(), c.expect);
  }
}

}  // namespace

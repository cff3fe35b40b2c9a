// Test rig for the attacker tree: the behaviour rig's real models, parser and runner, with one
// server message per look() carrying the ball, goal posts and, when asked, an opponent on the
// ball. The own pose is set directly, as the localisation would.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../behaviour/BehaviourRig.h"
#include "AlignToBall.h"
#include "HeadTrackTarget.h"
#include "Player.h"

namespace attackertest {

// Goal posts in view (left side: G1R/G2R are the opponent's), as pairs of bearings at 8 m.
enum class Posts {
  None,
  OppPost,   // one opponent post: facing the goal, not exactly
  OppMouth,  // both opponent posts either side: exactly facing the goal
  OwnPost,   // one own post: exactly facing the own goal, not facing it
  OwnMouth,  // both own posts either side: facing the own goal
  OppPostOwnMouth,
};

class AttackerRig {
 public:
  static constexpr float kNoBall = -1.0f;

  AttackerRig() { rig.world.setOurTeamName("Home"); }

  // One message: the pose (metres, degrees) set first, the ball at distance (metres) and bearing
  // (degrees) unless distance is kNoBall, the posts, and an opponent on the ball if risky.
  void look(float x, float y, float heading, float distance, float theta, Posts posts,
            bool risky = false) {
    rig.setPose(x, y, heading);
    std::string see;
    char buf[128];
    auto post = [&](const char* name, float bearing) {
      std::snprintf(buf, sizeof(buf), "(%s (pol 8 %.4f 0))", name, bearing);
      see += buf;
    };
    if (posts == Posts::OppPost || posts == Posts::OppMouth || posts == Posts::OppPostOwnMouth)
      post("G1R", 20.0f);
    if (posts == Posts::OppMouth) post("G2R", -20.0f);
    if (posts == Posts::OwnPost || posts == Posts::OwnMouth || posts == Posts::OppPostOwnMouth)
      post("G1L", 30.0f);
    if (posts == Posts::OwnMouth || posts == Posts::OppPostOwnMouth) post("G2L", -30.0f);
    if (distance != kNoBall) {
      std::snprintf(buf, sizeof(buf), "(B (pol %.4f %.4f 0))", distance, theta);
      see += buf;
    }
    if (risky) see += "(P (team Away) (id 5) (head (pol 1 0 0)))";
    rig.simTime += behaviourtest::BehaviourRig::kCycle;
    rig.gameTime += behaviourtest::BehaviourRig::kCycle;
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(GS (unum 2) (team left) (t %.4f) (pm PlayOn))"
                  "(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))",
                  rig.simTime, rig.gameTime);
    rig.parser.parse(std::string(buf) + "(See " + see + ")");
    if (risky) {
      // Field positions as the vision step would place them: the opponent stands on the ball.
      const Salt::Vector3f ball(x + distance, y, 0.0f);
      rig.world.setBallPosition(ball);
      for (Player& p : rig.world.getCurrentFrame().getSeenOppPlayers()) p.setPosition(ball);
    }
  }

  // Lying on the back long enough for the fall check to count it.
  void fall() {
    char buf[96];
    rig.simTime += behaviourtest::BehaviourRig::kCycle;
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(ACC (n torso) (a 0 9.8 0))", rig.simTime);
    rig.parser.parse(buf);
    for (int i = 0; i < 10; ++i) rig.agent.checkIfFall();
  }

  behaviourtest::BehaviourRig rig;
};

// The pair an attacker tree hands the runner; Keep while the earlier stand-ins still run.
enum class Pick { Keep, StandUp, Kick, Search, Turn, Circle, Walk };

inline const char* pickName(Pick p) {
  switch (p) {
    case Pick::Keep: return "keep";
    case Pick::StandUp: return "stand up";
    case Pick::Kick: return "kick";
    case Pick::Search: return "search";
    case Pick::Turn: return "turn";
    case Pick::Circle: return "circle";
    case Pick::Walk: return "walk";
  }
  return "?";
}

// Planner: any attacker tree with the usual behaviour pointers (headTrack, standUp, ...).
template <class Planner>
Pick pickedPair(const behaviourtest::BehaviourRig& rig, const Planner& p,
                const Behaviour* earlierHead, const Behaviour* earlierBody) {
  const Behaviour* head = rig.runner.getHeadBehaviour();
  const Behaviour* body = rig.runner.getBodyBehaviour();
  if (head == earlierHead && body == earlierBody) return Pick::Keep;
  if (head == p.headSearch && body == p.standUp) return Pick::StandUp;
  if (head == p.headTrack && body == p.kickToTarget) return Pick::Kick;
  if (head == p.headSearch && body == p.bodySearch) return Pick::Search;
  if (head == p.headTrack && body == p.alignToTarget) return Pick::Turn;
  if (head == p.lookAhead && body == p.alignToBall) return Pick::Circle;
  if (head == p.headTrack && body == p.moveToBall) return Pick::Walk;
  ADD_FAILURE() << "unexpected pair";
  return Pick::Keep;
}

// An attacker tree on the rig, with stand-ins for what ran before to tell a kept choice from a
// new one.
template <class Planner>
class PlannerRig : public AttackerRig {
 public:
  Planner attacker{&rig.world, &rig.runner, &rig.agent, nullptr, &rig.messenger};
  HeadTrackTarget earlierHead{&rig.world, &rig.agent};
  // Another host's circle: a set aligning flag has a circle running in the slot.
  AlignToBall earlierBody{&rig.world, &rig.agent, rig.world.getBallPolar()};

  // What ran in the body slot before: a set turn flag has the planner's own turn running there.
  Behaviour* earlierBodyFor(bool aligningToTarget) {
    return aligningToTarget ? static_cast<Behaviour*>(attacker.alignToTarget) : &earlierBody;
  }
};

template <class Planner>
Pick picked(const PlannerRig<Planner>& a) {
  return pickedPair(a.rig, a.attacker, &a.earlierHead, &a.earlierBody);
}

}  // namespace attackertest

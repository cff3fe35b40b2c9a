// The one way a planner goes for the ball: kick, search, turn toward the ball, circle it until
// facing the opponent goal, or walk to it. Reads the world model's ball and pose, the self model's
// flags, alignDistance and engineGain and the body slot; writes those flags, the host's two ball
// averages and the behaviour runner's slots. Each host (attacker, goalie, defender, dribbler)
// builds one over its own behaviours and a TreeRow, and calls plan(host) once per cycle it goes
// for the ball.
#pragma once

#include <string>

#include "Variant.h"

class WorldModel;
class AgentModel;
class BehaviourInterface;
class MoveToBall;
class BodySearchTarget;
class KickToTarget;
class StandUpBehaviour;
class AlignToTarget;
class AlignToBall;
class HeadSearchTarget;
class HeadTrackTarget;
class LookAheadBehaviour;

// The host's own behaviour instances and the two averages it keeps; none owned here.
struct AttackerBehaviours {
  MoveToBall* moveToBall;
  BodySearchTarget* bodySearch;
  KickToTarget* kickToTarget;
  StandUpBehaviour* standUp;
  AlignToTarget* alignToTarget;
  AlignToBall* alignToBall;
  HeadSearchTarget* headSearch;
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
  double* ballThetaAverage;     // degrees
  double* ballDistanceAverage;  // metres
};

// Where the hosts' trees differ.
struct TreeRow {
  enum class StandUp { None, ClearBothLatches, ClearTurnLatchOnly };
  StandUp standUp;             // step taken before the kick test after a fall
  float turnBearing;           // degrees: a seen ball wider than this...
  float turnReachAligns;       // ...and nearer than this many align distances starts a turn
  float alignedTurnBearing;    // degrees: wider than this, nearer than A and circling: turn
  bool approachNeedsAligning;  // the approach also waits for aligning to clear
  bool clearsCircleLatch;      // kick, search and walk clear the circling side latch
  bool samplesBall = true;     // each cycle adds a ball sample and refreshes the averages
};

// The variant's attacker turns on the spot only for a wide ball within one align distance.
constexpr TreeRow kRunnerAttackerRow{TreeRow::StandUp::None, 50.0f, kVariant ? 1.0f : 2.0f, 24.0f,
                                     true, true};
constexpr TreeRow kGoalieRow{TreeRow::StandUp::None, 50.0f, 2.0f, 24.0f, true, true};
constexpr TreeRow kDefenderRow{TreeRow::StandUp::ClearBothLatches, 45.0f, 1.0f, 24.0f, true, true};
constexpr TreeRow kDribbleAttackerRow{TreeRow::StandUp::ClearTurnLatchOnly, 45.0f, 1.0f, 23.0f,
                                      false, false};

class AttackerTree {
 public:
  // A host's kick or align test, called on the host handed to plan().
  using Test = bool (*)(void* host);

  AttackerTree(WorldModel* worldModel, AgentModel* agentModel,
               BehaviourInterface* behaviourInterface, const AttackerBehaviours& behaviours,
               const TreeRow& row);
  AttackerTree(const AttackerTree&) = delete;
  AttackerTree& operator=(const AttackerTree&) = delete;

  // One cycle of the tree; the tests are the host's attackerShouldKick/attackerShouldAlign.
  template <class Host>
  void plan(Host* host) {
    plan(static_cast<void*>(host),
         [](void* h) { return static_cast<Host*>(h)->attackerShouldKick(); },
         [](void* h) { return static_cast<Host*>(h)->attackerShouldAlign(); });
  }
  void plan(void* host, Test shouldKick, Test shouldAlign);

  // The attacker's start state: the three flags cleared, the walk-to-ball's success and flags
  // cleared, the kick reset and both side latches cleared.
  void reset();

  // The two opponent posts have bearings of strictly opposite signs from my pose (0 never counts),
  // both within 90 degrees of my heading.
  static bool isGoalMouthAhead(WorldModel* worldModel, AgentModel* agentModel);

  const TreeRow& getRow() const { return row; }

 private:
  // The branch taken, for the debug monitor only.
  void label(const std::string& text);
  void clearTurnLatch();
  void clearCircleLatch();

  WorldModel* worldModel;
  AgentModel* agentModel;
  BehaviourInterface* behaviourInterface;
  AttackerBehaviours b;
  TreeRow row;
};

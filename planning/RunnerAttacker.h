// Planner of the attacker role: every cycle runs the attacker tree over its own behaviours
// (kick, search, turn toward the ball, circle it, walk to it). Reads the world and self models;
// writes the self model's aligning, aligning-to-target and ok-to-kick flags and the behaviour
// runner's slots. The role assigner builds it once and calls plan() in the cycles it dispatches
// here, init() when the role is left or taken up (the variant's also ends a supporter turn).
#pragma once

#include "AttackerTree.h"
#include "Planner.h"

class RunnerAttacker : public Planner {
 public:
  RunnerAttacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                 AgentModel* agentModel, TeamStrategy* teamStrategy,
                 AgentCommunication* agentCommunication);
  ~RunnerAttacker() override;

  void plan() override;
  void init() override;

  bool attackerShouldKick();
  bool attackerShouldAlign();

  // Owned behaviours, in declaration order; public so tests can inspect them.
  MoveToBall* moveToBall;
  BodySearchTarget* bodySearch;
  KickToTarget* kickToTarget;
  StandUpBehaviour* standUp;  // never chosen here: the role assigner handles falls
  AlignToTarget* alignToTarget;
  AlignToBall* alignToBall;
  HeadSearchTarget* headSearch;
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
  double ballThetaAverage = 0.0;     // degrees
  double ballDistanceAverage = 0.0;  // metres

  // Kick window: ball within kKickDistance metres and kKickBearing degrees, gait slower than
  // kKickGain; up to kDeepX metres any facing of the opponent goal, beyond it exact facing.
  static constexpr double kKickDistance = 0.3;
  static constexpr double kKickBearing = 15.0;
  static constexpr double kKickGain = 0.035;
  static constexpr double kDeepX = 6.5;
  // Align test: circle only within kAlignReach align distances; near the goal mouth
  // (x > kMouthX, |y| < kMouthY) shoot as is; at or below kLowConfidence trust only the distance.
  static constexpr double kAlignReach = 1.5;
  static constexpr double kRiskyMinX = -4.0;
  static constexpr double kMouthX = 8.5;
  static constexpr double kMouthY = 0.85;
  static constexpr int kLowConfidence = 35;
  static constexpr double kAlignBearing = 35.0;
  static constexpr double kWingY = 4.0;
  // Variant: near the own goal (x < kOwnGoalX, |y| < kOwnGoalY) an opponent at the ball makes
  // the attacker circle it; elsewhere short of kDeepX it walks in.
  static constexpr double kOwnGoalX = -7.0;
  static constexpr double kOwnGoalY = 3.0;

 private:
  // The tree over this planner's behaviours; a few pointers, built on the stack per call.
  AttackerTree makeTree();
};

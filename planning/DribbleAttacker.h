// Dribbling attacker planner: the attacker tree with a stand-up step, a kick into free space in
// mid-field and circling that may continue while the ball is walked to. Reads the world and self
// models; writes the self model's aligning, aligning-to-target and ok-to-kick flags and the
// behaviour runner's slots. init() stays pure: the class is never instantiated in the program.
#pragma once

#include "AttackerTree.h"
#include "Planner.h"

class DribbleAttacker : public Planner {
 public:
  // Kick window: ball within kKickDistance metres and kKickBearing degrees, gait slower than
  // kKickGain; beyond kDeepX exactly facing the goal, short of it facing free space within
  // kFreeY of the centre line.
  static constexpr double kKickDistance = 0.3;
  static constexpr double kKickBearing = 15.0;
  static constexpr double kKickGain = 0.035;
  static constexpr double kDeepX = 5.5;
  static constexpr double kFreeY = 3.0;
  // Align test, metres and degrees: shoot as is in the goal mouth (x > kMouthX, |y| < kMouthY);
  // at or below kLowConfidence trust only the distance.
  static constexpr double kMouthX = 8.5;
  static constexpr double kMouthY = 1.0;
  static constexpr int kLowConfidence = 35;
  static constexpr double kAlignX = 6.5;
  static constexpr double kAlignBearing = 25.0;
  static constexpr double kWingY = 4.0;

  DribbleAttacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                  AgentModel* agentModel, TeamStrategy* teamStrategy,
                  AgentCommunication* agentCommunication);
  ~DribbleAttacker() override;

  void plan() override;

  bool attackerShouldKick();
  bool attackerShouldAlign();

  // Owned behaviours, in declaration order; public so tests can compare the runner's slots.
  MoveToBall* moveToBall;
  BodySearchTarget* bodySearch;
  KickToTarget* kickToTarget;
  StandUpBehaviour* standUp;
  AlignToTarget* alignToTarget;
  AlignToBall* alignToBall;
  HeadSearchTarget* headSearch;
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
  double ballThetaAverage = 0.0;     // degrees
  double ballDistanceAverage = 0.0;  // metres
};

// Planner of the defender role (numbers 2 and 3, partners of each other): holds a guard point
// while the ball is far, lines up between the ball and the own goal centre, approaches along that
// line and steps in on a close ball through the attacker tree. Reads the world and self models;
// writes its homing latch, the dive behaviour's ball history and the behaviour runner's slots.
// The role assigner builds it once and calls plan() in each cycle whose role is DEFENDER.
#pragma once

#include <string>
#include <vector>

#include "Planner.h"
#include "Player.h"
#include "Variant.h"
#include "Vector3f.h"

class RobovizInterface;
class MoveToTarget;
class MoveToBall;
class GoalieTurnToTarget;
class GoalieBodySearchTarget;
class StopBehaviour;
class DynamicStopBehaviour;
class ShootToTarget;
class KickToTarget;
class StandUpBehaviour;
class AlignToTarget;
class SupporterTurnToTarget;
class AlignToBall;
class GoalieMoveToTarget;
class GoalieAlignToTarget;
class HeadSearchTarget;
class HeadSearchBallGoal;
class HeadTrackTarget;
class LookAheadBehaviour;
class LookDownBehaviour;
class DiveBehaviour;
class GoalieHeadTrackTarget;
class SideWalkBehaviour;
class DiagonalWalkBehaviour;
class BodySearchTarget;
class TurnToTarget;
class AttackerTree;

class Defender : public Planner {
 public:
  // Guard points (field metres, y 0) of numbers 2 and 3; any other number takes number 2's.
  static constexpr float kGuardTwoX = -8.6f;
  static constexpr float kGuardThreeX = -7.5f;
  static constexpr double kGoalCentreX = -10.5;
  static constexpr double kFarBallX = -1.0;     // metres: a ball beyond it is far
  static constexpr float kNearGuard = 1.5f;     // metres from the guard point
  static constexpr double kHomeFromX = -8.0;    // metres: beyond it the way home is walked
  static constexpr double kGuardBand = 0.1;     // metres either side of the guard x
  static constexpr double kLineUpMinX = -9.35;  // metres
  // metres of ball distance, inclusive; the variant has no lower bound
  static constexpr double kApproachMin = 0.4;
  static constexpr double kApproachMax = 2.0;   // metres, exclusive
  static constexpr float kApproachBack = 2.0f;  // metres ahead of the ball: the band's back...
  static constexpr float kApproachFront = 4.0f; // ...and front
  static constexpr float kFieldLength = 21.0f;  // hold point: x = (bx - 21) / 3 or / 2
  static constexpr float kHoldTwoDivisor = 3.0f;
  static constexpr float kHoldThreeDivisor = 2.0f;
  static constexpr float kHoldYDivisor = 3.0f;
  static constexpr float kHoldMinX = -10.0f;    // a hold point behind it...
  static constexpr float kHoldBackX = -9.0f;    // ...moves to this x
  static constexpr float kHoldFar = 3.0f;       // metres from the hold point
  static constexpr double kHoldFarBall = 5.0;   // metres of ball distance
  static constexpr float kHoldNear = 0.5f;      // metres from the hold point
  static constexpr double kHoldNearBall = 4.0;  // metres of ball distance
  static constexpr double kHoldDeepX = -9.0;    // metres
  static constexpr float kHoldBand = 0.1f;      // metres in front of the hold x
  static constexpr double kAlignedY = 0.1;      // metres off the line
  // Stepping in: ball distances (metres) and bearings (degrees).
  static constexpr double kStepInDistance = 0.4;
  static constexpr double kStepInAhead = 0.5;
  static constexpr double kStepInBearing = 10.0;
  static constexpr double kTurnDistance = 0.7;
  static constexpr double kTurnBearing = 20.0;
  static constexpr double kFullGain = 0.0775;  // the gait's top gain
  static constexpr double kWalkingGain = 0.7;  // of the top gain
  static constexpr double kWalkBearing = 20.0;
  // Homing: post bearing (degrees) and the arrival boxes (metres) with full confidence.
  static constexpr double kPostBearing = 15.0;
  static constexpr double kArrivedTwoX = -9.1;
  static constexpr double kArrivedThreeX = -7.5;
  static constexpr double kArrivedY = 5.0;
  static constexpr int kFullConfidence = 100;
  static constexpr double kSafeY = 2.5;
  static constexpr double kSafeBack = -6.6;
  static constexpr double kSafeFront = -6.2;
  static constexpr double kNoBallBearing = -100.0;  // degrees: no ball reading
  // Kick test.
  static constexpr double kKickDistance = 0.3;
  static constexpr double kKickBearing = 15.0;
  static constexpr double kKickGain = 0.035;
  // Align test.
  static constexpr double kRiskyX = 1.0;
  static constexpr double kRiskyY = 5.0;
  static constexpr float kStraightLow = 10.0f;    // degrees: headings within (0, 10)...
  static constexpr float kStraightHigh = 350.0f;  // ...or (350, 360) with full confidence
  static constexpr double kMouthX = 8.5;
  static constexpr double kMouthY = 1.0;
  static constexpr int kAlignConfidence = 80;
  static constexpr double kDeepX = 6.5;
  static constexpr double kAlignBearing = 35.0;
  static constexpr double kWingY = 4.0;

  Defender(WorldModel* worldModel, BehaviourInterface* behaviourInterface, AgentModel* agentModel,
           TeamStrategy* teamStrategy, AgentCommunication* agentCommunication);
  ~Defender() override;

  void plan() override;
  void init() override;

  bool isBallAlign();
  // y (field metres) at x of the line through history entries 19 and 0; -1000 when both share
  // one x.
  double predictedShootY(double x);
  void sideWalkPredict();
  void goToInitialPos();
  void goFlag(std::string flag);
  std::string getTargetFlag();
  bool isSafeZone();

  // The copy of the attacker tree for stepping in, and its two tests.
  void runnerAttacker();
  bool attackerShouldKick();
  bool attackerShouldAlign();
  // The shot test over the smoothed ball; not called at present.
  bool shouldHurl();

  // Label of the last branch drawn (a debug annotation, not a state).
  const char* getLabel() const { return label; }

  // Owned behaviours in declaration order; public so tests can compare the runner's slots.
  MoveToTarget* moveToTarget;
  MoveToBall* moveToBall;
  GoalieTurnToTarget* goalieTurnToTarget;
  GoalieBodySearchTarget* goalieBodySearchTarget;
  StopBehaviour* stopBehaviour;
  DynamicStopBehaviour* dynamicStopBehaviour;
  ShootToTarget* shootToTarget;
  KickToTarget* kickToTarget;
  StandUpBehaviour* standUpBehaviour;
  AlignToTarget* alignToTarget;
  SupporterTurnToTarget* supporterTurnToTarget;
  AlignToBall* alignToBall;
  GoalieMoveToTarget* goalieMoveToTarget;
  GoalieAlignToTarget* goalieAlignToTarget;
  HeadSearchTarget* headSearchTarget;
  HeadSearchBallGoal* headSearchBallGoal;
  HeadTrackTarget* headTrackTarget;
  LookAheadBehaviour* lookAheadBehaviour;
  LookDownBehaviour* lookDownBehaviour;
  DiveBehaviour* diveBehaviour;
  GoalieHeadTrackTarget* goalieHeadTrackTarget;
  SideWalkBehaviour* sideWalkBehaviour;
  DiagonalWalkBehaviour* diagonalWalkBehaviour;
  BodySearchTarget* bodySearchTarget;
  TurnToTarget* turnToTarget;

  RobovizInterface* ri;  // the world model's; not owned
  bool nearestToBall = false;        // rebuilt by every plan() before it is read
  double ballDistanceAverage = 0.0;  // metres, written by the attacker tree
  double ballThetaAverage = 0.0;     // degrees, written with it
  std::vector<Player> seenTeammates;  // this frame's team-mates; storage kept across cycles
  bool goingHome = false;            // the walk home is under way; public for tests
  Salt::Vector3f walkHomePointTwo;    // field metres
  Salt::Vector3f walkHomePointThree;  // field metres

 private:
  // Number 3's points, or number 2's for every other number.
  bool isNumberThree() const;
  double computeLineY() const;
  AttackerTree makeTree();
  void annotate(const char* text, float raise);

  const char* label = "";
};

// Planner of the goalkeeper (number 1): keeps it on its goal line in line with the ball, records
// the ball's path and dives at a shot on target, stays down, gets up, walks home when it has left
// its goal, searches a lost ball and takes its own goal kick through the attacker tree. Reads the
// world and self models; writes its own latches, the dive behaviour's ball history and the
// behaviour runner's slots. The role assigner builds it once and calls plan() every cycle the
// goalie role is active, init() when it hands the goalie to the attacker planner.
#pragma once

#include <string>

#include "GoalieDiveLimits.h"
#include "Planner.h"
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
class DiveStayBehaviour;
class SupporterTurnToTarget;
class AttackerTree;

class GoaliePlanner : public Planner, public GoalieDiveLimits {
 public:
  // Goal-line band of the walk onto the line, field x in metres: off the post on the left
  // (y > kBandPostY behind kBandPostX) the band sits in front of the goal.
  static constexpr double kBandPostY = 1.1;
  static constexpr double kBandPostX = -10.0;
  static constexpr double kPostBandBackX = -9.0;
  static constexpr double kPostBandFrontX = -9.5;
  static constexpr double kLineBandX = -10.1;
  // The ball at a flank of the goal area: |by| > kFlankY with bx < kBoxX (metres).
  static constexpr double kFlankY = 2.0;
  static constexpr double kBoxX = -8.7;
  static constexpr double kWideFlankY = 3.0;  // preparation step: such a ball keeps goalLineMove
  // Leaving the line: beyond kOutX or |y| > kOutY the walk onto the line is no longer under way.
  static constexpr double kOutX = -8.0;
  static constexpr double kOutY = 1.6;
  // Go-home rule, metres: never beyond kHomeMaxX; from kOutX forward or |y| from kHomeY.
  static constexpr double kHomeMaxX = -2.0;
  static constexpr double kHomeY = 3.0;
  static constexpr float kStayDown = 1.0f;         // seconds from the dive's start
  static constexpr double kDiveReach = 4.0;        // metres: a dive only for a nearer ball
  static constexpr float kSearchWindow = 0.8f;     // seconds of game time
  static constexpr double kLineMaxX = -8.9;        // the walk onto the line starts behind it
  static constexpr double kLineYLimit = 1.1;       // metres: beyond it the line target is...
  static constexpr double kLineYClamp = 0.7;       // ...pulled to this
  static constexpr double kNearPostY = 0.65;       // align target y with the ball at a flank
  static constexpr double kTurnBearing = 20.0;     // degrees: in line, turn to a wider ball
  static constexpr double kStop1Bearing = 15.0;    // degrees
  static constexpr double kStop1MyY = 0.5;         // metres
  static constexpr int kLowConfidence = 50;        // below it the head searches
  // Clear-ball turn, metres.
  static constexpr double kClearY = 2.5;
  static constexpr double kClearBehindY = 1.6;
  static constexpr double kClearDistance = 1.5;
  // goToInitialPos: the post must be within this bearing to walk home (degrees).
  static constexpr double kPostBearing = 20.0;
  // goFlag: arrived at home, metres, with full confidence.
  static constexpr double kArrivedX = -8.7;
  static constexpr double kArrivedY = 2.0;
  static constexpr int kFullConfidence = 100;
  static constexpr double kGoalKickBearing = 25.0;  // degrees: turn to the ball first
  // Zones, field metres.
  static constexpr double kSideWalkBack = -10.15;
  static constexpr double kSideWalkFront = -9.95;
  static constexpr double kSafeBack = -10.25;
  static constexpr double kSafeFront = -10.2;
  static constexpr double kSafeY = 0.2;
  static constexpr double kAlignedY = 0.1;
  static constexpr double kRiskyLineX = -10.35;
  static constexpr double kBallSafeX = -3.0;
  static constexpr int kMinSeenFlags = 2;
  static constexpr float kUnseenFlagBearing = -500.0f;

  // Kick test, as the attacker's.
  static constexpr double kKickDistance = 0.3;
  static constexpr double kKickBearing = 15.0;
  static constexpr double kKickGain = 0.035;
  static constexpr double kDeepX = 6.5;
  // Align test.
  static constexpr double kAlignReach = 1.5;
  static constexpr double kRiskyOwnX = -7.0;
  static constexpr double kRiskyMidX = -4.0;
  static constexpr double kMouthX = 8.5;
  static constexpr double kMouthY = 1.0;
  static constexpr int kAlignConfidence = 80;
  static constexpr float kStraightLow = 10.0f;    // degrees: headings within (0, 10)...
  static constexpr float kStraightHigh = 350.0f;  // ...or (350, 360) with full confidence
  static constexpr double kAlignBearing = 35.0;
  static constexpr double kWingY = 4.0;

  GoaliePlanner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                AgentModel* agentModel, TeamStrategy* teamStrategy,
                AgentCommunication* agentCommunication);
  ~GoaliePlanner() override;

  void plan() override;
  void init() override;

  // Positioning queries.
  bool sideWalkZone();
  bool isSafeZone(double y);
  bool isBallAlign();
  bool shouldAlign();
  bool goalKickCondition();

  // Actions.
  void goToInitialPos();
  void goFlag(std::string flag);
  std::string getTargetFlag();
  void goalKick();

  // Ball history and dive decision.
  void divePredict();
  void clearBallEstimate();
  // y (field metres) where the path through history entries 19 and 0 reaches x; -1000 when both
  // entries share one x (no path).
  double predictedShootY(double x);
  bool isReadyToDive();
  bool isShootedBallHitPlayer();
  bool isBallStopping();
  bool isBallGettingAway();

  // Not called at present.
  void findBall();
  bool checkSeenFlagNumber();
  bool isBallReallySafe();
  bool isBallBehindGoalie();
  void setIsFrontOfPost(bool value) { frontOfPost = value; }
  bool isIsFrontOfPost() const { return frontOfPost; }

  // The older attacker tree and the shot test over the same behaviours; not called at present.
  void attacker();
  bool shouldHurl();

  // The goal kick's copy of the attacker tree and its two tests.
  void runnerAttacker();
  bool attackerShouldKick();
  bool attackerShouldAlign();

  // Label of the branch the last plan() took (a debug annotation, not a state).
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
  DiveStayBehaviour* diveStayBehaviour;
  SupporterTurnToTarget* supporterTurnToTarget;

  RobovizInterface* ri;  // the world model's; not owned
  Salt::Vector3f home;   // field metres, in front of the own goal
  float diveStartTime = 0.0f;  // seconds, simulation time
  // Latches; public so tests can set up a branch and read them back.
  bool diving = false;
  bool goingHome = false;
  bool goalLineMove = false;
  double ballDistanceAverage = 0.0;  // metres, written by the goal kick's attacker tree
  double ballThetaAverage = 0.0;     // degrees, written with it
  bool goalKickApproach = false;

 private:
  bool isFallenOrGettingUp(bool fallen) const;
  // y at my x of the line from the own goal centre through the ball, metres.
  double computeLineY() const;
  AttackerTree makeTree();
  // The cycle's debug picture; the drawing calls have no effect.
  void draw(const Salt::Vector3f& me);

  bool frontOfPost = false;
  float lastSampleTime = 0.0f;  // seconds, simulation time of the newest history sample
  // Seconds, simulation time of the last placement seen or the last cycle down: the settle time
  // runs from it.
  float placedTime = -1.0e6f;
  float lastSightingDistance = -1.0f;  // metres, seen at lastSampleTime; below 0: none yet
  double lineY = 0.0;          // metres, this cycle's
  const char* label = "";
};

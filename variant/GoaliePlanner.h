// The variant program's goalkeeper planner (number 1): keeps it on its goal line in line with the
// ball through latched side-steps and turns, records the ball's path and dives at a shot on
// target, stays down, gets up and walks home whenever it has left its goal; it never kicks (the
// role assigner runs the attacker planner for it, steered by the attacker latch). Reads the world
// and self models; writes its latches, the dive behaviour's ball history and the runner's slots.
// The role assigner builds it once, calls plan() every goalie cycle and init() on a hand-over.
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

class GoaliePlanner : public Planner, public GoalieDiveLimits {
 public:
  // Goal-line band of the walk onto the line, field x in metres: off the post on the left
  // (y > kBandPostY behind kBandPostX) the band sits in front of the goal.
  static constexpr double kBandPostY = 1.1;
  static constexpr double kBandPostX = -10.0;
  static constexpr double kPostBandBackX = -9.0;
  static constexpr double kPostBandFrontX = -9.5;
  static constexpr double kLineBandX = -10.05;
  // The ball at a flank of the goal area: |by| > kFlankY with bx < kBoxX (metres).
  static constexpr double kFlankY = 2.0;  // Stop1's flank
  static constexpr double kBoxX = -8.7;
  // The ball at a flank of the goal mouth (isBallAtFlank): |by| > kMouthFlankY with bx < kFlankX.
  static constexpr double kMouthFlankY = 1.5;
  static constexpr double kFlankX = -8.5;
  // Align targets with the ball wide (|by| > kWideY, bx < kBoxX): beside the post, metres.
  static constexpr double kWideY = 1.1;
  static constexpr double kAlignPostY = 0.55;   // branch G
  static constexpr double kLatchPostY = 0.5;    // align22
  static constexpr double kLatchGuardY = 0.5;   // align22 turns to a flank ball beyond this y
  static constexpr double kLineOffY = 0.35;     // branch G: off the line by more than this
  static constexpr double kLineOnY = 0.1;       // align22 ends within this of the line
  static constexpr double kBallAlignLimit = 0.6;  // isBallAlign: lineY limited to +-this
  static constexpr double kBallAlignY = 0.2;
  static constexpr double kTurnDoneBearing = 5.0;   // degrees: branch T ends its turn
  static constexpr double kTurnKeepBearing = 10.0;  // degrees: branch T runs while within
  static constexpr double kFlankStopBearing = 8.0;  // degrees: branch K stops facing the ball
  static constexpr double kWideFlankY = 3.0;  // preparation step: such a ball keeps goalLineMove
  // Leaving the line: beyond kOutX or |y| > kOutY the walk onto the line is no longer under way.
  static constexpr double kOutX = -8.0;
  static constexpr double kOutY = 1.6;
  // The old go-home rule (the right-side head rule), metres: never beyond kHomeMaxX; from kOutX
  // forward or |y| from kHomeY.
  static constexpr double kHomeMaxX = -2.0;
  static constexpr double kHomeY = 3.0;
  // The go-home rule of branch B, metres: beyond kInitPosX or |y| beyond kHomeY.
  static constexpr double kInitPosX = -7.5;
  static constexpr float kStayDown = 2.0f;         // seconds from the dive's start
  static constexpr double kDiveReach = 4.0;        // metres: a dive only for a nearer ball
  static constexpr double kLineYLimit = 1.1;       // metres: beyond it the line target is...
  static constexpr double kLineYClamp = 0.7;       // ...pulled to this
  static constexpr double kTurnBearing = 20.0;     // degrees: in line, turn to a wider ball
  static constexpr double kStop1Bearing = 15.0;    // degrees
  static constexpr double kStop1MyY = 0.5;         // metres
  // Clear-ball turn, metres, seconds and degrees.
  static constexpr double kClearY = 2.5;
  static constexpr double kClearDistance = 2.0;
  static constexpr float kClearRecent = 1.0f;
  static constexpr double kClearNear = 0.3;
  static constexpr double kGoalKickTurnBearing = 15.0;
  // goFlag: arrived at home, metres (no confidence test).
  static constexpr double kArrivedX = -8.7;
  static constexpr double kArrivedY = 2.0;
  // Zones, field metres.
  static constexpr double kSideWalkBack = -10.15;
  static constexpr double kSideWalkFront = -10.0;
  static constexpr double kSafeBack = -10.25;
  static constexpr double kSafeFront = -10.2;
  static constexpr double kSafeY = 0.2;
  static constexpr double kRiskyLineX = -10.35;
  static constexpr double kBallSafeX = -3.0;
  static constexpr int kMinSeenFlags = 2;
  static constexpr float kUnseenFlagBearing = -500.0f;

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
  bool shouldAlign();  // not called by plan()
  bool isBallAtFlank();

  // The attacker latch: the role assigner keeps the goalie in the attacker planner while set.
  void setAttacker(bool value) { attackerLatch = value; }
  bool isAttacker() const { return attackerLatch; }

  // Actions.
  void goToInitialPos();
  void goFlag(std::string flag);
  std::string getTargetFlag();

  // Ball history and dive decision.
  void divePredict();
  void clearBallEstimate();
  // y (field metres) where the path through entry 19 with the slope from entry 29 to 0 reaches
  // x; -1000 when entries 0 and 29 share one x (no path).
  double predictedShootY(double x);
  bool isReadyToDive();
  bool isShootedBallHitPlayer();
  bool isBallStopping();
  bool isBallGettingAway();

  // Not called at present.
  bool checkSeenFlagNumber();
  bool isBallReallySafe();
  bool isBallBehindGoalie();
  void setIsFrontOfPost(bool value) { frontOfPost = value; }
  bool isIsFrontOfPost() const { return frontOfPost; }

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
  bool alignLatch = false;    // the side-step onto the line holds until in line (align22)
  bool initPosLatch = false;  // the walk home holds until arrival
  bool goingHome = false;
  bool goalLineMove = false;

 private:
  bool isFallenOrGettingUp(bool fallen) const;
  // y at my x of the line from the own goal centre through the ball, metres.
  double computeLineY() const;
  // Branch align22: the latched side-step onto the line.
  void alignOnLine(double myX, double myY, double bx, double by);
  // Branches K and H: turn toward the ball on the spot.
  void turnToBall();
  // The cycle's debug picture; the drawing calls have no effect.
  void draw(const Salt::Vector3f& me);

  bool frontOfPost = false;
  float lastSampleTime = 0.0f;  // seconds, simulation time of the newest history sample
  // Seconds, simulation time of the last placement seen or the last cycle down: the settle time
  // runs from it.
  float placedTime = -1.0e6f;
  float lastSightingDistance = -1.0f;  // metres, seen at lastSampleTime; below 0: none yet

 public:
  bool turnLatch = false;  // a turn or ball search since the last go-home (right-side head rule)

 private:
  double lineY = 0.0;  // metres, this cycle's
  const char* label = "";
  bool attackerLatch = false;
};

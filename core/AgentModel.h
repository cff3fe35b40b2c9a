// The agent's model of itself and the blackboard between layers: fall detection from the
// accelerometer (sensing step, once per cycle), the motion hand-shake flags (motions and the
// dispatcher), role and role cost (formation, role assigner), the walking-speed controller, the
// heading (localisation) and plain flags that behaviours, planners and motions leave for each
// other; plus the tactical predicates over the world model's current frame. One instance.
#pragma once

#include <vector>

#include "Common.h"
#include "Player.h"
#include "Vector3f.h"

class WorldModel;

class AgentModel {
 public:
  // Speed-controller steps per update, in the gait engine's speed units.
  static constexpr double kSpeedIncrease = 0.01;
  static constexpr double kSpeedDecrease = -0.005;
  // Placed time before any placement: earlier than every simulation time, s.
  static constexpr float kNeverPlaced = -1.0e9f;

  AgentModel(WorldModel* worldModel, int myNum);
  AgentModel(const AgentModel&) = delete;
  AgentModel& operator=(const AgentModel&) = delete;

  // Written by the gait engine, read by behaviours and planners: current gain and the
  // kick-and-align distance (metres). kickLatch is held by the arrow kick and the kick behaviour.
  double engineGain = 0.0;
  double alignDistance = 0.6;
  bool kickLatch = false;

  // Fall detection.
  void checkIfFall();
  // More than 9 pieces of evidence since the last reset; caps the counter at 10 when true.
  bool getFalls();
  void resetFallCount() { fallCount = 0; }
  // false also clears the four direction flags.
  void setFalls(bool b);
  // Fall evidence of this cycle (also set by the goalie dives when they end).
  bool hasFallEvidence() const { return falls; }
  bool getFallsLeft() const { return fallsLeft; }
  bool getFallsRight() const { return fallsRight; }
  bool getFallsBack() const { return fallsBack; }
  bool getFallsFront() const { return fallsFront; }
  void setFallsLeft(bool b) { fallsLeft = b; }
  void setFallsRight(bool b) { fallsRight = b; }
  void setFallsBack(bool b) { fallsBack = b; }
  void setFallsFront(bool b) { fallsFront = b; }
  // Body acceleration z below 2 m/s^2.
  bool isNotStanding() const;
  void setTotalGyro(const Salt::Vector3f& g) { totalGyro = g; }
  Salt::Vector3f getTotalGyro() const { return totalGyro; }

  // Motion hand-shake.
  bool getBodyActionStarted() const { return bodyActionStarted; }
  void setBodyActionStarted(bool b) { bodyActionStarted = b; }
  bool getBodyActionFinished() const { return bodyActionFinished; }
  void setBodyActionFinished(bool b) { bodyActionFinished = b; }
  void setHeadActionStarted(bool b) { headActionStarted = b; }
  bool getHeadActionFinished() const { return headActionFinished; }
  void setHeadActionFinished(bool b) { headActionFinished = b; }

  // Role and identity; getMyNum is the command-line number.
  void setRole(const Role& r) { role = r; }
  Role getRole() const { return role; }
  void setPreviousRole(Role r) { previousRole = r; }
  Role getPreviousRole() const { return previousRole; }
  int getMyNum() const { return myNum; }

  // Global heading in degrees, shared by every instance.
  void setMyDirection(float direction) { myDirection = direction; }
  float getMyDirection() const { return myDirection; }

  // Walking-speed controller.
  void setSpeedController(double target);
  void updateSpeed();
  double getCurrentSpeed() const { return currentSpeed; }
  void setCurrentSpeed(double s) { currentSpeed = s; }

  ActionType getLastActionType() const { return lastActionType; }
  void setLastActionType(const ActionType& type) { lastActionType = type; }

  bool isOkToKick() const { return okToKick; }
  void setOkToKick(bool b) { okToKick = b; }
  bool isAligning() const { return aligning; }
  void setAligning(bool b) { aligning = b; }
  bool isAligningToTarget() const { return aligningToTarget; }
  void setAligningToTarget(bool b) { aligningToTarget = b; }
  bool isGoalieInitialPos() const { return goalieInitialPos; }
  void setGoalieInitialPos(bool b) { goalieInitialPos = b; }
  bool getGoalKickFlag() const { return goalKickFlag; }
  void setGoalKickFlag(bool b) { goalKickFlag = b; }
  bool getmoveToBallKick() const { return moveToBallKick; }
  void setmoveToBallKick(bool b) { moveToBallKick = b; }
  // Simulation time (s) of the last placement: a beam the dispatcher sent. A keyframe run
  // latched at or before it belongs to the old pose and is over.
  float getPlacedTime() const { return placedTime; }
  void setPlacedTime(float seconds) { placedTime = seconds; }
  bool isAgentBeam() const { return agentBeam; }
  void setAgentBeam(bool b) { agentBeam = b; }
  bool isStandUpSucceed() const { return standUpSucceed; }
  void setStandUpSucceed(bool b) { standUpSucceed = b; }
  bool isActionSucceed() const { return actionSucceed; }
  void setActionSucceed(bool b) { actionSucceed = b; }
  float getMyRoleCost() const { return myRoleCost; }
  void setMyRoleCost(float c) { myRoleCost = c; }
  void setInBeamArea(bool b) { inBeamArea = b; }
  bool isOnTheFloor() const { return onTheFloor; }
  void setOnTheFloor(bool b) { onTheFloor = b; }
  bool isSupporterTurning() const { return supporterTurning; }
  void setSupporterTurning(bool b) { supporterTurning = b; }

  // Tactical predicates over the current frame (field metres, seen bearings in degrees).
  bool isGoalieBehaveZone() const;
  bool isGoalieFrame() const;
  bool isBallonGoalieFrame() const;
  bool isBallInDangerZone() const;
  bool isBallBehindAgent() const;
  bool isBallStopping() const;
  bool isBallAlone() const;
  bool isBallWithOurPlayer() const;
  bool isAlignRisky() const;
  bool isFacingFreeSpace() const;
  bool isFacingGoal() const;
  bool isOppBetweenBallAndMe() const;
  bool isOurBetweenBallAndMe() const;
  bool isPlayerBetweenBallAndMe() const;
  // A seen team-mate (else an opponent) nearer than the ball and within 0.35 m of the agent,
  // with no bearing test; false while the ball is unseen.
  bool isPlayerBetweenBallAndMeForAvoidance() const;
  // The play mode is the own side's goal kick.
  bool goalKickCondition() const;
  // Within 1 m of the ball while two other players, one a team-mate, are too; stores findings.
  // The variant: a seen team-mate within 0.4 m of the ball and the agent within 1.3 m.
  bool isInBeamArea();

 private:
  void decreaseWalkingSpeed() { speedStep = kSpeedDecrease; }
  void increaseWalkingSpeed() { speedStep = kSpeedIncrease; }
  void steadyWalkingSpeed() { speedStep = 0.0; }
  // One piece of fall evidence in the given direction.
  void addFallEvidence(bool& direction);
  bool isMe(const Player& player) const;
  bool isInTheWay(const Player& player) const;
  bool anyInTheWay(const std::vector<Player>& players, bool skipMe) const;
  int countNearBall(const std::vector<Player>& players, float radius, bool skipMe) const;

  Salt::Vector3f totalGyro;
  Salt::Vector3f gyro;
  WorldModel* worldModel;
  Role role = SUPPORTER;
  Role previousRole = SUPPORTER;
  int myNum;
  double currentSpeed = 0.0;  // walking speed, 0 to maxSpeed
  double speedStep = 0.0;
  ActionType lastActionType = WAIT;
  int fallCount = 0;
  bool falls = false;
  bool fallsLeft = false;
  bool fallsRight = false;
  bool fallsBack = false;
  bool fallsFront = false;
  bool bodyActionStarted = false;
  bool bodyActionFinished = true;
  bool headActionStarted = false;
  bool headActionFinished = false;
  bool standUpSucceed = false;
  double maxSpeed = 1.0;
  bool maxSpeedSet = false;
  bool okToKick = false;
  bool aligning = false;
  bool aligningToTarget = false;
  bool goalieInitialPos = true;
  bool goalKickFlag = false;
  bool moveToBallKick = false;
  bool actionSucceed = false;
  bool agentBeam = false;
  float placedTime = kNeverPlaced;  // s, simulation time
  float myRoleCost = 0.0f;
  bool inBeamArea = false;
  bool teammateNearBall = false;
  int nearBallCount = 0;
  bool onTheFloor = false;
  bool supporterTurning = false;

  static float myDirection;  // degrees
};

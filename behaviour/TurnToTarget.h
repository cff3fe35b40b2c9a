// Turns on the spot toward the target bearing (targetTheta, degrees, positive to the left) until
// it is within 10 degrees. The side is chosen in the first cycle of a turn and kept until the
// turn ends: on success, on init(), or when behave() has not run for kAbandonedAfter. Writes
// the self model's aligning-to-target flag (set while turning, cleared on success). Planners
// call behave() once per cycle through the behaviour runner.
#pragma once

#include "Behaviour.h"

class RotateOutwards;
class RotateInwards;
class TurnInwards;
class TurnOutwards;
class TurnAroundBall;
class DiagonalWalkBack;
class DynamicStop;
class WalkSide;
class WalkBack;

class TurnToTarget : public Behaviour {
 public:
  static constexpr float kDoneBearing = 10.0f;  // degrees, exclusive
  // setTurnAction without a side: right below this bearing (degrees), else left.
  static constexpr float kDefaultSideBearing = 5.0f;
  static constexpr float kAuxValue = 130.0f;
  // Seconds (simulation time) between two behave() calls beyond which the turn counts as
  // abandoned: more than two missed 20 ms cycles.
  static constexpr float kAbandonedAfter = 0.07f;

  TurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  TurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~TurnToTarget() override;

  Action* behave() override;
  // Makes bodyAction the gait of turnCase (1 to 10) and gives it its side.
  void setTurnAction();

  int getTurnCase() const { return turnCase; }
  void setTurnCase(int value) { turnCase = value; }
  Side getRotationSide() const { return rotationSide; }
  void setRotationSide(Side value) { rotationSide = value; }
  bool isSideChosen() const { return sideChosen; }

 protected:
  // The table of setTurnAction without its last step (no side read back from the motion).
  void selectTurnAction();

  bool sideChosen = false;
  RotateOutwards* rotateOutwards;      // owned
  RotateInwards* rotateInwards;        // owned
  TurnInwards* turnInwards;            // owned
  TurnOutwards* turnOutwards;          // owned
  TurnAroundBall* turnAroundBall;      // owned
  DiagonalWalkBack* diagonalWalkBack;  // owned
  DynamicStop* dynamicStop;            // owned
  WalkSide* walkSide;                  // owned
  WalkBack* walkBack;                  // owned
  int turnCase = 0;
  Side rotationSide = SIDE_NONE;  // side of the running turn
  float lastTurnTime = 0.0f;      // seconds, simulation time of the last behave()
};

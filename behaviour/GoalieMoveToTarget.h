// Brings the goalie onto its goal line and then sideways to the target's y (targetPosition,
// field metres): first rotates to face the field (heading within 10 degrees of 0), then walks
// diagonally into the band between backX and frontX along x (at least kMinBand wide about its
// middle, either end first), then side-steps along the line (drifting up to kDriftBehind behind
// the band without walking forward again)
// until within 0.1 m of the target's y (stop posture, success). Feeds the ball samples each
// cycle; writes the self model's goalie-initial-position flag. The goalie and defender
// planners set backX and frontX before the first behave() and call it once per cycle.
#pragma once

#include "Behaviour.h"

class WalkSide;
class DiagonalWalkForward;
class DiagonalWalkBack;
class RotateOutwards;

class GoalieMoveToTarget : public Behaviour {
 public:
  static constexpr double kFacingBand = 10.0;  // degrees of heading from the field direction
  static constexpr double kArrived = 0.1;      // metres of y difference, exclusive
  static constexpr double kMinBand = 0.1;      // metres along x: the narrowest band walked into
  static constexpr double kDriftBehind = 0.2;  // metres behind the band the side step may drift

  GoalieMoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  GoalieMoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~GoalieMoveToTarget() override;

  Action* behave() override;

  void setSideWalkFlag(bool value) { sideWalkFlag = value; }
  bool getSideWalkFlag() const { return sideWalkFlag; }
  void setBackX(double x) { backX = x; }
  void setFrontX(double x) { frontX = x; }
  bool isRotating() const { return rotating; }
  Salt::Vector3f tar() const { return targetPosition; }

  bool positioning = false;  // the planner sent the goalie onto its line

 protected:
  bool rotating = false;
  WalkSide* walkSide;                        // owned
  DiagonalWalkForward* diagonalWalkForward;  // owned
  DiagonalWalkBack* diagonalWalkBack;        // owned
  RotateOutwards* rotateOutwards;            // owned
  bool sideWalkFlag = false;  // the side-walk phase has begun
  double backX = 0.0;   // field metres: behind it the goalie walks diagonally forward
  double frontX = 0.0;  // field metres: beyond it the goalie walks diagonally back
};

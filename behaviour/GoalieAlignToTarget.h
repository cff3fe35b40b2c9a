// Lines the goalie up: rotates to face the field (starting at 10 degrees of heading, going on
// until within 9), then side-steps to the target's y (targetPosition, field metres) and stops
// within 0.1 m of it with success. Sets the self model's aligning-to-target flag while under way
// and clears it on arrival. The goalie and defender planners call behave() once per cycle.
#pragma once

#include "Behaviour.h"

class RotateOutwards;
class WalkSide;

class GoalieAlignToTarget : public Behaviour {
 public:
  static constexpr double kStartRotation = 10.0;  // degrees of heading
  static constexpr double kEndRotation = 9.0;     // degrees of heading
  static constexpr double kArrived = 0.1;         // metres of y difference, inclusive

  GoalieAlignToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  GoalieAlignToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~GoalieAlignToTarget() override;

  Action* behave() override;
  bool isRotating() const { return rotating; }

 private:
  RotateOutwards* rotateOutwards;  // owned
  WalkSide* walkSide;              // owned
  bool rotating = false;
};

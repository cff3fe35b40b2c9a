// Walks toward the target with the forward gait, curving by the target bearing. Reads
// targetTheta and targetDistance (set by the planner through setTarget); clears the world
// model's ball samples when a new run starts. Never ends itself: the planner judges arrival.
// Planners call behave() once per cycle through the behaviour runner.
// The variant program's copy: it keeps a walking mode that the role assigner sets and nothing
// reads; the walk always runs NORMALWALK.
#pragma once

#include "Behaviour.h"

class WalkForward;

class MoveToTarget : public Behaviour {
 public:
  // Bearing band (degrees) inside which the previous curve is kept.
  static constexpr float kStraightBand = 6.0f;
  // Shift (degrees) of the bearing before it becomes a curve, and the curve gain per radian.
  static constexpr float kCurveShift = 5.0f;
  static constexpr double kCurveGain = 0.7;
  static constexpr double kStraight = 1.0;  // turn amount of a straight walk
  static constexpr float kAuxValue = 5.0f;

  MoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  MoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~MoveToTarget() override;

  Action* behave() override;

  void setMode(MotionMode m) { mode = m; }

 protected:
  WalkForward* walk;  // owned; MoveToBall steers it too
  MotionMode mode = NORMALWALK;  // stored only
};

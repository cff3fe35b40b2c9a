// Walks to the ball with the steered forward gait, curving harder round a player between the
// agent and the ball (the variant steers on a potential-field detour point instead). Reads the ball's bearing and distance, the self model's engineGain and
// in-the-way predicates; writes its own flags and the walk's settings. Attacker, goalie and
// defender planners choose it; behave() runs once per cycle.
// The one use of planning/ from behaviour/: it owns a PFAvoidance (its own small library).
#pragma once

#include "MoveToTarget.h"

class PFAvoidance;

class MoveToBall : public MoveToTarget {
 public:
  // Outside this band, degrees, the walk steers toward the ball.
  static constexpr float kSteerBearing = 8.0f;
  // Degrees taken off the bearing before it sets the curve.
  static constexpr float kSteerShift = 5.0f;
  static constexpr double kSteerGain = 0.7;
  // Curve round a player in the way, used only while the ball is farther than kDetourDistance
  // (metres).
  static constexpr double kDetourTurn = 2.0;
  static constexpr float kDetourDistance = 0.5f;
  // Inside the band the walk goes straight once the gait runs faster than this gain.
  static constexpr double kStraightGain = 0.05;
  // Variant: beyond this ball distance (metres) a player in the way sends the walk to a detour
  // point, whose bearing is limited to +-kDetourMaxBearing degrees.
  static constexpr float kVariantDetourDistance = 0.8f;
  static constexpr float kDetourMaxBearing = 40.0f;

  MoveToBall(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  MoveToBall(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f target);
  ~MoveToBall() override;

  Action* behave() override;

 private:
  // Variant: targetTheta and targetDistance := the detour point round the players in the way.
  void steerOnDetour();

  PFAvoidance* avoidance;  // owned; the variant's detour, unused by the main walk
};

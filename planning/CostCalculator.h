// Walking-time estimates to a field point: what the role assigner bids for the ball and what
// the supporter compares to choose a gait. Static functions only, no state; read nothing but
// their arguments. Every function takes the agent's position and the target (field frame,
// metres) and its heading (degrees, as AgentModel::getMyDirection) and returns seconds.
#pragma once

#include "Vector3f.h"

class CostCalculator {
 public:
  CostCalculator() = delete;

  // Cap of the forward, rotate-walk and diagonal estimates: the highest role cost, seconds.
  static constexpr float ANSWER = 42.0f;

  // Turning on the spot to face the target.
  static float calculateRotateCost(Salt::Vector3f position, Salt::Vector3f target, float heading);
  // Walking forward while turning; close to the target the turn is charged on the spot.
  static float calculateWalkForwardCost(Salt::Vector3f position, Salt::Vector3f target,
                                        float heading);
  // Turning on the spot first, then walking forward, plus a fixed start-up time.
  static float calculateRotateWalkCost(Salt::Vector3f position, Salt::Vector3f target,
                                       float heading);
  // FLT_MAX unless the target lies more than 110 degrees off the heading.
  static float calculateWalkBackCost(Salt::Vector3f position, Salt::Vector3f target,
                                     float heading);
  // FLT_MAX unless the target lies strictly between 70 and 90 degrees off the heading.
  static float calculateSideWalkCost(Salt::Vector3f position, Salt::Vector3f target,
                                     float heading);
  // Walking diagonally backward, whatever the bearing.
  static float calculateDiagonalBackwardWalkCost(Salt::Vector3f position, Salt::Vector3f target,
                                                 float heading);
};

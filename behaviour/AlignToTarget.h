// Turns on the spot toward the ball (rotating gait) until the ball's bearing is small or the
// ball has moved out of reach. Reads the ball's bearing, the smoothed ball distance of the world
// model's samples and the self model's alignDistance; writes the aligning-to-target flag.
// Attacker, goalie and defender planners choose it; behave() runs once per cycle.
#pragma once

#include "Behaviour.h"

class RotateOutwards;

class AlignToTarget : public Behaviour {
 public:
  // Done once the ball's bearing is inside this, degrees.
  static constexpr float kDoneBearing = 10.0f;
  // Done once the smoothed ball distance exceeds this many align distances.
  static constexpr double kOutOfReachAligns = 2.0;

  AlignToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  AlignToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f target);
  ~AlignToTarget() override;

  Action* behave() override;

  // Latches the turn side for one alignment; planners clear it to have the next one choose.
  bool sideChosen = false;

 private:
  RotateOutwards* rotateOutwards;  // owned
};

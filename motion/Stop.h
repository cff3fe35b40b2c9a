// Stop posture (STOP): drives both arms and legs toward a standing rest pose (every joint to
// 0 rad, the shoulder pitches to -72 degrees) at gain `speed` (clamped to [0.035, 0.07]).
// Reads the clock and joint angles; when it takes over a motion that left the body-action
// started flag set, it ends 0.7 s after its own start and reports finished and succeeded.
// The dispatcher owns one; behaviours own others.
#pragma once

#include "Action.h"

class Stop : public Action {
 public:
  Stop(WorldModel* worldModel, AgentModel* agentModel);

  std::string act() override;
};

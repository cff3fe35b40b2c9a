// Holds the stop posture until the gait engine has run down: success once the self model's
// engineGain is below 0.02 (the motion dispatcher runs a walking gait down in SOFTSTOP before
// the posture takes over, and the gain reads 0 under the posture). Planners call behave() once
// per cycle through the behaviour runner.
#pragma once

#include "Behaviour.h"

class StopBehaviour : public Behaviour {
 public:
  static constexpr double kRunDownGain = 0.02;  // engineGain below which the gait has stopped

  StopBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~StopBehaviour() override;

  Action* behave() override;
};

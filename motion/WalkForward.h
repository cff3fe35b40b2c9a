// Forward walking gait (WALKF): period 0.3711 s, speed gain 0.0783. No side.
// Data only; driven by the gait engine.
#pragma once

#include "Walk.h"

class WalkForward : public Walk {
 public:
  WalkForward(WorldModel* worldModel, AgentModel* agentModel);

  // Also the base of the backward gait, which runs it backwards in time.
  static const GaitTable kTable;
};

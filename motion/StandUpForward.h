// Get-up for a robot lying on its front: eight phases over 3.7 s (the first sends six joints,
// the middle ones sixteen, the last all 20), then an end call that sends all 20 at speed 0 and
// reports standUpSucceed (StandUp.h).
#pragma once

#include <string>

#include "StandUp.h"

class StandUpForward : public StandUp {
 public:
  StandUpForward(WorldModel* worldModel, AgentModel* agentModel);
  ~StandUpForward() override;

  std::string act() override;
};

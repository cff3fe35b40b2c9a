// Get-up for a robot lying on its back: six phases over 3.1 s, every call sending all 20 body
// joints, then an end call that sends them at speed 0 and reports standUpSucceed (StandUp.h).
#pragma once

#include <string>

#include "StandUp.h"

class StandUpBack : public StandUp {
 public:
  StandUpBack(WorldModel* worldModel, AgentModel* agentModel);
  ~StandUpBack() override;

  std::string act() override;
};

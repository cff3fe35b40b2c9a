// Get-up for a robot lying on its side: five phases over 4.2 s sending all 20 body joints,
// mirrored by the side lain on (SIDE_RIGHT, or the left table for any other side), then a
// silent end call that reports standUpSucceed (StandUp.h). Before the clock runs (world time
// not positive) it only resends its held speeds.
#pragma once

#include <string>

#include "StandUp.h"

class StandUpSide : public StandUp {
 public:
  StandUpSide(WorldModel* worldModel, AgentModel* agentModel);
  ~StandUpSide() override;

  std::string act() override;

  // The side lain on; read at the next act().
  void setSide(Side s) { lyingSide = s; }
  Side getSide() const { return lyingSide; }

 private:
  Side lyingSide = SIDE_NONE;
};

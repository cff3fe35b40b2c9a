// A 3.6 s sideways kick: lifts the kicking leg, sweeps it inwards with the hip roll and ankle
// roll at the kick speed, holds and lowers it. Reads and writes as every kick (Kick.h); it
// succeeds when the ball went more than 0.2 m sideways in the sweep's direction.
#pragma once

#include <string>

#include "Kick.h"

class SideKick : public Kick {
 public:
  SideKick(WorldModel* worldModel, AgentModel* agentModel);
  ~SideKick() override;

  std::string act() override;

 private:
  void sweep();
};

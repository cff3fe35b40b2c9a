// The shot of the shoot behaviour: a 3.6 s kick whose swing drives the kicking hip pitch and
// knee at the kick speed until their bounds. Reads and writes as every kick (Kick.h); the shoot
// behaviour sets its side every cycle and the dispatcher calls act() once a cycle.
#pragma once

#include <string>

#include "Kick.h"

class Shoot : public Kick {
 public:
  Shoot(WorldModel* worldModel, AgentModel* agentModel);
  ~Shoot() override;

  std::string act() override;

 private:
  void swing();
};

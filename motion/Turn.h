// Turning action (TURN) without tables: period and speed gain stay 0, so the gait engine holds
// a zero phase for it. Keeps a side and a turn amount of its own that nothing else reads (the
// engine reads the Action's turn amount).
#pragma once

#include "Walk.h"

class Turn : public Walk {
 public:
  Turn(WorldModel* worldModel, AgentModel* agentModel);

  void setTurnAmount(double value) { ownTurnAmount = value; }
  double getTurnAmount() const { return ownTurnAmount; }

 private:
  double ownTurnAmount = 0.0;
};

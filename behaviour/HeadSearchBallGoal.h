// Head behaviour running a fast sinusoidal head sweep (its own SearchBallGoal, aimed at the
// ball, though the sweep does not depend on it). Sets no flag. Chosen by the planners, run by
// the behaviour runner once per cycle.
#pragma once

#include "Behaviour.h"

class SearchBallGoal;

class HeadSearchBallGoal : public Behaviour {
 public:
  HeadSearchBallGoal(WorldModel* worldModel, AgentModel* agentModel);
  ~HeadSearchBallGoal() override;

  Action* behave() override;

 private:
  SearchBallGoal* searchBallGoal;  // owned
};

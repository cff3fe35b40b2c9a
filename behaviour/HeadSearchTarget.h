// Head behaviour that scans for the ball with its own search motion. success holds in the cycle
// after a search run that completed a scan (the motion runs after the behaviours). Chosen by
// the planners with a body search, run by the behaviour runner once per cycle; the attacker
// planners call init() when they leave it, so a later search starts with the closing sweep.
#pragma once

#include "Behaviour.h"

class Search;

class HeadSearchTarget : public Behaviour {
 public:
  HeadSearchTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~HeadSearchTarget() override;

  Action* behave() override;
  // The base init(), then the search counts its first half as done.
  void init();

 private:
  Search* search;  // owned
};

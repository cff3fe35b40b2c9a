// The goalie's dive that stays down: drives 20 body joints for 1.5 s (left) or 1 s (right),
// then the end call marks the robot fallen (AgentModel::setFalls) and the body action
// finished. Reads the world model's clock and joint angles; writes joint speed commands and
// the self model's body-action flags and falls. Latches on the self model's
// body-action-started flag; called once a cycle while the dive-stay behaviour hands it in.
// Shares the dive's joint orders, side, start and end; only its targets differ.
#pragma once

#include <string>

#include "Dive.h"

class DiveStay : public Dive {
 public:
  DiveStay(WorldModel* worldModel, AgentModel* agentModel);
  ~DiveStay() override;

  // Empty, with no effect, unless the side is SIDE_LEFT or SIDE_RIGHT.
  std::string act() override;
};

// The goalie posture: one complete call, no timing; drives 20 body joints toward a fixed pose
// and leaves the self model's body action finished. Reads the world model's joint angles;
// writes joint speed commands and the body-action flags. Offered as a body action; no
// behaviour builds it.
#pragma once

#include <string>

#include "Action.h"

class GoaliePosition : public Action {
 public:
  GoaliePosition(WorldModel* worldModel, AgentModel* agentModel);
  ~GoaliePosition() override;

  std::string act() override;

  // Stored only; act() does not use it.
  void setSide(Side s) { postureSide = s; }
  Side getSide() const { return postureSide; }

 private:
  Side postureSide = SIDE_NONE;
};

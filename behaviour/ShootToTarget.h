// Runs the shot with the foot on the ball's side. Reads the ball's position relative to the
// head; writes the self model's speed controller. Planners choose it; behave() runs once per
// cycle, and Behaviour::isSuccess reports the shot's end through the self model.
#pragma once

#include "Behaviour.h"

class Shoot;

class ShootToTarget : public Behaviour {
 public:
  ShootToTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~ShootToTarget() override;

  Action* behave() override;

 private:
  Shoot* shoot;  // owned
};

// Head pitch hold (LOOKDOWN): centres the yaw as the look-ahead does and moves the pitch at a
// fixed rate toward the band angle +- 0.2 degrees, from either side; inside the band the pitch
// command is 0. Reads the head joint angles; owned by the look-down head behaviour.
#pragma once

#include "Action.h"

class LookDown : public Action {
 public:
  LookDown(WorldModel* worldModel, AgentModel* agentModel);

  std::string act() override;

  // Pitch around which the pitch is left alone, degrees.
  void setAngle(double degrees) { angle = degrees; }
  double getAngle() const { return angle; }

 private:
  double angle = 0.0;
};

// Rotating on the spot, outwards (ROTOUT): period 0.18 s, speed gain 0.14. SIDE_RIGHT negates
// the roll and hip yaw-pitch phases.
#pragma once

#include "Walk.h"

class RotateOutwards : public Walk {
 public:
  RotateOutwards(WorldModel* worldModel, AgentModel* agentModel);

  // Stores the side and installs its phase column.
  void setSide(Side s);
  Side getSide() const { return gaitSide; }

 private:
  Side gaitSide = SIDE_NONE;
};

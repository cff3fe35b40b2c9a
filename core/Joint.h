// One of the agent's own hinge joints (name = effector name such as "he1", angle in radians) or
// one seen body part of another player (name = body part, polar set, angle unused).
#pragma once

#include "SoccerObject.h"

class Joint : public SoccerObject {
 public:
  Joint() : SoccerObject(OBJ_JOINT) {}

  // Radians; UNKNOWN_VALUE when not perceived.
  void setAngle(float a) { angle = a; }
  float getAngle() const { return angle; }

 private:
  float angle = UNKNOWN_VALUE;
};

// Salt::Vector3f: the agent's position/velocity/sensor vector. Positions in metres, velocities in
// metres per second, sensor readings in the sensor's unit. Plain value, default (0, 0, 0).
#pragma once

#include "TVector3.h"

namespace Salt {

// A fixed underlying type: any other value is a valid type, read as polar.
enum vType : int { VT_CARTESIAN = 0, VT_POLAR = 1 };

class Vector3f : public TVector3<float, Vector3f> {
 public:
  Vector3f() = default;
  // VT_CARTESIAN: (a, b, c) = (x, y, z). Any other type: a distance, b theta and c phi in degrees.
  Vector3f(float a, float b, float c, vType type = VT_CARTESIAN) {
    if (type == VT_CARTESIAN) {
      set(a, b, c);
    } else {
      const float theta = gDegToRad<float>(b);
      const float phi = gDegToRad<float>(c);
      set(a * gCos<float>(phi) * gCos<float>(theta), a * gCos<float>(phi) * gSin<float>(theta),
          a * gSin<float>(phi));
    }
  }
};

}  // namespace Salt

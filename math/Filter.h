// First-order low-pass and high-pass filters over a series of vectors or polar coordinates,
// with time step dt and time constant RC in the same (arbitrary) unit. Static functions only;
// library utility. Each returns a new series of the input's length.
#pragma once

#include <vector>

#include "Polar.h"
#include "Vector3f.h"

class Filter {
 public:
  static constexpr float dt = 1.0f;
  static constexpr float RC = 63.2f;

  Filter() = delete;

  // y[0] = x[0]; y[i] = y[i-1] + alpha (x[i] - y[i-1]), alpha = dt / (RC + dt).
  static std::vector<Salt::Vector3f> lowPassFilter(const std::vector<Salt::Vector3f>& in);
  // The same on distance, theta and phi separately; angles are not wrapped.
  static std::vector<Polar> lowPassFilter(const std::vector<Polar>& in);
  // y[0] = x[0]; y[i] = beta (y[i-1] + x[i] - x[i-1]), beta = RC / (RC + dt).
  static std::vector<Salt::Vector3f> highPassFilter(const std::vector<Salt::Vector3f>& in);
};

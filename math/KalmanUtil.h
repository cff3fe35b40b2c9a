// Small helpers shared by the Kalman filter templates (namespace Kalman::Util).
#pragma once

#include <utility>

namespace Kalman {
namespace Util {

// Exchanges two values (counts and storage handles).
template <typename T>
inline void swap(T& a, T& b) {
  std::swap(a, b);
}

}  // namespace Util
}  // namespace Kalman

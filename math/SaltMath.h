// Angle constants and scalar helpers of the vector library (namespace Salt).
// Pure functions; no state. gDegToRad/gRadToDeg use the exact pi, unlike the other two
// degree/radian pairs of the agent (Deg2Rad of the angle helpers, DegToRad with pi = 3.1415).
#pragma once

#include <cmath>
#include <utility>

#include "Pi.h"

namespace Salt {

constexpr float gPI = kPiFloat;                     // 3.14159274
constexpr float g2PI = 6.28318530717958647692f;     // 6.28318548 in float
constexpr float gHalfPI = 1.57079632679489661923f;  // 1.57079637 in float

constexpr double kDegToRadFactor = 0.017453292519943295;  // pi / 180
constexpr double kRadToDegFactor = 57.29577951308232;     // 180 / pi

// Degrees -> radians; float multiplies in double and rounds once.
template <typename T> inline T gDegToRad(T deg);
template <> inline float gDegToRad<float>(float deg) {
  return static_cast<float>(static_cast<double>(deg) * kDegToRadFactor);
}
template <> inline double gDegToRad<double>(double deg) { return deg * kDegToRadFactor; }

// Radians -> degrees.
template <typename T> inline T gRadToDeg(T rad);
template <> inline float gRadToDeg<float>(float rad) {
  return static_cast<float>(static_cast<double>(rad) * kRadToDegFactor);
}
template <> inline double gRadToDeg<double>(double rad) { return rad * kRadToDegFactor; }

template <typename T> inline T gCos(T rad) { return std::cos(rad); }
template <typename T> inline T gSin(T rad) { return std::sin(rad); }
template <typename T> inline T gSqrt(T x) { return std::sqrt(x); }
template <typename T> inline void gSwap(T& a, T& b) { std::swap(a, b); }

}  // namespace Salt

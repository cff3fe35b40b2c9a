#include "Geometry.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kPi = 3.141592653589793;
// atan2Deg gives 0 when both arguments are closer to 0 than this.
constexpr float kAtanEpsilon = 0.0001f;
// Beyond this many degrees an angle is reduced with fmod before the 360-step loop (float steps
// of 360 stay exact enough below it, and the loop runs at most a dozen times).
constexpr float kWrapLoopLimitDeg = 3600.0f;
}  // namespace

int sign(float x) { return x > 0.0f ? 1 : -1; }

float max(float a, float b) { return a > b ? a : b; }

float min(float a, float b) { return b > a ? a : b; }

float Rad2Deg(float rad) { return static_cast<float>((rad * 180.0f) / kPi); }

float Deg2Rad(float deg) { return static_cast<float>(deg * kPi / 180.0); }

float cosDeg(float deg) { return std::cos(Deg2Rad(deg)); }

float sinDeg(float deg) { return std::sin(Deg2Rad(deg)); }

float tanDeg(float deg) { return std::tan(Deg2Rad(deg)); }

float atanDeg(float x) { return Rad2Deg(std::atan(x)); }

float atan2Deg(float y, float x) {
  if (std::fabs(y) < kAtanEpsilon && std::fabs(x) < kAtanEpsilon) return 0.0f;
  return Rad2Deg(std::atan2(y, x));
}

float acosDeg(float x) {
  if (x >= 1.0f) return 0.0f;
  if (x <= -1.0f) return 180.0f;
  return Rad2Deg(std::acos(x));
}

float asinDeg(float x) {
  if (x >= 1.0f) return 90.0f;
  if (x <= -1.0f) return -90.0f;
  return Rad2Deg(std::asin(x));
}

bool isAngInInterval(float ang, float angMin, float angMax) {
  if (ang < 0.0f) ang += 360.0f;
  if (angMin < 0.0f) angMin += 360.0f;
  if (angMax < 0.0f) angMax += 360.0f;
  if (angMax > angMin) return angMin < ang && ang < angMax;
  return ang <= angMax || ang >= angMin;
}

float getBisectorTwoAngles(float angMin, float angMax) {
  const float s = (sinDeg(angMin) + sinDeg(angMax)) / 2.0f;
  const float c = (cosDeg(angMin) + cosDeg(angMax)) / 2.0f;
  return wrapAngleDeg(atan2Deg(s, c), AngleRange::Closed);
}

float wrapAngleDeg(float ang, AngleRange range) {
  if (!std::isfinite(ang)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(ang) > kWrapLoopLimitDeg) ang = std::fmod(ang, 360.0f);
  while (ang > 180.0f) ang -= 360.0f;
  if (range == AngleRange::Closed) {
    while (ang < -180.0f) ang += 360.0f;
  } else {
    while (ang <= -180.0f) ang += 360.0f;
  }
  return ang;
}

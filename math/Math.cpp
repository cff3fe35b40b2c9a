/*
 * Converts angles between degrees and radians and points between polar and Cartesian form, and
 * rotates a point about a line in space. PtoC takes phi as elevation from the horizontal plane,
 * while CtoP measures it from the z axis, so the two are not inverses: (0, 0, 1) gets phi 0, which
 * PtoC maps to (1, 0, 0).
 */
#include "Math.h"

#include <cmath>

#include "Pi.h"
#include "Variant.h"

namespace {
// Pi as these conversions have always taken it, single precision.
constexpr float PI = kPiFourDecimals;
// PI widened to double: 3.1414999961853027.
constexpr double kPiWide = static_cast<double>(PI);
// Metres: the variant's length of the zero vector in CtoP.
constexpr float kZeroVectorDistance = 0.5f;
}  // namespace

float DegToRad(float deg) { return static_cast<float>(deg * (kPiWide / 180.0)); }

// Dividing by the same kPiWide cancels DegToRad's factor, so a round trip returns the angle up to
// rounding.
float RadToDeg(float rad) { return static_cast<float>((static_cast<double>(rad) * 180.0) / kPiWide); }

Salt::Vector3f PtoC(const Polar& p) {
  const float theta = Salt::gDegToRad<float>(p.getTheta());
  const float phi = Salt::gDegToRad<float>(p.getPhi());
  const float d = p.getDistance();
  return Salt::Vector3f(d * std::cos(phi) * std::cos(theta), d * std::cos(phi) * std::sin(theta),
                        d * std::sin(phi));
}

// Reads the components as distance, theta and phi, angles in degrees.
Salt::Vector3f PtoC(const Salt::Vector3f& v) { return PtoC(Polar(v.x(), v.y(), v.z())); }

// Here theta is the angle from the z axis and phi the turn about it: theta 90 with phi 0 lies on
// +x.
Salt::Vector3f PtoCRealWorld(const Polar& p) {
  const float theta = Salt::gDegToRad<float>(p.getTheta());
  const float phi = Salt::gDegToRad<float>(p.getPhi());
  const float d = p.getDistance();
  return Salt::Vector3f(d * std::cos(phi) * std::sin(theta), d * std::sin(phi) * std::sin(theta),
                        d * std::cos(theta));
}

Polar CtoP(Salt::Vector3f v) {
  float distance = std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z());
  // The variant gives the zero vector a length, so that phi is defined (90 degrees).
  if (kVariant && distance == 0.0f) distance = kZeroVectorDistance;
  const float theta = Salt::gRadToDeg<float>(std::atan2(v.y(), v.x()));
  const float phi = Salt::gRadToDeg<float>(std::acos(v.z() / distance));
  return Polar(distance, theta, phi);
}

// Turns p by angle degrees about the line through a along u, by the right-hand rule. u may have
// any length except zero, since the sums carry a factor len2 that the return divides out. p = (2,
// 0, 0), u = (0, 0, 2), angle 90 and a = (1, 0, 0) give (1, 1, 0).
Salt::Vector3f rotateAroundLine(Salt::Vector3f p, Salt::Vector3f u, float angle, Salt::Vector3f a) {
  const float t = Salt::gDegToRad<float>(angle);
  const float c = std::cos(t);
  const float s = std::sin(t);
  const float x = p.x(), y = p.y(), z = p.z();
  const float ux = u.x(), uy = u.y(), uz = u.z();
  const float ax = a.x(), ay = a.y(), az = a.z();
  const float len2 = ux * ux + uy * uy + uz * uz;
  const float len = std::sqrt(len2);
  const float dot = ux * x + uy * y + uz * z;
  const float rx = (ax * (uy * uy + uz * uz) - ux * (ay * uy + az * uz - dot)) * (1.0f - c) +
                   len2 * x * c + len * (-az * uy + ay * uz - uz * y + uy * z) * s;
  const float ry = (ay * (ux * ux + uz * uz) - uy * (ax * ux + az * uz - dot)) * (1.0f - c) +
                   len2 * y * c + len * (az * ux - ax * uz + uz * x - ux * z) * s;
  const float rz = (az * (ux * ux + uy * uy) - uz * (ax * ux + ay * uy - dot)) * (1.0f - c) +
                   len2 * z * c + len * (-ay * ux + ax * uy - uy * x + ux * y) * s;
  return Salt::Vector3f(rx / len2, ry / len2, rz / len2);
}

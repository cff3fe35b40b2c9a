#include "CostCalculator.h"

#include <cfloat>
#include <cmath>

#include "GeometryUtility.h"
#include "Polar.h"
#include "Variant.h"

namespace {

// Rates behind the estimates. Divisions by the double speeds are made in double precision and
// narrowed, the others in float: bids are compared across team-mates, so the bits matter.
constexpr double kForwardSpeed = 0.7;           // m/s
constexpr double kBackSpeed = 0.6;              // m/s
constexpr float kSideSpeed = 0.5f;              // m/s
constexpr double kDiagonalBackSpeed = 0.35;     // m/s
// The variant turns faster on the spot and charges the walking turn at half the rate.
constexpr float kRotateRate = kVariant ? 60.0f : 40.0f;    // degrees per second, on the spot
constexpr float kWalkTurnRate = kVariant ? 30.0f : 60.0f;  // degrees per second, while walking
constexpr double kRotateWalkStartUp = 1.5;      // seconds
// Metres: closer, the turn is made on the spot. The single-precision 0.9 widened, so that a
// distance of 0.9 m (which a float holds as 0.9f) is already far.
constexpr double kNearTarget = static_cast<double>(0.9f);
constexpr float kBackAngle = 110.0f;            // degrees
constexpr float kSideAngleLow = 70.0f;          // degrees
constexpr float kSideAngleHigh = 90.0f;         // degrees

struct DistanceBearing {
  float distance;  // metres, including height difference
  float bearing;   // degrees, absolute value of the bearing in (-180, 180]
};

DistanceBearing relative(const Salt::Vector3f& position, const Salt::Vector3f& target,
                         float heading) {
  const Polar p = GeometryUtility::getPolarOfGlobalCoordinate(position, heading, target);
  return {p.getDistance(), std::fabs(p.getTheta())};
}

// Only a value above the cap is replaced, so a NaN passes through.
float cap(float x) { return x > CostCalculator::ANSWER ? CostCalculator::ANSWER : x; }

}  // namespace

float CostCalculator::calculateRotateCost(Salt::Vector3f position, Salt::Vector3f target,
                                          float heading) {
  return relative(position, target, heading).bearing / kRotateRate;
}

float CostCalculator::calculateWalkForwardCost(Salt::Vector3f position, Salt::Vector3f target,
                                               float heading) {
  const DistanceBearing r = relative(position, target, heading);
  const float turn = static_cast<double>(r.distance) < kNearTarget ? r.bearing / kRotateRate
                                                                   : r.bearing / kWalkTurnRate;
  const float walk = static_cast<float>(r.distance / kForwardSpeed);
  return cap(walk + turn);
}

float CostCalculator::calculateRotateWalkCost(Salt::Vector3f position, Salt::Vector3f target,
                                              float heading) {
  const DistanceBearing r = relative(position, target, heading);
  const float rotate = r.bearing / kRotateRate;
  return cap(static_cast<float>(r.distance / kForwardSpeed + rotate + kRotateWalkStartUp));
}

float CostCalculator::calculateWalkBackCost(Salt::Vector3f position, Salt::Vector3f target,
                                            float heading) {
  const DistanceBearing r = relative(position, target, heading);
  if (r.bearing > kBackAngle) return static_cast<float>(r.distance / kBackSpeed);
  return FLT_MAX;
}

float CostCalculator::calculateSideWalkCost(Salt::Vector3f position, Salt::Vector3f target,
                                            float heading) {
  const DistanceBearing r = relative(position, target, heading);
  if (r.bearing > kSideAngleLow && r.bearing < kSideAngleHigh) return r.distance / kSideSpeed;
  return FLT_MAX;
}

float CostCalculator::calculateDiagonalBackwardWalkCost(Salt::Vector3f position,
                                                        Salt::Vector3f target, float heading) {
  const DistanceBearing r = relative(position, target, heading);
  return cap(static_cast<float>(r.distance / kDiagonalBackSpeed));
}

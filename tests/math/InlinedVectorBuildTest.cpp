// A float vector built from double arithmetic must have the same bits whether its builder is
// inlined into the caller or called. g++ 12's SLP vectoriser broke this at -O2 for the seen-object
// placement below (about a third of random inputs differed); the build turns the vectorisers off
// for g++ at every level, and this test keeps that switch honest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "GeometryUtility.h"
#include "Polar.h"
#include "SaltMath.h"
#include "Vector3f.h"

using Salt::Vector3f;

namespace {

// Same arithmetic as GeometryUtility::getObjectGlobalCoordinate, here visible to the compiler so
// that it is inlined into the loop.
inline Vector3f placeSeen(Vector3f me, float myDirection, float headYaw, const Polar& p) {
  constexpr double kPi = 3.141592653589793;
  const float bodyBearing = 90.0f + myDirection + p.getTheta();
  const double alpha = Salt::gDegToRad<double>(headYaw * 180.0 / kPi + bodyBearing);
  const double d = p.getDistance();
  return Vector3f(static_cast<float>(me.x() + d * std::sin(alpha)),
                  static_cast<float>(me.y() - d * std::cos(alpha)), 0.0f);
}

bool sameBits(const Vector3f& a, const Vector3f& b) {
  const float va[3] = {a.x(), a.y(), a.z()};
  const float vb[3] = {b.x(), b.y(), b.z()};
  return std::memcmp(va, vb, sizeof(va)) == 0;
}

}  // namespace

TEST(InlinedVectorBuild, SeenObjectPlacementMatchesTheCalledFunctionBitForBit) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<float> field(-10.5f, 10.5f);    // metres
  std::uniform_real_distribution<float> bearing(-180.0f, 180.0f);  // degrees
  std::uniform_real_distribution<float> yaw(-2.1f, 2.1f);          // radians
  std::uniform_real_distribution<float> distance(0.0f, 25.0f);     // metres
  int differing = 0;
  for (int i = 0; i < 200; ++i) {
    const Vector3f me(field(rng), field(rng), 0.0f);
    const float myDirection = bearing(rng);
    const float headYaw = yaw(rng);
    const Polar seen(distance(rng), bearing(rng), 0.0f);
    const Vector3f inlined = placeSeen(me, myDirection, headYaw, seen);
    const Vector3f called = GeometryUtility::getObjectGlobalCoordinate(me, myDirection, headYaw, seen);
    if (!sameBits(inlined, called)) {
      ++differing;
      ADD_FAILURE() << "input " << i << ": inlined (" << inlined.x() << ", " << inlined.y()
                    << ") called (" << called.x() << ", " << called.y() << ")";
    }
  }
  EXPECT_EQ(differing, 0) << "of 200 random inputs";
}

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Action.h"
#include "Geometry.h"
#include "Math.h"
#include "Pi.h"
#include "SaltMath.h"

namespace {

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::uint32_t bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Each named value is bit for bit the literal the code was tuned with, and the names the other
// layers publish read the same bits.
TEST(PiTest, NamedValuesAreTheLiterals) {
  EXPECT_EQ(bits(kPiDouble), bits(3.141592653589793));
  EXPECT_EQ(bits(kPiFloat), bits(3.14159265358979323846f));
  EXPECT_EQ(bits(kPiFourDecimals), bits(3.1415f));
  EXPECT_EQ(bits(Salt::gPI), bits(3.14159265358979323846f));
  EXPECT_EQ(bits(Action::kPi), bits(3.141592653589793));
  // The three are distinct values, not one value spelled three ways.
  EXPECT_NE(static_cast<double>(kPiFloat), kPiDouble);
  EXPECT_NE(kPiFourDecimals, kPiFloat);
}

// The conversions give the bits they gave with the literals written out.
TEST(PiTest, ConversionsKeepTheirBits) {
  const float angles[] = {-180.0f, -33.3f, 0.1f, 1.0f, 45.0f, 90.0f, 179.9f, 360.0f, 1e4f};
  for (float a : angles) {
    SCOPED_TRACE(a);
    EXPECT_EQ(bits(Rad2Deg(a)), bits(static_cast<float>((a * 180.0f) / 3.141592653589793)));
    EXPECT_EQ(bits(Deg2Rad(a)), bits(static_cast<float>(a * 3.141592653589793 / 180.0)));
    EXPECT_EQ(bits(DegToRad(a)),
              bits(static_cast<float>(a * (static_cast<double>(3.1415f) / 180.0))));
    EXPECT_EQ(bits(RadToDeg(a)), bits(static_cast<float>((static_cast<double>(a) * 180.0) /
                                                         static_cast<double>(3.1415f))));
  }
}

}  // namespace

// Position filter and its once-per-cycle protocol: pass-through first call, first-step gain,
// steady-state step response, non-numbers and axis independence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KFC.h"

namespace {

constexpr float kTol = 1e-4f;

// Keeps the filter and its feed together, since both carry state from call to call; a test that
// needs a fresh start makes a new one.
struct FilterUnderTest {
  KFC filter;
  KFCFeed feed;
  Salt::Vector3f in(float x, float y, float z = 0.0f) {
    return feed.feed(filter, Salt::Vector3f(x, y, z));
  }
};

}  // namespace

TEST(KFC, FirstCallReturnsTheMeasurementAndSecondMovesAlmostAllTheWay) {
  FilterUnderTest f;
  const Salt::Vector3f first = f.in(2.0f, -3.0f, 0.5f);
  EXPECT_EQ(first.x(), 2.0f);
  EXPECT_EQ(first.y(), -3.0f);
  EXPECT_EQ(first.z(), 0.5f);

  // The step in x is 1, so x moves by the gain itself, to about 2.9975. y repeats its measurement
  // and stays at -3, and z is not filtered: 0.7 comes back exactly.
  const Salt::Vector3f second = f.in(3.0f, -3.0f, 0.7f);
  // Gain (1 + dt^2) / (1 + dt^2 + r) with the identity start covariance.
  EXPECT_NEAR(second.x(), 2.0f + 0.99751515754f, kTol);
  EXPECT_NEAR(second.y(), -3.0f, kTol);
  EXPECT_EQ(second.z(), 0.7f);
  // Element 3 of the state reacts to the step in x, while element 4, its counterpart for y, stays
  // at 0 because y did not move.
  EXPECT_NEAR(f.filter.getX()(3), 0.0596362190637, 1e-6);
  EXPECT_NEAR(f.filter.getX()(4), 0.0, 1e-9);
}

TEST(KFC, SteadyStateStepResponse) {
  FilterUnderTest f;
  // Enough constant input for the gain to settle. The same unit step then moves x by only 0.349 on
  // the first call, against 0.9975 right after the start.
  for (int i = 0; i < 500; ++i) f.in(0.0f, 1.0f);
  const float expected[] = {0.349f, 0.577f, 0.724f};
  for (float e : expected) {
    const Salt::Vector3f out = f.in(1.0f, 1.0f);
    EXPECT_NEAR(out.x(), e, 1e-3f);
    EXPECT_NEAR(out.y(), 1.0f, kTol) << "a step in x must leave y alone";
  }
}

TEST(KFC, NonNumbersRepeatThePreviousOutput) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()};
  for (float b : bad) {
    FilterUnderTest f;
    f.in(0.0f, 0.0f);
    // A known output to repeat, about (0.9975, 1.995), well away from the good halves 5 and 7 fed
    // with the bad values below, so letting one of those through would show.
    const Salt::Vector3f before = f.in(1.0f, 2.0f);
    const Salt::Vector3f afterX = f.in(b, 5.0f);
    EXPECT_NEAR(afterX.x(), before.x(), kTol);
    EXPECT_NEAR(afterX.y(), before.y(), kTol) << "a bad x replaces y as well";
    const Salt::Vector3f afterY = f.in(7.0f, b);
    EXPECT_TRUE(std::isfinite(afterY.x()) && std::isfinite(afterY.y()));
    EXPECT_NEAR(afterY.x(), before.x(), 1e-3f);
  }
}

// Until a finite point has arrived there is no output to repeat, so the bad input passes through.
// The next two calls must then behave like the first and second of an untouched filter.
TEST(KFC, NonNumbersBeforeTheFirstPointDoNotStartTheFilter) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()};
  for (float b : bad) {
    FilterUnderTest f;
    const Salt::Vector3f passed = f.in(b, 1.0f);
    EXPECT_FALSE(std::isfinite(passed.x())) << "nothing to fall back on yet";
    EXPECT_EQ(passed.y(), 1.0f);
    EXPECT_EQ(f.in(2.0f, -3.0f).x(), 2.0f) << "the first usable point starts the filter";
    const Salt::Vector3f second = f.in(3.0f, -3.0f);
    EXPECT_NEAR(second.x(), 2.0f + 0.99751515754f, kTol);
    EXPECT_NEAR(second.y(), -3.0f, kTol);
  }
}

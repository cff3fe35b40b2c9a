/*
 * Checks a store of distance, theta and time samples: how many it keeps, how it averages them, and
 * what clearing and printing do. Each test fills its own store through the add calls and reads it
 * back through list pointers, averages or captured standard output.
 */
#include <gtest/gtest.h>

#include "Samples.h"

namespace {

TEST(SamplesTest, KeepsTheTenNewest) {
  Samples s;
  // Twelve adds exceed the ten places, so distances 1 and 2 drop off the front. Their times 0.5
  // and 1.0 go with them, which leaves 1.5 first.
  for (int i = 1; i <= 12; ++i) s.addSamples(static_cast<float>(i), 0.0f, 0.5f * i);
  const std::vector<float>& d = *s.getDistanceSample();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d.front(), 3.0f);
  EXPECT_EQ(d.back(), 12.0f);
  EXPECT_EQ(s.getSampleTime()->front(), 1.5f);
}

TEST(SamplesTest, WeightedAveragesTable) {
  struct Case {
    std::vector<float> values;
    float average;
  };
  // Weights run from 1 for the oldest value to n for the newest, divided by their sum: 1, 2, 3
  // gives (1 + 4 + 9) / 6. An empty list gives 0, not NaN.
  const Case cases[] = {
      {{}, 0.0f},
      {{40}, 40.0f},
      {{1, 2, 3}, 14.0f / 6.0f},
      {{10, 0}, 10.0f / 3.0f},
  };
  for (const Case& c : cases) {
    Samples s;
    for (float v : c.values) {
      s.addDistanceSample(v);
      s.addThetaSample(-v);
    }
    EXPECT_NEAR(s.getDistanceWeightedMovingAverage(), c.average, 1e-5f);
    EXPECT_NEAR(s.getThetaWeightedMovingAverage(), -c.average, 1e-5f);
    // Selector 2 yields 0 even while both lists hold values.
    EXPECT_EQ(s.getWeightedMovingAverage(2), 0.0f);
  }
}

TEST(SamplesTest, ClearingOneOrAllLists) {
  Samples s;
  s.addSamples(1, 40, 0.1f);
  s.addSamples(2, 50, 0.2f);
  // Taken before the clearing, so the last check shows that a copy keeps its own lists.
  Samples copy = s;
  s.clearDistance();
  EXPECT_TRUE(s.getDistanceSample()->empty());
  EXPECT_EQ(s.getThetaSample()->size(), 2u);
  EXPECT_EQ(s.getSampleTime()->size(), 2u);
  s.clear();
  EXPECT_TRUE(s.getThetaSample()->empty());
  EXPECT_TRUE(s.getSampleTime()->empty());
  EXPECT_EQ(s.getDistanceWeightedMovingAverage(), 0.0f);
  EXPECT_EQ(s.getThetaWeightedMovingAverage(), 0.0f);
  EXPECT_EQ(copy.getDistanceSample()->size(), 2u);
}

TEST(SamplesTest, PrintsOnlySamplesWithATime) {
  Samples s;
  s.addSamples(1.5f, 40, 0.25f);
  // This distance has no matching time: it counts in the printed size but gets no row.
  s.addDistanceSample(2);
  testing::internal::CaptureStdout();
  s.printDistance();
  s.printTheta();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "-----------Distance Vector-------------- size 2\n"
            "Timer 0.25 distance 1.5\n"
            "-----------Theta Vector--------------size 1\n"
            "Timer 0.25 theta 40\n");
}

}  // namespace

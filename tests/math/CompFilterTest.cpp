/*
 * Checks two helpers against worked numbers: a loop detector that judges each action kind by the
 * three kinds before it, and filters over vector and polar sequences. The detector tests depend on
 * call order, because each compare also shifts its kind into the history that later calls see. The
 * filter tests pass a whole sequence at once, and each output after the first builds on the one
 * before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Filter.h"
#include "comp.h"

namespace {

using Salt::Vector3f;

TEST(CompTest, LoopDetectorSequence) {
  struct Step {
    ActionType kind;
    bool result;
  };
  // From a new detector: STOP keeps the flag; WALKF, TURN, WALKF pass; the second TURN closes an
  // A, B, A, B loop; two more TURNs keep the flag down.
  const Step steps[] = {{STOP, true},  {WALKF, true}, {TURN, true}, {WALKF, true},
                        {TURN, false}, {TURN, false}, {TURN, false}};
  comp c;
  for (const Step& s : steps) EXPECT_EQ(c.compare(s.kind), s.result) << s.kind;
  EXPECT_FALSE(c.getflag());
  c.setLoop(true);
  EXPECT_TRUE(c.getflag());
}

TEST(CompTest, LoopsAndResets) {
  comp fresh;
  EXPECT_TRUE(fresh.compare(STOP));

  comp abba;  // A, B, B, A
  abba.setfirstaction(WALKF);
  abba.setsecondaction(TURN);
  abba.setcurrentaction(TURN);
  EXPECT_FALSE(abba.compare(WALKF));

  comp raised;  // after a loop the flag rises once the two oldest kinds are both STOP
  for (ActionType k : {WALKF, TURN, WALKF, TURN}) raised.compare(k);
  EXPECT_FALSE(raised.getflag());
  // The loop leaves TURN, WALKF, TURN as history. STOP, STOP and KICK push these out one by one,
  // so the flag stays down until all three are gone.
  for (ActionType k : {STOP, STOP, KICK}) EXPECT_FALSE(raised.compare(k)) << k;
  EXPECT_TRUE(raised.compare(WALKF));  // F = S = STOP
  EXPECT_TRUE(raised.getflag());

  // A DSTOP pair as the two oldest kinds raises a lowered flag just as a STOP pair does.
  comp dstop;
  dstop.setfirstaction(DSTOP);
  dstop.setsecondaction(DSTOP);
  dstop.setcurrentaction(WALKF);
  dstop.setLoop(false);
  EXPECT_TRUE(dstop.compare(KICK));
}

TEST(FilterTest, LowPass) {
  const std::vector<Vector3f> step = {Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
  const std::vector<Vector3f> out = Filter::lowPassFilter(step);
  ASSERT_EQ(out.size(), 2u);
  // The first output equals the first input, and the next closes a fixed share of the gap: 0 +
  // 0.015576324 * (1 - 0).
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[1][k], 0.015576324f, 1e-9f);

  const std::vector<Vector3f> constant(4, Vector3f(2, -1, 0.5f));
  const std::vector<Vector3f> same = Filter::lowPassFilter(constant);
  for (const Vector3f& v : same) EXPECT_EQ(v, constant[0]);

  const std::vector<Polar> polars = {Polar(1, 10, 0), Polar(2, 20, 5)};
  const std::vector<Polar> p = Filter::lowPassFilter(polars);
  EXPECT_NEAR(p[1].getDistance(), 1 + 0.015576324f, 1e-6f);
  EXPECT_NEAR(p[1].getTheta(), 10 + 10 * 0.015576324f, 1e-5f);
  EXPECT_NEAR(p[1].getPhi(), 5 * 0.015576324f, 1e-6f);
}

TEST(FilterTest, HighPassAndEdgeLengths) {
  const float beta = 0.98442376f;
  const std::vector<Vector3f> constant(3, Vector3f(2, 4, -1));
  // The first output is the first input, not zero, so a constant decays by beta per step: y goes
  // 4, beta * 4, beta * beta * 4.
  const std::vector<Vector3f> out = Filter::highPassFilter(constant);
  EXPECT_NEAR(out[1].x(), beta * 2, 1e-6f);
  EXPECT_NEAR(out[2].y(), beta * beta * 4, 1e-5f);
  EXPECT_NEAR(out[2].z(), -beta * beta, 1e-6f);

  EXPECT_TRUE(Filter::lowPassFilter(std::vector<Vector3f>()).empty());
  EXPECT_TRUE(Filter::highPassFilter(std::vector<Vector3f>()).empty());
  EXPECT_TRUE(Filter::lowPassFilter(std::vector<Polar>()).empty());
  const std::vector<Vector3f> one = {Vector3f(3, 2, 1)};
  EXPECT_EQ(Filter::lowPassFilter(one)[0], one[0]);
  EXPECT_EQ(Filter::highPassFilter(one)[0], one[0]);
  const std::vector<Polar> onePolar = {Polar(3, 2, 1)};
  EXPECT_EQ(Filter::lowPassFilter(onePolar)[0].getTheta(), 2.0f);
}

}  // namespace

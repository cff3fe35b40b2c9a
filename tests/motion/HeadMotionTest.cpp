/*
 * Compares the head motions' command text, digit for digit, with what given head angles and
 * sightings should produce. The fixture writes yaw and pitch into a MotionTestWorld and runs one
 * cycle, after which a motion's act() reads the shared world and agent models. Angles are set by
 * hand, so a returned command never moves the head. Search carries state from call to call, so the
 * order of its steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LookAhead.h"
#include "LookDown.h"
#include "Geometry.h"
#include "Math.h"
#include "MotionTestWorld.h"
#include "Search.h"
#include "SearchBallGoal.h"
#include "Track.h"
#include "Watch.h"

namespace {

using motiontest::MotionTestWorld;

class HeadMotionTest : public ::testing::Test {
 protected:
  // One cycle with the head at (yaw, pitch) degrees.
  void head(double t, double yaw, double pitch, const std::string& extra = "") {
    w.setJoint(HE1, yaw);
    w.setJoint(HE2, pitch);
    w.cycle(t, extra);
  }
  MotionTestWorld w;
};

TEST_F(HeadMotionTest, TrackFollowsTheBallAtHalfTheError) {
  Track track(&w.world, &w.agent, BALL);
  head(1.0, 0, 0, "(See (B (pol 2 20 -30)))");
  // Yaw is half the bearing, 20 giving 10. Pitch is half as well for 4 and 2 degrees, but -30
  // gives -5 and not -15.
  EXPECT_EQ("(he1 10)(he2 -5)", track.act());
  EXPECT_FALSE(w.agent.getHeadActionFinished());
  head(1.02, 0, 0, "(See (B (pol 2 -8 4)))");
  EXPECT_EQ("(he1 -4)(he2 2)", track.act());
}

TEST_F(HeadMotionTest, TrackWithoutATargetSendsZeroSpeeds) {
  Track track(&w.world, &w.agent, "X");
  head(1.0, 10, 10);
  EXPECT_EQ("(he1 0)(he2 0)", track.act());
  track.setTarget(Polar(3, 30, -1000));
  // Half of 30 although the head stands at yaw 10: the target's bearing is taken relative to the
  // head.
  EXPECT_EQ("(he1 15)(he2 0)", track.act());
  Track post(&w.world, &w.agent, "G1L");
  head(1.02, 0, 0, "(See (G1L (pol 5 12 2)))");
  EXPECT_EQ("(he1 6)(he2 1)", post.act());
}

TEST_F(HeadMotionTest, SearchCentresThenSweepsUpAndBack) {
  Search search(&w.world, &w.agent, BALL);
  // Yaw (degrees) of each cycle and the yaw command expected; pitch fixed at -10.
  const struct {
    double yaw;
    const char* he1;  // "" for no command
    bool scanFinished;
    bool succeeded;
  } steps[] = {
      {50, "(he1 -4)", false, false},  // centring
      {-30, "(he1 4)", false, false},
      {5, "", false, false},           // centred from now on
      {60, "(he1 4)", false, false},   // sweep toward increasing yaw
      {80, "(he1 -4)", false, false},  // turn-back window: the back sweep starts at once
      {-75, "(he1 -4)", true, false},  // below -70: a scan counts as finished
      {-85, "(he1 0)", true, true},    // end of the back sweep
      {-85, "(he1 4)", true, false},   // a new sweep starts
  };
  double t = 1.0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.yaw);
    head(t, s.yaw, -10);
    t += 0.02;
    const std::string line = search.act();
    const size_t he2 = line.find("(he2 ");
    ASSERT_NE(std::string::npos, he2);
    EXPECT_EQ(s.he1, line.substr(0, he2));
    EXPECT_EQ(s.scanFinished, search.isSingleScanFinished());
    EXPECT_EQ(s.succeeded, search.getActionSucceed());
  }
}

TEST_F(HeadMotionTest, SearchPitchFollowsItsMovingTarget) {
  Search search(&w.world, &w.agent);
  const struct {
    double t;
    double pitch;
    const char* he2;
  } cases[] = {{1.0, -10, "(he2 -19.2893)"}, {1.02, -20, "(he2 1.22903)"}, {1.04, 5, "(he2 -8.27775)"}};
  for (const auto& c : cases) {
    head(c.t, 0, c.pitch);
    const std::string line = search.act();
    // Cutting at he2 ignores any yaw command; if he2 were absent, substr would throw and fail the
    // test.
    EXPECT_EQ(c.he2, line.substr(line.find("(he2 "))) << c.t;
  }
}

TEST_F(HeadMotionTest, LookAheadCentresOutsideTheDeadBand) {
  LookAhead look(&w.world, &w.agent);
  head(1.0, 0.1, -1);
  EXPECT_EQ("(he2 0.300009)", look.act());
  head(1.02, 30, 0.1);
  // The gain is 0.3, and the odd digits come from the read-back with 3.1415 as pi: 30 * 0.3 * pi /
  // 3.1415 = 9.00027.
  EXPECT_EQ("(he1 -9.00027)", look.act());
  head(1.04, -0.1, 0.15);
  EXPECT_EQ("", look.act());
}

TEST_F(HeadMotionTest, LookDownMovesThePitchTowardItsBandFromEitherSide) {
  LookDown down(&w.world, &w.agent);
  // The pitch command is a fixed step of 0.3, not proportional to the error, and inside the band
  // an explicit 0 is sent where LookAhead sends nothing.
  const struct {
    double angle;
    double pitch;
    const char* line;
  } cases[] = {{0, -5, "(he2 0.3)"},      {0, 0.1, "(he2 0)"},      {0, 5, "(he2 -0.3)"},
               {-20, -10, "(he2 -0.3)"},  {-20, -30, "(he2 0.3)"},  {-20, -20.1, "(he2 0)"}};
  for (const auto& c : cases) {
    down.setAngle(c.angle);
    head(1.0, 0, c.pitch);
    EXPECT_EQ(c.line, down.act()) << c.angle << " " << c.pitch;
  }
  down.setAngle(0);
  head(1.0, 30, 0);
  EXPECT_EQ("(he1 -9.00027)(he2 0)", down.act());
}

// A server reading (degrees) that the head motions read back as exactly the float nearest 0.2
// (the read-back converts with pi taken as 3.1415, so the reading lies a little below 0.2).
float readsAsFloatNearestPointTwo() {
  float x = static_cast<float>(0.2 * 3.1415 / 3.141592653589793);
  // Float rounding can shift the match to either side of the estimate, so the scan starts 64
  // floats below it and covers 128.
  for (int i = 0; i < 64; ++i) x = std::nextafter(x, 0.0f);
  for (int i = 0; i < 128; ++i, x = std::nextafter(x, 1.0f)) {
    if (RadToDeg(Deg2Rad(x)) == 0.2f) return x;
  }
  ADD_FAILURE() << "no reading maps to 0.2f";
  return 0.2f;
}

// The 0.2 degree dead band is compared in double: an angle of 0.2f (0.200000003) lies outside.
TEST_F(HeadMotionTest, DeadBandIsComparedInDouble) {
  const float edge = readsAsFloatNearestPointTwo();
  LookAhead look(&w.world, &w.agent);
  LookDown down(&w.world, &w.agent);
  head(1.0, edge, -edge);
  // Compared as float, 0.2f would not exceed the limit and no yaw command would appear; outside
  // the band it is 0.2 * 0.3 = 0.06.
  EXPECT_EQ("(he1 -0.06)(he2 0.06)", look.act());
  EXPECT_EQ("(he1 -0.06)(he2 0.3)", down.act());
  head(1.02, 0, edge);
  EXPECT_EQ("(he2 -0.3)", down.act());
}

TEST_F(HeadMotionTest, WatchSendsNothing) {
  Watch watch(&w.world, &w.agent);
  head(1.0, 30, 30);
  EXPECT_EQ("", watch.act());
  EXPECT_EQ(WATCH, watch.getType());
}

TEST_F(HeadMotionTest, SearchBallGoalSweepsOnSines) {
  SearchBallGoal sweep(&w.world, &w.agent, BALL);
  EXPECT_EQ(TRACK, sweep.getType());
  head(1.0, 20, 20);
  EXPECT_EQ("(he1 -1.04046)(he2 -3.69043)", sweep.act());
  head(1.25, -20, 0);
  EXPECT_EQ("(he1 -0.140014)(he2 4.38855)", sweep.act());
}

TEST_F(HeadMotionTest, UnreportedHeadJointGetsNoCommand) {
  w.setUnreported(HE1);
  // Pitch must lie outside LookAhead's dead band, or it would send no he2 and fail the last check.
  w.setJoint(HE2, -1);
  w.cycle(1.0, "(See (B (pol 2 20 -30)))");
  LookAhead look(&w.world, &w.agent);
  Track track(&w.world, &w.agent, BALL);
  Search search(&w.world, &w.agent);
  LookDown down(&w.world, &w.agent);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (Action* a : {static_cast<Action*>(&look), static_cast<Action*>(&track),
                    static_cast<Action*>(&search), static_cast<Action*>(&down)}) {
    const std::string line = a->act();
    EXPECT_EQ(std::string::npos, line.find("he1")) << a->getType() << " " << line;
    EXPECT_NE(std::string::npos, line.find("(he2 ")) << a->getType();
  }
}

}  // namespace

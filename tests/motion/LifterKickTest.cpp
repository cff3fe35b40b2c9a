/*
 * Checks LifterKick through its timed phases, its mirrored poses, the end of a run and the trace
 * files it writes. A test latches the kick at kStart with a first act, moves the rig's clock to a
 * later dt, acts again and compares targets, commands and flags. Targets and errors are in
 * radians, and the gain changes with the phase: 12 in the stand, 3 for the preparation's hip roll,
 * and a separate one for each driven joint of the striking leg. Tests that loop over cases build a
 * new rig and kick per case, so no started flag or start time leaks from one to the next.
 */
#include "LifterKick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "Geometry.h"
#include "KeyframeRig.h"

using namespace keyframe_test;

namespace {

// Ball end x (m), straight ahead of a ball that started at 1 m, whose advance taken in float is
// the largest float not above 0.2 (a miss) or the next float up (a success). No float equals
// the double 0.2, so these two neighbours are the bound. Straight ahead the relative x is the
// seen distance itself, so the advance is exact.
double ballEndAround20cm(bool above) {
  // The first advance, about 0.20000005, is above 0.2, so the loop runs once and leaves about
  // 0.19999993.
  float end = 1.2f;
  while (static_cast<double>(end - 1.0f) > 0.2) end = std::nextafter(end, 0.0f);
  if (above) end = std::nextafter(end, 2.0f);
  return static_cast<double>(end);
}

// Must be above 0, since at clock 0 act sends no commands.
constexpr float kStart = 0.5f;  // latch time; every dt below is exact in float

class LifterKickProbe : public LifterKick {
 public:
  using LifterKick::LifterKick;
  // Radians, indexed by Slot.
  float target(int slot) const { return targetAngle[slot]; }
  float speedOf(int slot) const { return jointSpeed[slot]; }
  float startTime() const { return t0; }
};

// Indices into the target and speed arrays. They name fixed joints, so the kicking hip roll is
// RLE2_ for a right kick and LLE2_ for a left one. The trailing underscore keeps them apart from
// the JointType names, which the rig's setAngle takes.
enum Slot { LLE1_, LLE2_, LLE3_, LLE4_, LLE5_, LLE6_, RLE1_, RLE2_, RLE3_, RLE4_, RLE5_, RLE6_,
            RAE1_, LAE1_ };

class LifterKickTest : public ::testing::Test {
 protected:
  std::vector<Command> actAt(float dt) {
    rig.perceive(kStart + dt);
    return parseCommands(kick.act());
  }
  // The side is set before the first act, so that act already runs for the right leg or the left.
  void latch(Side side) {
    kick.setSide(side);
    actAt(0.0f);
  }

  // Declared before the kick, which is constructed with pointers to this rig's models.
  KeyframeRig rig;
  LifterKickProbe kick{&rig.worldModel, &rig.agentModel};
};

// The right hip pitch target tells the phases apart: 20 degrees in the stand, 14.5212 in the
// preparation, 118.293 in the strike, then 20 again. The run is still going at 5.08 s and finished
// at 5.12 s, and even the finishing cycle sends 14 commands.
TEST_F(LifterKickTest, PhaseBounds) {
  const double rad = 3.141592653589793 / 180.0;
  const struct {
    float dt;
    const char* phase;
    double rle3;  // right hip pitch target, radians
    bool finished;
  } cases[] = {
      {1.0f, "stand", 20 * rad, false},        {2.0f, "stand", 20 * rad, false},
      {2.5f, "preparation", 14.5212 * rad, false}, {3.0f, "strike", 118.293 * rad, false},
      {3.125f, "strike", 118.293 * rad, false}, {3.25f, "stand, held", 20 * rad, false},
      {5.08f, "stand, held", 20 * rad, false}, {5.12f, "stand, end", 20 * rad, true},
      {60.0f, "stand, end", 20 * rad, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase + std::string(" at ") + std::to_string(c.dt));
    KeyframeRig rig;
    LifterKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(SIDE_RIGHT);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(kStart + c.dt);
    EXPECT_EQ(parseCommands(kick.act()).size(), 14u);
    EXPECT_NEAR(kick.target(RLE3_), c.rle3, 1e-5);
    EXPECT_EQ(rig.agentModel.getBodyActionFinished(), c.finished);
    EXPECT_EQ(rig.agentModel.getBodyActionStarted(), !c.finished);
  }
}

TEST_F(LifterKickTest, PreparationPoseMirrorsForTheLeftLeg) {
  const struct {
    Side side;
    int kickRoll;
    int kickAnkleRoll;
    float roll;
    float ankleRoll;
  } cases[] = {{SIDE_RIGHT, RLE2_, RLE6_, -27.1868f, 23.1592f},
               {SIDE_LEFT, LLE2_, LLE6_, 27.1868f, -23.1592f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    KeyframeRig rig;
    LifterKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(c.side);
    // A reading other than 0 makes the command check cover the error and not just the target.
    rig.setAngle(RLE2, 0.1f);
    rig.setAngle(LLE2, 0.1f);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(kStart + 2.5f);
    const auto commands = parseCommands(kick.act());
    EXPECT_FLOAT_EQ(kick.target(c.kickRoll), Deg2Rad(c.roll));
    EXPECT_FLOAT_EQ(kick.target(c.kickAnkleRoll), Deg2Rad(c.ankleRoll));
    // Speed is the error in radians times 3, without a degree conversion.
    const char* joint = c.side == SIDE_RIGHT ? "rle2" : "lle2";
    // Right leg: -27.1868 degrees is about -0.4745 rad, less 0.1 and times 3 gives about -1.723.
    // Left leg: 0.4745 less 0.1, times 3, gives about 1.123.
    EXPECT_NEAR(commandFor(commands, joint), (Deg2Rad(c.roll) - 0.1f) * 3.0f, 1e-4);
    EXPECT_NEAR(kick.target(RAE1_), Deg2Rad(-90.0f), 1e-6);
  }
}

// The strike targets are degrees like every other target of this kick.
TEST_F(LifterKickTest, StrikeDrivesTheKickingLegWithItsOwnGains) {
  // Hip pitch, knee and ankle pitch, in the order of the gains below. The hip's 118.293 degrees is
  // about 2.0646 rad, so with a reading of 0.2 its command is 1.8646 times 10.3353, about 19.27.
  const float strike[3] = {118.293f, 0.571331f, 72.5447f};
  const float gains[3] = {10.3353f, 7.47013f, 12.0106f};
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    SCOPED_TRACE(side);
    KeyframeRig rig;
    LifterKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(side);
    rig.setAllAngles(0.2f);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(kStart + 3.0f);
    const auto commands = parseCommands(kick.act());
    const char* const kicking[3] = {side == SIDE_RIGHT ? "rle3" : "lle3",
                                    side == SIDE_RIGHT ? "rle4" : "lle4",
                                    side == SIDE_RIGHT ? "rle5" : "lle5"};
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(commandFor(commands, kicking[j]), (Deg2Rad(strike[j]) - 0.2f) * gains[j], 1e-3);
    }
    // The support leg's hip roll keeps the gain of 3 during the strike and mirrors with the side:
    // about -1.542 for a right kick and 0.342 for a left one.
    const char* supportRoll = side == SIDE_RIGHT ? "lle2" : "rle2";
    const float roll = side == SIDE_RIGHT ? -18.0f : 18.0f;
    EXPECT_NEAR(commandFor(commands, supportRoll), (Deg2Rad(roll) - 0.2f) * 3.0f, 1e-4);
  }
}

TEST_F(LifterKickTest, RunEndsOnceTheStrikeHasPassed) {
  const struct {
    double ballEndX;
    bool succeed;
  } cases[] = {{1.25, true},
               {1.19, false},
               {0.5, false},
               {ballEndAround20cm(false), false},
               {ballEndAround20cm(true), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ballEndX);
    KeyframeRig rig;
    LifterKickProbe kick(&rig.worldModel, &rig.agentModel);
    rig.setBall(1.0, 0.0);
    rig.perceive(kStart);
    kick.act();
    EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
    EXPECT_FALSE(rig.agentModel.getBodyActionFinished());
    // Moved after the latch saw it at 1 m, because success is judged on the advance from there:
    // 0.25 m passes and 0.19 m fails.
    rig.setBall(c.ballEndX, 0.0);
    rig.perceive(kStart + 5.2f);
    kick.act();
    EXPECT_FALSE(rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
    EXPECT_EQ(kick.getActionSucceed(), c.succeed);

    // The next use starts a new run.
    rig.perceive(kStart + 5.22f);
    // The end cycle cleared the started flag, so this act latches again with a start time of 5.72
    // s and drops the old success.
    kick.act();
    EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
    EXPECT_FLOAT_EQ(kick.startTime(), kStart + 5.22f);
    EXPECT_FALSE(kick.getActionSucceed());
  }
}

// The run is marked as started even though this cycle sends nothing.
TEST_F(LifterKickTest, NothingBeforeTheClockRuns) {
  rig.perceive(0.0f);
  EXPECT_EQ(kick.act(), "");
  EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
}

TEST_F(LifterKickTest, StandPoseStopsRecordingOnceTheAnkleHasSettled) {
  latch(SIDE_RIGHT);
  const auto commands = actAt(1.0f);
  // In the stand the gain is 12 and the knee reads 0, so -40 degrees, about -0.698 rad, gives
  // about -8.378.
  EXPECT_NEAR(commandFor(commands, "rle4"), Deg2Rad(-40.0f) * 12.0f, 1e-4);
  EXPECT_NEAR(commandFor(commands, "lae1"), Deg2Rad(-80.0f) * 12.0f, 1e-4);
  EXPECT_TRUE(kick.isRecording());
  // This reading is the only change before the next stand cycle, which then turns recording off.
  rig.setAngle(RLE5, Deg2Rad(-40.0f));
  actAt(1.02f);
  EXPECT_FALSE(kick.isRecording());
}

// WriteDataToFile uses fixed file names in the working directory, so each test runs in a new
// temporary directory and starts without trace files.
class LifterKickTraceTest : public LifterKickTest {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/lifterkick-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so it is restored before the temporary
    // one is removed.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  // A file that can't be opened reads as an empty string.
  static std::string readFile(const char* name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path dir;
  std::filesystem::path previous;
};

TEST_F(LifterKickTraceTest, WritesOneLineOfTargetsAndOneOfSpeedsPerCall) {
  kick.setSide(SIDE_RIGHT);
  // Also needed for any output, since nothing is written while every measured angle is 0.
  rig.setAllAngles(0.5f);
  rig.perceive(kStart);
  kick.act();
  kick.WriteDataToFile();

  const std::string targets = readFile("kickgraph_targets.txt");
  const std::string speeds = readFile("kickgraph_velocities.txt");
  // Time first, then targets in slot order: 0, 0, and 20 degrees for LLE3_, which is 0.349066 rad.
  EXPECT_EQ(targets.rfind("0.5,0,0,0.349066,", 0), 0u) << targets;
  EXPECT_EQ(std::count(targets.begin(), targets.end(), ','), 15);
  EXPECT_EQ(targets.back(), '\n');
  // A target of 0 with a reading of 0.5 at gain 12 gives -6.
  EXPECT_EQ(speeds.rfind("0.5,-6,-6,", 0), 0u) << speeds;

  // A second call without a new act still adds a line, and the first line is kept.
  kick.WriteDataToFile();
  const std::string twoLines = readFile("kickgraph_targets.txt");
  EXPECT_EQ(std::count(twoLines.begin(), twoLines.end(), '\n'), 2);
}

TEST_F(LifterKickTraceTest, WritesNothingWithoutAnglesOrWhenNotRecording) {
  rig.perceive(kStart);
  kick.act();
  kick.WriteDataToFile();  // every measured angle 0
  LifterKick quiet(&rig.worldModel, &rig.agentModel, KICK);
  // With angles present, only the recording state can keep this second kick from writing.
  rig.setAllAngles(0.5f);
  rig.perceive(kStart + 0.02f);
  quiet.act();
  quiet.WriteDataToFile();  // built not recording
  EXPECT_FALSE(std::filesystem::exists("kickgraph_targets.txt"));
  EXPECT_FALSE(std::filesystem::exists("kickgraph_velocities.txt"));
}

}  // namespace

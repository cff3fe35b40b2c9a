/*
 * Tests a timed kick from its first cycle to its end, and the files used to tune it. The kick
 * latches its start, settles until the joints are near zero, then restarts its clock and runs
 * through phases whose bounds are given in units of 1/timeScale seconds. A rig supplies time,
 * angles and ball position, each act() answers with joint commands, and a probe class exposes the
 * targets behind them. The tuning tests work on one static harness object and a temporary
 * directory, so both are reset around each test.
 */
#include "ArrowKick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "KeyframeRig.h"
#include "Math.h"

using namespace keyframe_test;

namespace {

// Phase bounds are divided by this to get seconds: 130 units are about 0.318 s and the end at 680
// units is about 1.663 s.
constexpr double kTimeScale = 408.793;
constexpr double kGain = 0.080455;
// Applies during the execution phase to the pitch joints 3 to 5 of the kicking leg; the supporting
// leg stays at kGain.
constexpr double kKickLegGain = 0.985633;
constexpr float kStart = 1.0f;  // simulation time of the first cycle, seconds

// The order must match kSlotJoints. Each leg takes six consecutive slots, left first, which lets a
// test reach the same joint of the other leg by adding 6 modulo 12. The trailing underscore keeps
// these names apart from the joint enum.
enum Slot { LLE1_, LLE2_, LLE3_, LLE4_, LLE5_, LLE6_, RLE1_, RLE2_, RLE3_, RLE4_, RLE5_, RLE6_,
            RAE1_, LAE1_ };
const char* const kSlotJoints[14] = {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6", "rle1",
                                     "rle2", "rle3", "rle4", "rle5", "rle6", "rae1", "lae1"};

// Inherits the constructors and only reads protected state, so the kick under test behaves as the
// real one does.
class ArrowKickProbe : public ArrowKick {
 public:
  using ArrowKick::ArrowKick;
  float target(int slot) const { return targetAngle[slot]; }
  float speedOf(int slot) const { return jointSpeed[slot]; }
  float startTime() const { return t0; }
  double scale() const { return timeScale; }
  float mainGain() const { return gain; }
  float legGain() const { return kickLegGain; }
  float snap() const { return snapTime; }
  double amp(int i) const { return ampTable[i]; }
  double phaseOf(int i) const { return phaseTable[i]; }
  double offset(int i) const { return offsetTable[i]; }
};

class ArrowKickTest : public ::testing::Test {
 protected:
  // Perception comes first because act() works on the time and angles most recently perceived.
  std::string actAt(float time) {
    rig.perceive(time);
    return kick.act();
  }
  // With every angle at 0 the settling converges in the first cycle: phases run from kStart.
  void startReady(Side side) {
    // The side is set before the first cycle. The assertion here leaves only this helper, so a
    // test continues even after it has failed.
    kick.setSide(side);
    actAt(kStart);
    ASSERT_TRUE(kick.isReady());
  }
  // Works only after startReady(), since it assumes the phase clock began at kStart: 150 units
  // become a time of about 1.367 s.
  std::string actAtPhaseTime(double units) {
    return actAt(static_cast<float>(kStart + units / kTimeScale));
  }

  // Must stay declared before the kick, which is built with pointers into the rig's models.
  KeyframeRig rig;
  ArrowKickProbe kick{&rig.worldModel, &rig.agentModel};
};

TEST_F(ArrowKickTest, FirstCycleLatchesTheKickAndSettles) {
  // Set on purpose so that the check after construction shows the constructor clearing it. A kick
  // created while another motion runs therefore resets the shared flag.
  rig.agentModel.setBodyActionStarted(true);
  ArrowKickProbe fresh(&rig.worldModel, &rig.agentModel);
  EXPECT_FALSE(rig.agentModel.getBodyActionStarted());

  // 0.1 rad is too far from zero to count as settled, so the kick latches but does not become
  // ready.
  rig.setAngle(LLE2, 0.1f);
  rig.setBall(1.5, 0.2);
  rig.perceive(kStart);
  const auto commands = parseCommands(fresh.act());

  EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
  EXPECT_FALSE(rig.agentModel.getBodyActionFinished());
  EXPECT_TRUE(rig.agentModel.kickLatch);
  EXPECT_FALSE(fresh.getActionSucceed());
  EXPECT_FALSE(fresh.isReady());
  EXPECT_FLOAT_EQ(fresh.startTime(), kStart);
  ASSERT_EQ(commands.size(), 14u);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(commands[k].joint, kSlotJoints[k]);
  // The settling gain starts at 0.08. The leg is driven back to 0 while the shoulders go to -85
  // degrees.
  EXPECT_NEAR(commandFor(commands, "lle2"), speedFor(-0.1, 0.08), 1e-4);
  EXPECT_NEAR(commandFor(commands, "rae1"), speedFor(DegToRad(-85.0f), 0.08), 1e-3);
  EXPECT_NEAR(commandFor(commands, "rle3"), 0.0, 1e-6);
}

// A time of 0 yields no command, which is why the other tests start at 1 s.
TEST_F(ArrowKickTest, NoCommandBeforeTheClockRuns) {
  EXPECT_EQ(actAt(0.0f), "");
  EXPECT_TRUE(rig.agentModel.kickLatch);  // the start is latched all the same
  EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
}

// The gain is 0.08 * e^t with t held at 3 or below, so it rises from 0.08 through about 0.217 and
// 0.591 to a ceiling near 1.607.
TEST(ArrowKickSettling, GainGrowsByEPerSecondAndIsCapped) {
  const double e = std::exp(1.0);
  const struct {
    float settling;  // seconds since the latch
    double gain;
  } cases[] = {{0.0f, 0.08},         {1.0f, 0.08 * e},         {2.0f, 0.08 * e * e},
               {3.0f, 0.08 * e * e * e}, {10.0f, 0.08 * e * e * e}, {5000.0f, 0.08 * e * e * e}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settling);
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    rig.setAngle(LLE2, 0.1f);  // far from 0: the kick keeps settling
    rig.perceive(kStart);
    kick.act();
    rig.perceive(kStart + c.settling);
    const auto commands = parseCommands(kick.act());
    const double lle2 = commandFor(commands, "lle2");
    // At 5000 s an uncapped exponential would overflow to infinity and end up in the command text;
    // the last row guards against that.
    EXPECT_TRUE(std::isfinite(lle2));
    EXPECT_NEAR(lle2, speedFor(-0.1, c.gain), 1e-3);
    EXPECT_FALSE(kick.isReady());
  }
}

TEST_F(ArrowKickTest, PhasesAreTimedFromTheCycleTheSettlingConverged) {
  kick.setSide(SIDE_RIGHT);
  // The angles 0.1 and then 0.005 rad lie on either side of the settling threshold.
  rig.setAngle(LLE2, 0.1f);
  actAt(kStart);
  rig.setAngle(LLE2, 0.005f);
  actAt(1.5f);
  EXPECT_TRUE(kick.isReady());
  // The start time moves from the latch at 1.0 to the cycle that converged. Counted from 1.0, the
  // sample below would lie about 391 units in and show the wrap-around knee target of -1.69646
  // instead.
  EXPECT_FLOAT_EQ(kick.startTime(), 1.5f);
  rig.setAngle(LLE2, 0.0f);
  actAt(static_cast<float>(1.5 + 187.1 / kTimeScale));
  EXPECT_NEAR(kick.target(RLE4_), -2.0761, 1e-3);  // Execution, not SteadyStop
}

TEST_F(ArrowKickTest, PhaseBoundsAreMultiplesOfOneOverTimeScale) {
  const double kHalfPi = 1.5707963;
  const double kStandShoulder = DegToRad(-85.0f);
  // Rows sit 0.1 unit on either side of the bounds 130, 187, 260, 400 and 500, plus just before
  // 680. A bound moved by more than that makes a row fail. The last two phases share their
  // targets, so their rows cannot tell them apart; the gain of 0.05 at 600 units is checked in a
  // later test.
  const struct {
    const char* phase;
    double units;  // dt in timeScale units
    double rle4;   // right knee target, radians
    double shoulders;
  } cases[] = {
      {"Expansion", 0.0, 0.0, -kHalfPi},
      {"Expansion", 129.9, -1.39233, -kHalfPi},
      {"Preparation", 130.1, -2.25566, -kHalfPi},
      {"Preparation", 186.9, -2.25566, -kHalfPi},
      {"Execution", 187.1, -2.07610, -kHalfPi},
      {"Execution", 259.9, -0.77240, -kHalfPi},
      {"WrapAround", 260.1, -1.69646, -kHalfPi},
      {"WrapAround", 399.9, -1.69646, -kHalfPi},
      {"SteadyStop", 400.1, 0.0, kStandShoulder},
      {"SteadyStop", 499.9, 0.0, kStandShoulder},
      {"SteadyStopPriori", 500.1, 0.0, kStandShoulder},
      {"SteadyStopPriori", 679.9, 0.0, kStandShoulder},
  };
  // Each row needs its own rig and kick, because time, latch and start time carry over from one
  // act() to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " at " + std::to_string(c.units));
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(SIDE_RIGHT);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(static_cast<float>(kStart + c.units / kTimeScale));
    kick.act();
    EXPECT_NEAR(kick.target(RLE4_), c.rle4, 1e-4);
    EXPECT_NEAR(kick.target(RAE1_), c.shoulders, 1e-5);
    EXPECT_NEAR(kick.target(LAE1_), c.shoulders, 1e-5);
    EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
  }
}

TEST_F(ArrowKickTest, ExpansionStartsFromZeroOnEveryLeg) {
  startReady(SIDE_RIGHT);
  // The first act() only settled; this second one at the same time is the first cycle of the
  // expansion. Starting at 0 means the legs do not jump when the phases take over from settling.
  actAt(kStart);  // dt = 0
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(kick.target(k), 0.0, 1e-6) << kSlotJoints[k];
}

TEST_F(ArrowKickTest, PreparationMirrorsLegsAndRollsForEveryOtherSide) {
  const double pi = 3.141592653589793;
  // The right-footed form in slot order: the left leg supports in slots 0 to 5 and the right leg
  // kicks in slots 6 to 11.
  const double right[14] = {0, -0.104 * pi, 0, 0, 0, 0.08 * pi, 0, -0.14 * pi, 0.1 * pi,
                            -0.718 * pi, 0.1 * pi, 0.04 * pi, -pi / 2, -pi / 2};
  // The same pose with the legs exchanged and the sign of joints 2 and 6 reversed: slot 7 at -0.14
  // pi on the right becomes slot 1 at +0.14 pi. Pitch joints keep their sign.
  const double left[14] = {0, 0.14 * pi, 0.1 * pi, -0.718 * pi, 0.1 * pi, -0.04 * pi, 0,
                           0.104 * pi, 0, 0, 0, -0.08 * pi, -pi / 2, -pi / 2};
  // An unset side takes the left form, so only SIDE_RIGHT selects the right one.
  const struct {
    Side side;
    const double* targets;
  } cases[] = {{SIDE_RIGHT, right}, {SIDE_LEFT, left}, {SIDE_NONE, left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(c.side);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(static_cast<float>(kStart + 150.0 / kTimeScale));
    const auto commands = parseCommands(kick.act());
    for (int k = 0; k < 14; ++k) {
      EXPECT_NEAR(kick.target(k), c.targets[k], 1e-5) << kSlotJoints[k];
      // The rig leaves the joints at 0, so the error that is turned into a speed equals the target
      // itself.
      EXPECT_NEAR(commandFor(commands, kSlotJoints[k]), speedFor(c.targets[k], kGain), 1e-3);
    }
  }
}

TEST_F(ArrowKickTest, ExecutionFollowsTheParametrisationOnTheKickingLeg) {
  // Parameter i at dt = 190/timeScale, radians; it drives right-form slot i.
  const double params[12] = {0.41382, -0.199199, -0.282538, 0.399969, -0.014816, 0.667376,
                             -1.64382, -0.967692, 0.94091, -0.700374, 0.24805, -0.247809};
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    SCOPED_TRACE(side);
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(side);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(static_cast<float>(kStart + 190.0 / kTimeScale));
    kick.act();
    const bool right = side == SIDE_RIGHT;
    for (int i = 0; i < 12; ++i) {
      // For a left kick the leg halves change places: parameter 9 drives slot 9 on the right and
      // slot 3 on the left.
      const int slot = right ? i : (i + 6) % 12;
      // Within a leg, positions 1 and 5 are the roll joints and the only ones mirrored. Parameter
      // 7, -0.967692, thus becomes +0.967692 in slot 1 for a left kick.
      const bool roll = i % 6 == 1 || i % 6 == 5;
      const double expected = (!right && roll) ? -params[i] : params[i];
      EXPECT_NEAR(kick.target(slot), expected, 1e-4) << kSlotJoints[slot];
    }
    EXPECT_NEAR(kick.target(RAE1_), -1.5707963, 1e-6);
  }
}

TEST_F(ArrowKickTest, ExecutionGainsAndSnapOnTheKickingLeg) {
  // About 0.475 s after the phases begin. The samples at 190 and 250 units fall before and after
  // it, both still inside the execution phase.
  const double snapAt = 194.208 / kTimeScale;
  const struct {
    Side side;
    double units;
    bool snap;
  } cases[] = {{SIDE_RIGHT, 190.0, false}, {SIDE_RIGHT, 250.0, true},
               {SIDE_LEFT, 190.0, false},  {SIDE_LEFT, 250.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.units));
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(c.side);
    rig.perceive(kStart);
    kick.act();
    rig.perceive(static_cast<float>(kStart + c.units / kTimeScale));
    const auto commands = parseCommands(kick.act());
    // Checks the table against the clock, so a changed constant cannot leave a row testing the
    // wrong side of the snap.
    ASSERT_EQ(c.snap, c.units / kTimeScale > snapAt);
    const bool right = c.side == SIDE_RIGHT;
    const int kickPitch[3] = {right ? RLE3_ : LLE3_, right ? RLE4_ : LLE4_,
                              right ? RLE5_ : LLE5_};
    const int supportPitch[3] = {right ? LLE3_ : RLE3_, right ? LLE4_ : RLE4_,
                                 right ? LLE5_ : RLE5_};
    for (int j = 0; j < 3; ++j) {
      const double kickSpeed = commandFor(commands, kSlotJoints[kickPitch[j]]);
      // After the snap, joint 5 of the kicking leg gets a fixed speed that no longer depends on
      // its target; joints 3 and 4 stay proportional.
      if (j == 2 && c.snap) {
        EXPECT_DOUBLE_EQ(kickSpeed, 4297.18);  // written with 6 significant digits
      } else {
        EXPECT_NEAR(kickSpeed, speedFor(kick.target(kickPitch[j]), kKickLegGain), 2e-3);
      }
      EXPECT_NEAR(commandFor(commands, kSlotJoints[supportPitch[j]]),
                  speedFor(kick.target(supportPitch[j]), kGain), 2e-3);
    }
    if (c.snap) {
      // The stored float is compared here as well, because the command text above has already been
      // rounded to six digits.
      EXPECT_EQ(kick.speedOf(kickPitch[2]), 4297.18359375f);
    }
  }
}

TEST_F(ArrowKickTest, StandPoseBeforeTheEndKeepsTheKickRunning) {
  startReady(SIDE_RIGHT);
  // Moved only after the kick is ready, since this angle in the first cycle could have kept it
  // settling.
  rig.setAngle(LLE3, 0.2f);
  const auto commands = parseCommands(actAtPhaseTime(600.0));
  EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
  EXPECT_TRUE(rig.agentModel.kickLatch);
  EXPECT_TRUE(kick.isReady());
  // The gain is down to 0.05 here, below the 0.080455 of the earlier phases.
  EXPECT_NEAR(commandFor(commands, "lle3"), speedFor(-0.2, 0.05), 1e-3);
}

// The kick ends in any cycle at or past 680/timeScale, also when the cycles inside the old
// 680-700 window were lost.
TEST_F(ArrowKickTest, KickEndsAtAnyCycleFromTheEndBoundOn) {
  // The last value is 5 s after the start, far past the bound, and has to end the kick just as the
  // first one does.
  for (const double units : {680.5, 699.0, 700.0, 800.0, 5.0 * kTimeScale}) {
    SCOPED_TRACE(units);
    KeyframeRig rig;
    ArrowKickProbe kick(&rig.worldModel, &rig.agentModel);
    kick.setSide(SIDE_LEFT);
    rig.setBall(1.0, 0.0);
    rig.perceive(kStart);
    kick.act();
    rig.setBall(0.5, 0.0);  // the ball came closer: the kick still reports success
    const float endTime = static_cast<float>(kStart + units / kTimeScale);
    rig.perceive(endTime);
    const auto commands = parseCommands(kick.act());

    // Ending hands control back through the shared model: started and latch are cleared and
    // finished is set. The kick resets its own readiness and start time too, so the same object
    // can be used again.
    EXPECT_FALSE(rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
    EXPECT_FALSE(rig.agentModel.kickLatch);
    EXPECT_TRUE(kick.getActionSucceed());
    EXPECT_FALSE(kick.isReady());
    EXPECT_FLOAT_EQ(kick.startTime(), endTime);
    EXPECT_EQ(commands.size(), 14u);  // the stand pose is still sent

    // The next cycle starts a new kick.
    rig.perceive(endTime + 0.02f);
    kick.act();
    EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(rig.agentModel.kickLatch);
    // Success lasts only until the next act(), which starts over and clears it, so a caller has to
    // read it before then.
    EXPECT_FALSE(kick.getActionSucceed());
    EXPECT_FLOAT_EQ(kick.startTime(), endTime + 0.02f);
  }
}

TEST_F(ArrowKickTest, ClearingTheLatchRestartsTheKick) {
  startReady(SIDE_RIGHT);
  actAtPhaseTime(150.0);
  // Code outside the kick can abort it this way. The next act() treats the cleared latch as a new
  // start, drops readiness and takes the current time as its start.
  rig.agentModel.kickLatch = false;
  // Keeps the restarted kick from settling in the same cycle, which would make it ready again at
  // once.
  rig.setAngle(LLE2, 0.1f);
  actAt(2.0f);
  EXPECT_FLOAT_EQ(kick.startTime(), 2.0f);
  EXPECT_FALSE(kick.isReady());
  EXPECT_TRUE(rig.agentModel.kickLatch);
}

TEST_F(ArrowKickTest, SideIsTheKicksOwn) {
  kick.setSide(SIDE_RIGHT);
  EXPECT_EQ(kick.getSide(), SIDE_RIGHT);
  // The result depends on the static type: through an Action reference the base answers, and it
  // never received the side. Code holding the base type cannot read the side of a kick.
  EXPECT_EQ(static_cast<Action&>(kick).getSide(), SIDE_NONE);
  EXPECT_EQ(kick.getType(), KICK);
  EXPECT_EQ(ArrowKick(&rig.worldModel, &rig.agentModel, SHOOT).getType(), SHOOT);
  EXPECT_TRUE(kick.allJointsZero());
  rig.setAngle(RAE1, 0.3f);
  actAt(kStart);
  EXPECT_FALSE(kick.allJointsZero());
}

// ---- Optimisation harness ----

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test an empty results directory and a harness with default values. The harness is
// static and remembers that the files were read, so without the reset a later test would load
// nothing.
class ArrowKickHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it must be a modifiable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/arrowkick-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ArrowKick::harness = ArrowKick::Harness{};
    // The path has no trailing slash, unlike the default value, and the files must still land
    // inside the directory.
    ArrowKick::harness.resultsDir = dir.string();
  }
  void TearDown() override {
    ArrowKick::harness = ArrowKick::Harness{};
    std::filesystem::remove_all(dir);
  }
  void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
  // Forty numbers in file order: twelve amplitudes, twelve phases and twelve offsets as 1 to 36,
  // then time scale, main gain, kicking leg gain and snap time. Counting upward shows at once
  // where a value landed: phase 0 is 13 and offset 11 is 36.
  static std::string paramText() {
    std::ostringstream text;
    for (int i = 0; i < 36; ++i) text << (i + 1) << ' ';
    text << "500.5 0.1 0.9 200\n";
    return text.str();
  }

  std::filesystem::path dir;
  KeyframeRig rig;
  ArrowKickProbe kick{&rig.worldModel, &rig.agentModel};
};

TEST_F(ArrowKickHarnessTest, DefaultResultsDirectoryIsRelative) {
  EXPECT_EQ(ArrowKick::Harness{}.resultsDir, "KickTestResults/");
}

TEST_F(ArrowKickHarnessTest, LoadsTheParameterSetOnce) {
  // The order is smallest fitness, particle, loop counter, mbz.
  write("minfitness.txt", "12.5 7 42 0.3\n");
  write("param.txt", paramText());
  ASSERT_TRUE(kick.readParamFromFile());

  EXPECT_TRUE(ArrowKick::harness.readonce);
  EXPECT_DOUBLE_EQ(ArrowKick::harness.MinFitness, 12.5);
  EXPECT_EQ(ArrowKick::harness.ParticleID, 7);
  EXPECT_EQ(ArrowKick::harness.GeneralLoopCounter, 42);
  EXPECT_DOUBLE_EQ(ArrowKick::harness.mbz, 0.3);
  EXPECT_DOUBLE_EQ(kick.amp(0), 1.0);
  EXPECT_DOUBLE_EQ(kick.phaseOf(0), 13.0);
  EXPECT_DOUBLE_EQ(kick.offset(11), 36.0);
  // The file supplies only twelve entries per table; slot 12 reads as 0.
  EXPECT_DOUBLE_EQ(kick.amp(12), 0.0);
  EXPECT_DOUBLE_EQ(kick.scale(), 500.5);
  EXPECT_FLOAT_EQ(kick.mainGain(), 0.1f);
  EXPECT_FLOAT_EQ(kick.legGain(), 0.9f);
  EXPECT_FLOAT_EQ(kick.snap(), 200.0f);

  const std::string output = readFile(dir / "output.txt");
  // A bar follows each value. The count of 46 fits three tables of 14 slots plus the four single
  // numbers, so the line holds more values than the 40 read.
  EXPECT_EQ(std::count(output.begin(), output.end(), '|'), 46);
  EXPECT_EQ(output.rfind("1|2|3|", 0), 0u);
  EXPECT_NE(output.find("|500.5|0.1|0.9|200|\n"), std::string::npos);

  // A second call reads and writes nothing.
  write("param.txt", "9 9 9\n");
  EXPECT_TRUE(kick.readParamFromFile());
  EXPECT_DOUBLE_EQ(kick.scale(), 500.5);
  EXPECT_EQ(readFile(dir / "output.txt"), output);
}

// A file that cannot be opened is skipped and one that does not read whole loads nothing of
// its own; whatever can be read is loaded, nothing is printed, and the read counts as done.
TEST_F(ArrowKickHarnessTest, UnreadableFilesAreSkippedSilentlyAndTheRestLoads) {
  const std::string good = paramText();
  // A time scale of zero or less is refused together with the rest of its file, since the phase
  // bounds are divided by it.
  std::string zeroScale = good;
  zeroScale.replace(zeroScale.find("500.5"), 5, "0");
  std::string negativeScale = good;
  negativeScale.replace(negativeScale.find("500.5"), 5, "-3");
  const struct {
    const char* name;
    const char* minfitness;  // nullptr: file missing
    const std::string* param;
    bool minLoads;
    // The two files are judged separately: a bad one does not stop the other from loading.
    bool paramLoads;
  } cases[] = {
      {"missing minfitness", nullptr, &good, false, true},
      {"missing param", "12.5 7 42 0.3", nullptr, true, false},
      {"both missing", nullptr, nullptr, false, false},
      {"minfitness not numbers", "best 7 42 0.3", &good, false, true},
      {"minfitness short", "12.5 7 42", &good, false, true},
      {"param short", "12.5 7 42 0.3", nullptr, true, false},
      {"zero timeScale", "12.5 7 42 0.3", &zeroScale, true, false},
      {"negative timeScale", "12.5 7 42 0.3", &negativeScale, true, false},
  };
  const std::string shortParam = "1 2 3";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with an empty directory and a fresh harness; otherwise files or the read
    // flag from the previous row would decide the result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    ArrowKick::harness = ArrowKick::Harness{};
    ArrowKick::harness.resultsDir = dir.string();
    if (c.minfitness != nullptr) write("minfitness.txt", c.minfitness);
    if (c.param != nullptr) write("param.txt", *c.param);
    // The short text cannot come from the table, where its param entry is null, so this row is
    // recognised by its name. Renaming the row would turn it into a second missing-file case.
    if (std::string(c.name) == "param short") write("param.txt", shortParam);
    ArrowKickProbe fresh(&rig.worldModel, &rig.agentModel);

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // False means that at least one file did not load, even when the other one did.
    EXPECT_FALSE(fresh.readParamFromFile());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_TRUE(ArrowKick::harness.readonce);
    EXPECT_DOUBLE_EQ(ArrowKick::harness.MinFitness, c.minLoads ? 12.5 : 1000.0);
    EXPECT_EQ(ArrowKick::harness.ParticleID, c.minLoads ? 7 : 0);
    EXPECT_EQ(ArrowKick::harness.GeneralLoopCounter, c.minLoads ? 42 : 0);
    EXPECT_DOUBLE_EQ(fresh.scale(), c.paramLoads ? 500.5 : kTimeScale);
    EXPECT_DOUBLE_EQ(fresh.amp(0), c.paramLoads ? 1.0 : 14.4525);
    EXPECT_FLOAT_EQ(fresh.snap(), c.paramLoads ? 200.0f : 194.208f);
    // The missing minfitness file is created for the optimiser; the line of what is in force
    // goes to output.txt either way.
    EXPECT_TRUE(std::filesystem::exists(dir / "minfitness.txt"));
    const std::string output = readFile(dir / "output.txt");
    EXPECT_EQ(std::count(output.begin(), output.end(), '|'), 46);
    EXPECT_NE(output.find(c.paramLoads ? "|500.5|" : "|408.793|"), std::string::npos);

    // Read once: a good pair of files written now is not read any more.
    write("minfitness.txt", "1 2 3 4");
    write("param.txt", good);
    // True here says only that the read was already done, not that it succeeded: the default scale
    // stays in force if the first attempt failed.
    EXPECT_TRUE(fresh.readParamFromFile());
    EXPECT_DOUBLE_EQ(fresh.scale(), c.paramLoads ? 500.5 : kTimeScale);
  }

  // A directory that does not exist: every file is skipped, nothing loads, nothing is printed.
  ArrowKick::harness = ArrowKick::Harness{};
  // Here output.txt cannot be created either, and that failure has to stay just as silent.
  ArrowKick::harness.resultsDir = (dir / "absent").string();
  ArrowKickProbe lost(&rig.worldModel, &rig.agentModel);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(lost.readParamFromFile());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(ArrowKick::harness.readonce);
  EXPECT_DOUBLE_EQ(lost.scale(), kTimeScale);
}

TEST_F(ArrowKickHarnessTest, FitnessIsWrittenToTheResultFiles) {
  ArrowKick::harness.MaxFitness = 3.0;
  ArrowKick::harness.MinFitness = 1.5;
  ArrowKick::harness.mbz = 0.25;
  ArrowKick::harness.ParticleID = 4;
  ArrowKick::harness.GeneralLoopCounter = 9;
  ArrowKick::harness.fbd = 2.0;
  ArrowKick::harness.maxfbd = 4.0;
  ArrowKick::harness.fba = 10.0;
  ArrowKick::harness.maxballz = 0.5;

  // The score is fba plus 1 / maxfbd: 10 + 1/4 = 10.25. A lower score is better.
  EXPECT_DOUBLE_EQ(kick.getFitness(), 10.25);
  EXPECT_EQ(readFile(dir / "output.txt"),
            "|Particle ID               : 4\t Iteration : 9\n"
            "|Final Distance and Angle To Ball    : 0.5  ( 2 ) , 10 , max ball z : 0.5\n"
            "NOT FALLEN\t |Max F:3 , MBZ : 0.25 , Min F: 1.5---------- Current: 10.25\n" +
                std::string(67, '_') + "\n");
  // The second row written below carries the same 3 and 1.5, so scoring does not update the stored
  // maximum and minimum.
  EXPECT_EQ(readFile(dir / "graph.txt"), "|2|10||10.25|3|1.5|0\n");
  EXPECT_EQ(readFile(dir / "fitness.txt"), "10.25\n0.5\n");

  // graph.txt and output.txt grow, fitness.txt is rewritten.
  ArrowKick::harness.fba = 20.0;
  kick.getFitness();
  EXPECT_EQ(readFile(dir / "graph.txt"), "|2|10||10.25|3|1.5|0\n|2|20||20.25|3|1.5|0\n");
  EXPECT_EQ(readFile(dir / "fitness.txt"), "20.25\n0.5\n");
}

TEST_F(ArrowKickHarnessTest, FallenKickScoresWorse) {
  rig.bodyAcc = Salt::Vector3f(0.0f, 9.0f, 0.5f);  // lying on the back
  // The fall state comes from the agent model and is not set directly; each round perceives the
  // tilted acceleration before checkIfFall() looks at it.
  for (int i = 0; i < 10; ++i) {
    rig.perceive(1.0f);
    rig.agentModel.checkIfFall();
  }
  ArrowKick::harness.fbd = 2.0;
  ArrowKick::harness.maxfbd = 4.0;
  ArrowKick::harness.fba = 10.0;
  // The fall adds 0.2 to the 10.25 an upright robot would score with the same values.
  EXPECT_DOUBLE_EQ(kick.getFitness(), 10.45);
  EXPECT_NE(readFile(dir / "output.txt").find("\nFALLEN\t |Max F:"), std::string::npos);
}

// Only maxfbd divides the fitness. A zero fbd is only written (as the bound, not infinity)
// and leaves the score and the fall penalty as they are.
TEST_F(ArrowKickHarnessTest, OnlyAZeroMaxDistanceGetsTheWorstFitness) {
  // Rows one and three differ only in fbd and both score 10 + 1/2 = 10.5. The printed inverse
  // changes from the bound 1e+06 to 0.25, which shows that fbd reaches the text but not the score.
  const struct {
    double fbd;
    double maxfbd;
    bool fallen;
    double fitness;
    const char* inverseText;
  } cases[] = {
      {0.0, 2.0, false, 10.5, "1e+06  ( 0 )"},
      {0.0, 2.0, true, 10.7, "1e+06  ( 0 )"},
      {4.0, 2.0, false, 10.5, "0.25  ( 4 )"},
      {2.0, 0.0, false, ArrowKick::kWorstFitness, "0.5  ( 2 )"},
      {0.0, 0.0, false, ArrowKick::kWorstFitness, "1e+06  ( 0 )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fbd) + " " + std::to_string(c.maxfbd) +
                 (c.fallen ? " fallen" : ""));
    // A fresh scene per row keeps the fall of one row from reaching the next.
    KeyframeRig scene;
    if (c.fallen) {
      scene.bodyAcc = Salt::Vector3f(0.0f, 9.0f, 0.5f);  // lying on the back
      for (int i = 0; i < 10; ++i) {
        scene.perceive(1.0f);
        scene.agentModel.checkIfFall();
      }
    }
    ArrowKickProbe scored(&scene.worldModel, &scene.agentModel);
    // This file is appended to, so without the removal the searches below could match text from an
    // earlier row.
    std::filesystem::remove(dir / "output.txt");
    // The harness outlives the row, so the values that feed the score are set again each time.
    ArrowKick::harness.fbd = c.fbd;
    ArrowKick::harness.maxfbd = c.maxfbd;
    ArrowKick::harness.fba = 10.0;
    EXPECT_DOUBLE_EQ(scored.getFitness(), c.fitness);
    const std::string output = readFile(dir / "output.txt");
    EXPECT_NE(output.find(c.inverseText), std::string::npos) << output;
    EXPECT_EQ(output.find("inf"), std::string::npos);
    EXPECT_EQ(readFile(dir / "fitness.txt").find("inf"), std::string::npos);
  }
}

}  // namespace

namespace {

// Runs the kick as a program would, through the motion dispatcher, and checks that no cycle loses
// commands up to and including the last.
TEST(ArrowKickDispatch, KickRunsThroughTheDispatcherUntilItEnds) {
  DispatchRig d;
  ArrowKick kick(&d.rig.worldModel, &d.rig.agentModel);
  kick.setSide(SIDE_RIGHT);
  d.motion.setBodyAction(&kick);
  EXPECT_EQ(d.rig.agentModel.getLastActionType(), KICK);

  const auto first = d.cycle();
  ASSERT_EQ(first.size(), 14u);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(first[k].joint, kSlotJoints[k]);
  EXPECT_TRUE(d.rig.agentModel.kickLatch);
  EXPECT_TRUE(kick.isReady());

  // The first cycle is at time zero of the kick, so cycle n comes (n - 1) * 0.02 s later. Cycle 84
  // is at 1.66 s, just short of the end at about 1.663 s, and cycle 85 at 1.68 s ends it. The
  // limit of 200 stops the loop if the kick never finishes.
  int cycles = 1;
  while (!d.rig.agentModel.getBodyActionFinished() && cycles < 200) {
    EXPECT_EQ(d.cycle().size(), 14u);
    ++cycles;
  }
  // 680/timeScale after the start, in 0.02 s cycles.
  EXPECT_EQ(cycles, 85);
  EXPECT_TRUE(kick.getActionSucceed());
  EXPECT_FALSE(d.rig.agentModel.kickLatch);
}

}  // namespace

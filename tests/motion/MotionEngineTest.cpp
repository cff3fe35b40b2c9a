#include "MotionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DiagonalWalkBack.h"
#include "DiagonalWalkForward.h"
#include "DynamicStop.h"
#include "Math.h"
#include "MotionTestWorld.h"
#include "RotateInwards.h"
#include "RotateOutwards.h"
#include "Turn.h"
#include "TurnAroundBall.h"
#include "TurnInwards.h"
#include "TurnOutwards.h"
#include "WalkBack.h"
#include "WalkForward.h"
#include "WalkSide.h"

namespace {

using motiontest::MotionTestWorld;

std::unique_ptr<Action> makeGait(const std::string& name, WorldModel* w, AgentModel* a) {
  if (name == "WalkForward") return std::make_unique<WalkForward>(w, a);
  if (name == "WalkBack") return std::make_unique<WalkBack>(w, a);
  if (name == "WalkSide") return std::make_unique<WalkSide>(w, a);
  if (name == "DiagonalWalkForward") return std::make_unique<DiagonalWalkForward>(w, a);
  if (name == "DiagonalWalkBack") return std::make_unique<DiagonalWalkBack>(w, a);
  if (name == "TurnInwards") return std::make_unique<TurnInwards>(w, a);
  if (name == "TurnOutwards") return std::make_unique<TurnOutwards>(w, a);
  if (name == "RotateInwards") return std::make_unique<RotateInwards>(w, a);
  if (name == "RotateOutwards") return std::make_unique<RotateOutwards>(w, a);
  if (name == "DynamicStop") return std::make_unique<DynamicStop>(w, a);
  if (name == "Turn") return std::make_unique<Turn>(w, a);
  return std::make_unique<TurnAroundBall>(w, a);
}

// Every value of an engine line is a finite number; returns the number of commands.
int countFiniteCommands(const std::string& line) {
  int count = 0;
  for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
    const size_t blank = line.find(' ', open);
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + blank + 1, &end);
    EXPECT_EQ(')', *end) << line;
    EXPECT_TRUE(std::isfinite(value)) << line;
    ++count;
  }
  return count;
}

double tableValue(const Action::JointTable& table, int joint) {
  const auto it = table.find(joint);
  return it == table.end() ? 0.0 : it->second;
}

// Targets (degrees) of the engine joints for the gait's own tables at time t (s), amplitude
// scale A and centre scale C: the sine swing, the scaled leg centres with the hip controller
// on the hip pitch, the turning terms on hip roll and ankle roll of a bent walk, times turnL
// for the left and turnR for the right joints. A gait without a period holds phase 0.
Action::JointTable expectedTargets(Action& gait, double t, double A, double C) {
  const Action::JointTable& a = gait.getDest_a();
  const Action::JointTable& c = gait.getDest_c();
  const Action::JointTable& p = gait.getDest_p();
  const double phi = gait.getT() != 0.0 ? t * 6.283185307179586 / gait.getT() : 0.0;
  const double ta = gait.getTurnAmount();
  const double hipTurn = std::sin(tableValue(p, LLE2) + phi) >= 0.0 ? ta : -ta;
  const double ankleTurn = std::sin(tableValue(p, LLE6) + phi) >= -0.3 ? ta : -ta;
  const bool bent = std::fabs(ta) > 1.0;
  const double h = gait.getHipcontroller();
  Action::JointTable out;
  const auto leg = [&](int left, int right, double leftCentre, double rightCentre) {
    out[left] = (std::sin(tableValue(p, left) + phi) * tableValue(a, left) * A + leftCentre) *
                gait.getTurnL();
    out[right] = (std::sin(tableValue(p, right) + phi) * tableValue(a, right) * A + rightCentre) *
                 gait.getTurnR();
  };
  leg(LAE1, RAE1, tableValue(c, LAE1), tableValue(c, RAE1));
  leg(LAE2, RAE2, tableValue(c, LAE2), tableValue(c, RAE2));
  leg(LLE1, RLE1, C * (h + tableValue(c, LLE1)), C * (h + tableValue(c, RLE1)));
  if (bent) {
    leg(LLE2, RLE2, -hipTurn * C * tableValue(c, LLE2), hipTurn * C * tableValue(c, RLE2));
    leg(LLE6, RLE6, ankleTurn * C * tableValue(c, LLE6), -ankleTurn * C * tableValue(c, RLE6));
  } else {
    leg(LLE2, RLE2, C * tableValue(c, LLE2), C * tableValue(c, RLE2));
    leg(LLE6, RLE6, C * tableValue(c, LLE6), C * tableValue(c, RLE6));
  }
  leg(LLE3, RLE3, C * tableValue(c, LLE3), C * tableValue(c, RLE3));
  leg(LLE4, RLE4, C * tableValue(c, LLE4), C * tableValue(c, RLE4));
  leg(LLE5, RLE5, C * tableValue(c, LLE5), C * tableValue(c, RLE5));
  return out;
}

// Each command of the line is (target - reading) * gain for its joint, to the 10 digits sent;
// all 16 engine joints, in command order.
void expectCommands(const std::string& line, const Action::JointTable& targets,
                    const WorldModel& world, double gain) {
  static const JointType kOrder[] = {LAE1, LAE2, LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
                                     RAE1, RAE2, RLE1, RLE2, RLE3, RLE4, RLE5, RLE6};
  size_t at = 0;
  for (JointType joint : kOrder) {
    const std::string head = std::string("(") + Utility::jointName(joint) + " ";
    ASSERT_EQ(0u, line.compare(at, head.size(), head)) << line.substr(at);
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + at + head.size(), &end);
    ASSERT_EQ(')', *end);
    const double reading = static_cast<double>(RadToDeg(world.getJointAngle(joint)));
    const double expected = (targets.at(joint) - reading) * gain;
    EXPECT_NEAR(expected, value, 1e-9 * std::max(1.0, std::fabs(expected))) << head;
    at = static_cast<size_t>(end - line.c_str()) + 1;
  }
  EXPECT_EQ(line.size(), at);
}

// A fresh engine on a standing robot (every joint at 0): the first NORMALWALK request settles
// at once (all scales 1), so the gain is the gait's speed (0.09 for the forward gait's floor).
struct GoldenCase {
  const char* gait;
  double time;  // s
  double turnAmount;
  double hip;  // deg
  double turnL;
  double turnR;
  const char* commands;
};

const GoldenCase kGolden[] = {
    {"WalkForward", 1.0, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -3.520348615)(lae2 0)(lle1 0)(lle2 0.7712205699)(lle3 -1.733853463)"
     "(lle4 -1.56452152)(lle5 1.920807843)(lle6 -0.2699030481)(rae1 -12.40288338)"
     "(rae2 0)(rle1 0)(rle2 0.7712205699)(rle3 8.205501463)(rle4 -5.62613648)"
     "(rle5 3.210902157)(rle6 -0.2699030481)"},
    {"WalkBack", 1.25, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -6.141841135)(lae2 0)(lle1 0)(lle2 -0.09849448457)(lle3 2.771194852)"
     "(lle4 -3.666633342)(lle5 2.517565764)(lle6 -0.2171076329)(rae1 -2.704398865)"
     "(rae2 0)(rle1 0)(rle2 -0.09849448457)(rle3 -1.758764852)(rle4 -0.328176658)"
     "(rle5 0.07820423593)(rle6 -0.2171076329)"},
    {"WalkSide", 0.75, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -17.1)(lae2 -0.8362002163)(lle1 0)(lle2 -0.5164471606)(lle3 4.700210256)"
     "(lle4 -9.400420512)(lle5 4.700210256)(lle6 0.5164471606)(rae1 -17.1)"
     "(rae2 0.8362002163)(rle1 0)(rle2 0.5164471606)(rle3 6.699789744)"
     "(rle4 -13.39957949)(rle5 6.699789744)(rle6 -0.5164471606)"},
    {"DiagonalWalkForward", 2.5, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -8.8)(lae2 1.927708728)(lle1 -1.60239611)(lle2 0.908854364)"
     "(lle3 5.379637993)(lle4 -10.75927599)(lle5 5.379637993)(lle6 -0.908854364)"
     "(rae1 -8.8)(rae2 -1.927708728)(rle1 -0.7590883542)(rle2 -0.908854364)"
     "(rle3 1.220362007)(rle4 -2.440724014)(rle5 1.220362007)(rle6 0.908854364)"},
    {"DiagonalWalkBack", 1.0, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -8.8)(lae2 2.161145232)(lle1 -0.5293128607)(lle2 1.025572616)"
     "(lle3 5.283764791)(lle4 -10.56752958)(lle5 5.283764791)(lle6 -1.025572616)"
     "(rae1 -8.8)(rae2 -2.161145232)(rle1 -1.575572616)(rle2 -1.025572616)"
     "(rle3 1.316235209)(rle4 -2.632470417)(rle5 1.316235209)(rle6 1.025572616)"},
    {"TurnInwards", 1.25, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -10.4)(lae2 -1.013200814)(lle1 -3.904560651)(lle2 -1.013200814)"
     "(lle3 3.010747627)(lle4 -6.021495255)(lle5 3.010747627)(lle6 1.013200814)"
     "(rae1 -10.4)(rae2 1.013200814)(rle1 -3.904560651)(rle2 1.013200814)"
     "(rle3 4.789252373)(rle4 -9.578504745)(rle5 4.789252373)(rle6 -1.013200814)"},
    {"TurnOutwards", 0.75, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -9.6)(lae2 1.2)(lle1 1.705302566e-15)(lle2 0.12)(lle3 5.678460969)"
     "(lle4 -11.35692194)(lle5 5.678460969)(lle6 -0.12)(rae1 -9.6)(rae2 -1.2)"
     "(rle1 1.705302566e-15)(rle2 -0.12)(rle3 1.521539031)(rle4 -3.043078062)"
     "(rle5 1.521539031)(rle6 0.12)"},
    {"RotateInwards", 2.5, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -9.6)(lae2 3.158506663)(lle1 -0.4211200024)(lle2 1.32)(lle3 2.057309737)"
     "(lle4 -4.114619474)(lle5 2.057309737)(lle6 -1.32)(rae1 -9.6)"
     "(rae2 -3.158506663)(rle1 -0.4211200024)(rle2 -1.32)(rle3 5.142690263)"
     "(rle4 -10.28538053)(rle5 5.142690263)(rle6 1.32)"},
    {"RotateOutwards", 1.0, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -11.2)(lae2 3.415569669)(lle1 -4.031139338)(lle2 1.4)(lle3 3.242343599)"
     "(lle4 -6.484687197)(lle5 3.242343599)(lle6 -1.4)(rae1 -11.2)"
     "(rae2 -3.415569669)(rle1 -4.031139338)(rle2 -1.4)(rle3 5.157656401)"
     "(rle4 -10.3153128)(rle5 5.157656401)(rle6 1.4)"},
    {"DynamicStop", 1.25, 1.0, 0.0, 1.0, 1.0,
     "(lae1 -6.4)(lae2 0)(lle1 0)(lle2 0)(lle3 3.577544447)(lle4 -7.155088893)"
     "(lle5 3.577544447)(lle6 0)(rae1 -6.4)(rae2 0)(rle1 0)(rle2 0)"
     "(rle3 1.222455553)(rle4 -2.444911107)(rle5 1.222455553)(rle6 0)"},
    {"Turn", 1.0, 1.0, 0.0, 1.0, 1.0,
     "(lae1 0)(lae2 0)(lle1 0)(lle2 0)(lle3 0)(lle4 0)(lle5 0)(lle6 0)(rae1 0)"
     "(rae2 0)(rle1 0)(rle2 0)(rle3 0)(rle4 0)(rle5 0)(rle6 0)"},
    {"TurnAroundBall", 1.0, 1.0, 0.0, 1.0, 1.0,
     "(lae1 0)(lae2 0)(lle1 0)(lle2 0)(lle3 0)(lle4 0)(lle5 0)(lle6 0)(rae1 0)"
     "(rae2 0)(rle1 0)(rle2 0)(rle3 0)(rle4 0)(rle5 0)(rle6 0)"},
    {"WalkForward", 2.5, 1.5, 5.0, 0.8, 1.2,
     "(lae1 -2.396378806)(lae2 0)(lle1 0.36)(lle2 -0.1020169358)(lle3 -1.52400194)"
     "(lle4 -1.920119966)(lle5 2.420651383)(lle6 -0.3927798441)(rae1 -15.51331019)"
     "(rae2 0)(rle1 0.54)(rle2 1.026010596)(rle3 10.05198051)(rle4 -5.748609651)"
     "(rle5 2.527074925)(rle6 0.3620942339)"},
    {"WalkForward", 0.75, -1.5, 0.0, 1.0, 1.0,
     "(lae1 -7.703731556)(lae2 0)(lle1 0)(lle2 -0.9154557677)(lle3 4.361551684)"
     "(lle4 -7.132753209)(lle5 6.542630268)(lle6 -0.6967011527)(rae1 -8.219500444)"
     "(rae2 0)(rle1 0)(rle2 0.0670742323)(rle3 2.110096316)(rle4 -0.0579047907)"
     "(rle5 -1.410920268)(rle6 0.0960188473)"},
};

TEST(MotionEngineTest, GoldenCommandsOfEachGait) {
  for (const GoldenCase& c : kGolden) {
    SCOPED_TRACE(std::string(c.gait) + " at " + std::to_string(c.time));
    MotionTestWorld w;
    w.cycle(c.time);
    MotionEngine engine(&w.world, &w.agent);
    std::unique_ptr<Action> gait = makeGait(c.gait, &w.world, &w.agent);
    gait->setTurnAmount(c.turnAmount);
    gait->setHipcontroller(c.hip);
    gait->setTurnL(c.turnL);
    gait->setTurnR(c.turnR);
    engine.setEngine(gait.get(), NORMALWALK);
    const std::string line = engine.runEngine();
    EXPECT_EQ(c.commands, line);
    const double gain = gait->getType() == WALKF ? 0.09 : gait->getSpeed();
    EXPECT_EQ(gain, w.agent.engineGain);
    // The same line from the gait's tables: full swings and centres on a standing robot.
    expectCommands(line, expectedTargets(*gait, c.time, 1.0, 1.0), w.world, gain);
  }
}

class EngineTest : public ::testing::Test {
 protected:
  MotionTestWorld w;
  MotionEngine engine{&w.world, &w.agent};
  WalkForward forward{&w.world, &w.agent};
  WalkBack back{&w.world, &w.agent};
};

TEST_F(EngineTest, NoCommandsAtTimeZero) {
  w.cycle(0.0);
  w.agent.engineGain = 0.5;
  engine.setEngine(&forward, NORMALWALK);
  EXPECT_EQ("", engine.runEngine());
  EXPECT_EQ(0.5, w.agent.engineGain);
}

TEST_F(EngineTest, UnreportedJointGetsNoCommand) {
  w.setUnreported(LLE4);
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  const std::string line = engine.runEngine();
  EXPECT_EQ(std::string::npos, line.find("lle4"));
  EXPECT_EQ(15, countFiniteCommands(line));
}

TEST_F(EngineTest, TransitionNeededBetweenKinds) {
  TurnInwards turnIn(&w.world, &w.agent);
  WalkSide side(&w.world, &w.agent);
  RotateInwards rotIn(&w.world, &w.agent);
  RotateInwards rotIn2(&w.world, &w.agent);
  DynamicStop dstop(&w.world, &w.agent);
  struct Case {
    Action* current;
    Action* next;
    bool required;
  } cases[] = {{&turnIn, &side, false}, {&side, &forward, true}, {&rotIn, &rotIn2, true},
               {&dstop, &rotIn, false}, {&forward, &back, true}, {&side, &side, true}};
  w.cycle(1.0);
  for (const Case& c : cases) {
    engine.reset();
    engine.setEngine(c.current, NORMALWALK);
    ASSERT_EQ(c.current, engine.getCurrent());
    EXPECT_EQ(c.required, engine.isRequireTransition(c.next))
        << c.current->getType() << " -> " << c.next->getType();
  }
}

TEST_F(EngineTest, ResetStateAndNoTransitionAfterIt) {
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  w.cycle(1.5);
  engine.reset();
  EXPECT_EQ(2.0, engine.getPeriodFactor());
  EXPECT_EQ(0.1, engine.getAmpScale());
  EXPECT_EQ(0.1, engine.getCentreScale());
  EXPECT_EQ(SOFTSTOP, engine.getMode());
  EXPECT_EQ(nullptr, engine.getCurrent());
  EXPECT_TRUE(engine.isTransitionPending());
  EXPECT_EQ(1.5, engine.getStartTime());
  w.agent.engineGain = 0.06;
  engine.setEngine(&back, SLOWWALK);
  EXPECT_EQ(&back, engine.getCurrent());
  EXPECT_EQ(SLOWWALK, engine.getMode());

  engine.beamReset();
  EXPECT_EQ(5.0, engine.getPeriodFactor());
  EXPECT_EQ(1.0, engine.getAmpScale());
  EXPECT_EQ(SLOWWALK, engine.getMode());
}

TEST_F(EngineTest, AlignDistance) {
  const struct {
    double gain;
    double ballDistance;  // m, seen straight ahead at head level
    double align;
  } cases[] = {{0.05, 0.5, 0.35}, {0.055, 0.5, 0.6}, {0.05, 0.369, 0.6}, {0.02, 3.0, 0.35}};
  for (const auto& c : cases) {
    char vision[64];
    std::snprintf(vision, sizeof(vision), "(See (B (pol %g 0 0)))", c.ballDistance);
    w.cycle(1.0, vision);
    w.agent.engineGain = c.gain;
    engine.setEngine(&forward, NORMALWALK);
    EXPECT_EQ(c.align, w.agent.alignDistance) << c.gain << " " << c.ballDistance;
  }
}

TEST_F(EngineTest, FirstWalkGainFloorAppliesToTheForwardGaitUntilAReset) {
  w.cycle(1.0);
  // Period factor 0.0783 / 0.07: the gain would be 0.07.
  engine.setEngine(&forward, NORMALWALK);
  engine.setcoef(1, 1, 0.0783 / 0.07, 1, 1);
  engine.setActJoints();
  EXPECT_DOUBLE_EQ(0.09, w.agent.engineGain);
  engine.reset();
  engine.setEngine(&forward, NORMALWALK);
  engine.setActJoints();
  EXPECT_LT(w.agent.engineGain, 0.09);
  EXPECT_DOUBLE_EQ(0.0783 / engine.getPeriodFactor(), w.agent.engineGain);
}

TEST_F(EngineTest, RampConvergesAtOnceBelowTheMinimumGain) {
  WalkBack slow(&w.world, &w.agent);  // speed 0.05
  w.cycle(1.0);
  engine.setEngine(&slow, NORMALWALK);
  engine.beamReset();
  // 0.05 / 5 < 0.0155, so the ramp toward period factor 4 ends in one call.
  EXPECT_TRUE(engine.setcoef(1, 0.5, 4, 0.5, 100));
  EXPECT_EQ(4.0, engine.getPeriodFactor());
}

TEST_F(EngineTest, ClampsAfterARampStep) {
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  // NORMALWALK with the gyro at 0: amplitude and period factor move by one step
  // (value - target) / n, the centre scale by 5.1 steps; targets outside the ranges.
  EXPECT_FALSE(engine.setcoef(1, 2.6, 0.1, -0.6, 8.0));
  EXPECT_EQ(1.0, engine.getAmpScale());
  EXPECT_EQ(1.0, engine.getPeriodFactor());
  EXPECT_EQ(0.0, engine.getCentreScale());
}

// The restart step: every restart clears a pending transition and restarts the ramp clock;
// only the settled-gait condition also replaces the current gait; otherwise nothing changes.
// Each case settles the forward gait at 1 s, then asks for the backward gait at 2 s.
TEST(EngineRestartTest, RestartStep) {
  const struct {
    const char* name;
    double gain;
    bool roleChanged;
    bool backwardCurrent;  // else the forward gait stays current
    MotionMode mode;
    bool pending;
    double startTime;  // s
  } cases[] = {
      // A settled gait (gain below 0.04) is replaced at once, without a transition.
      {"settled", 0.03, false, true, NORMALWALK, false, 2.0},
      // A new role restarts the clock; the change of gait still runs a transition.
      {"role change", 0.05, true, false, SLOWWALK, true, 2.0},
      // No restart: the transition starts and the clock keeps the settling time.
      {"none", 0.05, false, false, SLOWWALK, true, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MotionTestWorld w;
    MotionEngine engine(&w.world, &w.agent);
    WalkForward forward(&w.world, &w.agent);
    WalkBack back(&w.world, &w.agent);
    w.cycle(1.0);
    engine.setEngine(&forward, NORMALWALK);
    w.cycle(2.0);
    w.agent.engineGain = c.gain;
    if (c.roleChanged) w.agent.setRole(ATTACKER);
    engine.setEngine(&back, NORMALWALK);
    EXPECT_EQ(c.backwardCurrent ? static_cast<Action*>(&back) : &forward, engine.getCurrent());
    EXPECT_EQ(c.mode, engine.getMode());
    EXPECT_EQ(c.pending, engine.isTransitionPending());
    EXPECT_EQ(c.startTime, engine.getStartTime());
  }
}

TEST_F(EngineTest, TransitionHandsOverOnceTheOldGaitWoundDown) {
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  double t = 2.0;
  for (int i = 0; i < 500 && engine.getCurrent() != &back; ++i) {
    t += 0.02;
    w.cycle(t);
    engine.setEngine(&back, NORMALWALK);
    EXPECT_EQ(16, countFiniteCommands(engine.runEngine()));
  }
  EXPECT_EQ(&back, engine.getCurrent());
  EXPECT_FALSE(engine.isTransitionPending());
}

// The ramp step count n = k*r + extra takes r from the gait that was current: its speed and
// period against the offsets 0.05 and 0.18 s over the spans 0.13 and 0.1911 s, a ratio of
// exactly 0 counting as 1.
double stepRatio(const Action& gait) {
  double rs = (gait.getSpeed() - 0.05) / 0.13;
  double rT = (gait.getT() - 0.18) / 0.1911;
  if (rs == 0.0) rs = 1.0;
  if (rT == 0.0) rT = 1.0;
  return rT / rs;
}

// One ramp step of setEngine, from the scales a gait settled at (all 1, or the reset's 2 for
// the period factor and 0.1 for amplitude and centre) toward the targets of the requested mode
// or of a transition. The first gait settles in NORMALWALK at 1 s; the request comes at 1.5 s
// with the gyroscope at rest (w = 1) and a gain of 0.05 (no restart). A step moves each scale
// by (value - target) / n times the ramp factor: 1 + 0.6 e^0.5 + 0.1 in SLOWWALK and the stops,
// 1 in NORMALWALK; the centre by 1 + 4 e^0.5 + 0.1 (in NORMALWALK e^0).
TEST(EngineRampTest, OneStepTowardTheTargetsOfEachModeAndTransition) {
  enum Gait { FORWARD, BACK, TURN_IN, ROTATE_OUT };
  const struct {
    const char* name;
    Gait first;
    bool fromReset;
    Gait next;
    MotionMode requested;
    bool transition;  // the first gait keeps running, in SLOWWALK, with the transition pending
    double amp, period, centre;  // targets
    double perR, extra;          // n = perR * r + extra
  } cases[] = {
      {"turn-in to forward", TURN_IN, false, FORWARD, NORMALWALK, true, 1, 5, 1, 8, 6},
      {"rotate-out to forward", ROTATE_OUT, false, FORWARD, NORMALWALK, true, 1, 5, 1, 8, 1},
      {"forward to back", FORWARD, false, BACK, NORMALWALK, true, 0.01, 3.3, 0.01, 30, 1},
      {"forward soft stop", FORWARD, false, FORWARD, SOFTSTOP, false, 0.005, 5, 0.01, 30, 1},
      {"turn-in soft stop", TURN_IN, false, TURN_IN, SOFTSTOP, false, 0.005, 5, 0.01, 8, 1},
      {"forward quick stop", FORWARD, false, FORWARD, QUICKSTOP, false, 0.005, 4, 0.01, 8, 1},
      {"rotate-out quick stop", ROTATE_OUT, false, ROTATE_OUT, QUICKSTOP, false, 0.005, 4, 0.01,
       8, 1},
      {"forward slow walk", FORWARD, false, FORWARD, SLOWWALK, false, 0.65, 2.5, 0.4, 8, 1},
      {"turn-in slow walk", TURN_IN, false, TURN_IN, SLOWWALK, false, 1, 1.5, 1, 8, 1},
      {"forward after a reset", FORWARD, true, FORWARD, NORMALWALK, false, 1, 1, 1, 27, 1},
      {"turn-in after a reset", TURN_IN, true, TURN_IN, NORMALWALK, false, 1, 1, 1, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MotionTestWorld w;
    MotionEngine engine(&w.world, &w.agent);
    WalkForward forward(&w.world, &w.agent);
    WalkBack back(&w.world, &w.agent);
    TurnInwards turnIn(&w.world, &w.agent);
    RotateOutwards rotateOut(&w.world, &w.agent);
    Action* gaits[] = {&forward, &back, &turnIn, &rotateOut};
    Action* first = gaits[c.first];
    Action* next = gaits[c.next];

    w.cycle(1.0);
    engine.setEngine(first, NORMALWALK);
    ASSERT_EQ(1.0, engine.getPeriodFactor());
    if (c.fromReset) engine.reset();
    const double p0 = engine.getPeriodFactor();
    const double a0 = engine.getAmpScale();
    const double c0 = engine.getCentreScale();

    w.cycle(1.5);
    w.agent.engineGain = 0.05;
    engine.setEngine(next, c.requested);

    const double n = c.perR * stepRatio(*first) + c.extra;
    ASSERT_GT(n, 7.0) << "the ramp would settle at once";
    const bool normal = !c.transition && c.requested == NORMALWALK;
    const double e = normal ? 1.0 : std::exp(0.5);
    const double factor = normal ? 1.0 : 1.0 + 0.6 * e + 0.1;
    EXPECT_NEAR(p0 - factor * (p0 - c.period) / n, engine.getPeriodFactor(), 1e-12);
    EXPECT_NEAR(a0 - factor * (a0 - c.amp) / n, engine.getAmpScale(), 1e-12);
    EXPECT_NEAR(c0 - (1.0 + 4.0 * e + 0.1) * (c0 - c.centre) / n, engine.getCentreScale(),
                1e-12);
    EXPECT_EQ(c.transition ? first : next, engine.getCurrent());
    EXPECT_EQ(c.transition ? SLOWWALK : c.requested, engine.getMode());
    if (c.transition) {
      EXPECT_TRUE(engine.isTransitionPending());
    }
  }
}

// A transition runs the old gait down, one ramp step per cycle at a steady gain, until its
// scales are within 7 steps of the targets; that cycle sets them to the targets exactly and
// hands over to the new gait.
TEST(EngineRampTest, TransitionHandsOverAtTheTargetsOfTheOldGait) {
  enum Gait { FORWARD, BACK, TURN_IN, ROTATE_OUT };
  const struct {
    const char* name;
    Gait first;
    Gait next;
    double amp, period, centre;
  } cases[] = {
      {"forward to back", FORWARD, BACK, 0.01, 3.3, 0.01},
      {"turn-in to forward", TURN_IN, FORWARD, 1, 5, 1},
      {"rotate-out to back", ROTATE_OUT, BACK, 1, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MotionTestWorld w;
    MotionEngine engine(&w.world, &w.agent);
    WalkForward forward(&w.world, &w.agent);
    WalkBack back(&w.world, &w.agent);
    TurnInwards turnIn(&w.world, &w.agent);
    RotateOutwards rotateOut(&w.world, &w.agent);
    Action* gaits[] = {&forward, &back, &turnIn, &rotateOut};
    w.cycle(1.0);
    engine.setEngine(gaits[c.first], NORMALWALK);
    double t = 1.0;
    double lastPeriod = engine.getPeriodFactor();
    int cycles = 0;
    while (engine.getCurrent() == gaits[c.first] && cycles < 200) {
      t += 0.02;
      w.cycle(t);
      w.agent.engineGain = 0.05;
      engine.setEngine(gaits[c.next], NORMALWALK);
      EXPECT_GT(engine.getPeriodFactor(), lastPeriod);
      lastPeriod = engine.getPeriodFactor();
      ++cycles;
    }
    EXPECT_GT(cycles, 1);
    EXPECT_EQ(gaits[c.next], engine.getCurrent());
    EXPECT_FALSE(engine.isTransitionPending());
    EXPECT_EQ(SLOWWALK, engine.getMode());
    EXPECT_EQ(c.period, engine.getPeriodFactor());
    EXPECT_EQ(c.amp, engine.getAmpScale());
    EXPECT_EQ(c.centre, engine.getCentreScale());
    EXPECT_EQ(static_cast<double>(w.world.getTime()), engine.getStartTime());
  }
}

// A stop ramp ends at its period target with amplitude and centres at 0 (legs to their zero
// angles): 5 for SOFTSTOP, 4 for QUICKSTOP.
TEST(EngineRampTest, StopsSettleAtTheirPeriodTargetWithZeroSwingAndCentres) {
  const struct {
    MotionMode mode;
    double period;
  } cases[] = {{SOFTSTOP, 5.0}, {QUICKSTOP, 4.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    MotionTestWorld w;
    MotionEngine engine(&w.world, &w.agent);
    WalkForward forward(&w.world, &w.agent);
    w.cycle(1.0);
    engine.setEngine(&forward, NORMALWALK);
    double t = 1.0;
    int cycles = 0;
    while (engine.getPeriodFactor() != c.period && cycles < 200) {
      t += 0.02;
      w.cycle(t);
      w.agent.engineGain = 0.05;
      engine.setEngine(&forward, c.mode);
      EXPECT_LE(engine.getPeriodFactor(), c.period);
      ++cycles;
    }
    EXPECT_GT(cycles, 1);
    EXPECT_EQ(c.period, engine.getPeriodFactor());
    EXPECT_EQ(0.0, engine.getAmpScale());
    EXPECT_EQ(0.0, engine.getCentreScale());
    EXPECT_EQ(c.mode, engine.getMode());
  }
}

// A ramp has converged when both the period factor and the amplitude scale are within 7 of
// their steps of the targets; it then takes the targets. Here each is n steps away.
TEST(EngineRampTest, ConvergedWithinSevenSteps) {
  const struct {
    double n;
    bool converged;
  } cases[] = {{1.0, true}, {6.5, true}, {6.99, true}, {7.01, false}, {7.5, false}, {40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    MotionTestWorld w;
    MotionEngine engine(&w.world, &w.agent);
    WalkForward forward(&w.world, &w.agent);
    w.cycle(1.0);
    engine.setEngine(&forward, NORMALWALK);  // settles at 1, 1, 1
    EXPECT_EQ(c.converged, engine.setcoef(1, 0.5, 2.0, 0.8, c.n));
    if (c.converged) {
      EXPECT_EQ(2.0, engine.getPeriodFactor());
      EXPECT_EQ(0.5, engine.getAmpScale());
      EXPECT_EQ(0.8, engine.getCentreScale());
    } else {
      // One NORMALWALK step: period and amplitude by one step, the centre by 5.1.
      EXPECT_NEAR(1.0 + 1.0 / c.n, engine.getPeriodFactor(), 1e-12);
      EXPECT_NEAR(1.0 - 0.5 / c.n, engine.getAmpScale(), 1e-12);
      EXPECT_NEAR(1.0 - 5.1 * 0.2 / c.n, engine.getCentreScale(), 1e-12);
    }
  }
}

// Nothing fills the previous gait or its tables, so the cost is the current gait's speed and
// period against zeros; no gait at all costs 0. The stored cost is a separate plain value.
TEST_F(EngineTest, TransitionCostAgainstNothingIsTheGaitsSpeedAndPeriod) {
  EXPECT_EQ(0.0, engine.calculateTransitionCost());
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  EXPECT_DOUBLE_EQ(0.0783 + 0.3711, engine.calculateTransitionCost());
  TurnInwards turnIn(&w.world, &w.agent);
  engine.reset();
  engine.setEngine(&turnIn, NORMALWALK);
  EXPECT_DOUBLE_EQ(0.13 + 0.18, engine.calculateTransitionCost());
  engine.setTransitionCost(2.5);
  EXPECT_EQ(2.5, engine.getTransitionCost());
  EXPECT_DOUBLE_EQ(0.13 + 0.18, engine.calculateTransitionCost());
  engine.reset();
  EXPECT_EQ(0.0, engine.getTransitionCost());
  EXPECT_EQ(0.0, engine.calculateTransitionCost());
}

// Commands at reduced swings and centres (amplitude scale 0.6, centre scale 0.45, period
// factor 1.3), with joint readings, a hip controller, unequal side factors and bent walks,
// follow the gait's tables.
TEST(EngineCommandsTest, ScaledCommandsFollowTheGaitTables) {
  const char* names[] = {"WalkForward", "WalkBack", "WalkSide", "DiagonalWalkForward",
                         "TurnInwards", "RotateOutwards", "DynamicStop"};
  const double turnAmounts[] = {1.0, 1.5, -1.5};
  double t = 1.13;
  for (const char* name : names) {
    for (double turnAmount : turnAmounts) {
      t += 0.37;
      SCOPED_TRACE(std::string(name) + " turn " + std::to_string(turnAmount));
      MotionTestWorld w;
      w.setJoint(LLE3, 12.5);
      w.setJoint(RLE4, -30.0);
      w.setJoint(LAE1, -80.0);
      w.setJoint(RLE2, 3.0);
      w.cycle(t);
      MotionEngine engine(&w.world, &w.agent);
      std::unique_ptr<Action> gait = makeGait(name, &w.world, &w.agent);
      gait->setTurnAmount(turnAmount);
      gait->setHipcontroller(4.0);
      gait->setTurnL(0.8);
      gait->setTurnR(1.2);
      engine.reset();  // lifts the forward gait's gain floor
      engine.setEngine(gait.get(), NORMALWALK);
      // A ramp of one step settles at its targets at once.
      ASSERT_TRUE(engine.setcoef(1, 0.6, 1.3, 0.45, 1));
      const double A = 0.6;
      const double C = 0.45;
      const std::string line = engine.runEngine();
      const double gain = gait->getSpeed() / 1.3;
      EXPECT_EQ(gain, w.agent.engineGain);
      expectCommands(line, expectedTargets(*gait, w.world.getTime(), A, C), w.world, gain);
    }
  }
}

TEST_F(EngineTest, LongRampStaysFinite) {
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  engine.reset();  // ramp clock at 1 s
  w.cycle(1000.0);
  engine.setEngine(&forward, SLOWWALK);
  // One SLOWWALK step from the reset state, with the ramp time capped at 5 s (gyro 0: w = 1).
  const double r = ((0.3711 - 0.18) / 0.1911) / ((0.0783 - 0.05) / 0.13);
  const double n = 8 * r + 1;
  const double factor = 1.0 + 0.6 * std::exp(5.0) + 0.1;
  EXPECT_NEAR(2.0 - factor * (2.0 - 2.5) / n, engine.getPeriodFactor(), 1e-9);
  EXPECT_EQ(1.0, engine.getAmpScale());
  EXPECT_EQ(1.0, engine.getCentreScale());
  EXPECT_EQ(16, countFiniteCommands(engine.runEngine()));
}

TEST_F(EngineTest, TablelessGaitsGiveFiniteCommands) {
  Turn turn(&w.world, &w.agent);
  TurnAroundBall tab(&w.world, &w.agent);
  double t = 1.0;
  for (Action* gait : {static_cast<Action*>(&turn), static_cast<Action*>(&tab)}) {
    gait->setTurnAmount(1.5);
    for (int i = 0; i < 5; ++i) {
      t += 0.02;
      w.cycle(t);
      engine.setEngine(gait, SLOWWALK);
      EXPECT_EQ(16, countFiniteCommands(engine.runEngine()));
      EXPECT_TRUE(std::isfinite(w.agent.engineGain));
    }
  }
}

}  // namespace

namespace {

// Each command of the line is "(name number)" with the number exactly as "%.10g" writes the
// joint's speed command; extreme joint readings give the longest numbers the engine can send.
TEST_F(EngineTest, CommandsCarryTheWholeNumberForExtremeReadings) {
  w.setJoint(LLE4, -3.3e38);
  w.setJoint(RLE3, 1.2345678e37);
  w.setJoint(LAE1, 1.2345678e-30);
  w.cycle(1.0);
  engine.setEngine(&forward, NORMALWALK);
  const std::string line = engine.runEngine();
  const double gain = w.agent.engineGain;
  int checked = 0;
  for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
    const size_t blank = line.find(' ', open);
    const size_t close = line.find(')', open);
    ASSERT_NE(std::string::npos, blank) << line;
    ASSERT_NE(std::string::npos, close) << line;
    const std::string name = line.substr(open + 1, blank - open - 1);
    int joint = 0;
    while (joint < kJointCount && name != Utility::jointName(joint)) ++joint;
    ASSERT_LT(joint, kJointCount) << name;
    const float angle = w.world.getJointAngle(static_cast<JointType>(joint));
    const double value =
        (engine.getCurr_j().at(joint) - static_cast<double>(RadToDeg(angle))) * gain;
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%.10g", value);
    EXPECT_EQ(expected, line.substr(blank + 1, close - blank - 1)) << name;
    ++checked;
  }
  EXPECT_EQ(16, checked);
  EXPECT_NE(std::string::npos, line.find("e+37)")) << line;
}

}  // namespace

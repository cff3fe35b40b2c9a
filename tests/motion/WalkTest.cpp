/*
 * Pins the walking gaits' constants and joint tables to exact numbers and checks how choosing a
 * side rewrites those tables. A fixture supplies the world and agent models; the tests build gaits
 * on them, call setters and read back the amplitude, centre and phase tables, often comparing
 * whole copies taken before and after a call. Two templates repeat the side checks over many gait
 * types, one on the gait's own type and one through its Walk base. The side step also reads the
 * clock when its side is set, so its tests fix the time with cycle() before setting one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DiagonalWalkBack.h"
#include "DiagonalWalkForward.h"
#include "DynamicStop.h"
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

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
// The exact key set of a gait's tables: two arm and six leg joints on each side, 16 in all. AE3
// and AE4 are not among them, so a gait that gained one of those would fail the size check below.
constexpr JointType kEngineJoints[] = {LAE1, LAE2, LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
                                       RAE1, RAE2, RLE1, RLE2, RLE3, RLE4, RLE5, RLE6};

// Holds copies of the three tables, not references, so a snapshot keeps its values when the gait's
// side is changed later. Equality is exact in every entry, with no tolerance.
struct Snapshot {
  Action::JointTable amplitude, centre, phase;
  bool operator==(const Snapshot& o) const {
    return amplitude == o.amplitude && centre == o.centre && phase == o.phase;
  }
};

Snapshot snap(Action& a) { return {a.getDest_a(), a.getDest_c(), a.getDest_p()}; }

class WalkTest : public ::testing::Test {
 protected:
  MotionTestWorld w;
  // Initialised from w, so both pointers must stay declared after it: members are initialised in
  // order of declaration.
  WorldModel* wm = &w.world;
  AgentModel* am = &w.agent;
};

TEST_F(WalkTest, KindsPeriodsSpeedsAndTableKeys) {
  struct Case {
    std::unique_ptr<Action> gait;
    ActionType type;
    double period;
    double speed;
    // False for a gait whose three tables stay empty; its expected period and speed are then 0.
    bool tables;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<WalkForward>(wm, am), WALKF, 0.3711, 0.0783, true});
  cases.push_back({std::make_unique<WalkBack>(wm, am), WALKB, 0.3711, 0.05, true});
  cases.push_back({std::make_unique<WalkSide>(wm, am), WALKS, 0.295, 0.19, true});
  cases.push_back({std::make_unique<DiagonalWalkForward>(wm, am), WALKDF, 0.3011, 0.11, true});
  cases.push_back({std::make_unique<DiagonalWalkBack>(wm, am), WALKDB, 0.3011, 0.11, true});
  cases.push_back({std::make_unique<Turn>(wm, am), TURN, 0, 0, false});
  cases.push_back({std::make_unique<TurnInwards>(wm, am), TURNIN, 0.18, 0.13, true});
  cases.push_back({std::make_unique<TurnOutwards>(wm, am), TURNOUT, 0.18, 0.12, true});
  cases.push_back({std::make_unique<RotateInwards>(wm, am), ROTIN, 0.18, 0.12, true});
  cases.push_back({std::make_unique<RotateOutwards>(wm, am), ROTOUT, 0.18, 0.14, true});
  cases.push_back({std::make_unique<DynamicStop>(wm, am), DSTOP, 0.3711, 0.08, true});
  cases.push_back({std::make_unique<TurnAroundBall>(wm, am), TAB, 0, 0, false});
  for (Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.type, c.gait->getType());
    // Exact comparison of doubles: a period such as 0.3711 kept as a float anywhere on the way
    // would come back slightly different and fail.
    EXPECT_EQ(c.period, c.gait->getT());
    EXPECT_EQ(c.speed, c.gait->getSpeed());
    EXPECT_EQ("", c.gait->act());
    for (Action::JointTable* table :
         {&c.gait->getDest_a(), &c.gait->getDest_c(), &c.gait->getDest_p()}) {
      if (!c.tables) {
        EXPECT_TRUE(table->empty());
        continue;
      }
      // Size 16 together with one entry for each of the 16 listed joints proves that the table has
      // exactly those keys and no others.
      ASSERT_EQ(16u, table->size());
      for (JointType j : kEngineJoints) EXPECT_EQ(1u, table->count(j)) << j;
    }
  }
}

TEST_F(WalkTest, BackwardGaitRunsTheForwardTablesBackwards) {
  WalkForward f(wm, am);
  WalkBack b(wm, am);
  // Phases are kept raw, not wrapped into one turn. The forward gait has 2.9594 for LAE1 and
  // 2.9594 + pi = 6.100992653589794 for RAE1, half a cycle apart, and the backward gait holds both
  // negated.
  EXPECT_EQ(-6.100992653589794, b.getDest_p()[RAE1]);
  EXPECT_EQ(-2.9594, b.getDest_p()[LAE1]);
  EXPECT_EQ(2.2855, b.getDest_p()[LLE2]);
  for (JointType j : kEngineJoints) {
    EXPECT_EQ(-f.getDest_p()[j], b.getDest_p()[j]) << j;
    EXPECT_EQ(f.getDest_a()[j], b.getDest_a()[j]) << j;
  }
  // Centres are not negated like the phases. LLE3 and LLE5 have fixed values here, equal on left
  // and right, while LLE4 must match the forward gait, so retuning that centre in one gait alone
  // fails.
  EXPECT_EQ(10.1243, b.getDest_c()[LLE3]);
  EXPECT_EQ(10.1243, b.getDest_c()[RLE3]);
  EXPECT_EQ(25.9577, b.getDest_c()[LLE5]);
  EXPECT_EQ(25.9577, b.getDest_c()[RLE5]);
  EXPECT_EQ(f.getDest_c()[LLE4], b.getDest_c()[LLE4]);
  EXPECT_EQ(6.100992653589794, f.getDest_p()[RAE1]);
  EXPECT_EQ(-88.4624, f.getDest_c()[LAE1]);
}

// Gaits whose construction installs the other-side column: any side but SIDE_RIGHT keeps the
// tables; SIDE_RIGHT written twice equals once; going back restores construction.
template <typename Gait>
void checkSideColumns(WorldModel* wm, AgentModel* am) {
  Gait g(wm, am);
  const Snapshot built = snap(g);
  // The value 7 is no named side. It must be stored and returned as given, yet leave the tables as
  // SIDE_NONE and SIDE_LEFT do.
  for (Side s : {SIDE_NONE, SIDE_LEFT, static_cast<Side>(7)}) {
    g.setSide(s);
    EXPECT_TRUE(built == snap(g));
    EXPECT_EQ(s, g.getSide());
  }
  g.setSide(SIDE_RIGHT);
  const Snapshot right = snap(g);
  // Without this check a setSide() that did nothing to the tables would pass all the others.
  EXPECT_FALSE(built == right);
  // The second call must assign the same column again. A setter that swapped or negated entries in
  // place would undo itself here.
  g.setSide(SIDE_RIGHT);
  EXPECT_TRUE(right == snap(g));
  EXPECT_EQ(SIDE_RIGHT, g.getSide());
  // Action's getSide() is a separate reading that the gait's setter does not reach: code holding
  // an Action reference sees SIDE_NONE even after SIDE_RIGHT was set.
  EXPECT_EQ(SIDE_NONE, static_cast<Action&>(g).getSide());
  g.setSide(SIDE_LEFT);
  EXPECT_TRUE(built == snap(g));
}

TEST_F(WalkTest, SideColumnsOfTheMirroredGaits) {
  checkSideColumns<TurnInwards>(wm, am);
  checkSideColumns<TurnOutwards>(wm, am);
  checkSideColumns<RotateInwards>(wm, am);
  checkSideColumns<RotateOutwards>(wm, am);
  checkSideColumns<DiagonalWalkBack>(wm, am);
  checkSideColumns<DiagonalWalkForward>(wm, am);
  checkSideColumns<DynamicStop>(wm, am);
}

// The column checks above compare tables only with each other, so this test ties chosen entries to
// literal values.
TEST_F(WalkTest, RightColumnValues) {
  TurnInwards ti(wm, am);
  ti.setSide(SIDE_RIGHT);
  EXPECT_EQ(kHalfPi, ti.getDest_p()[LLE1]);
  EXPECT_EQ(-kHalfPi, ti.getDest_p()[RAE2]);
  EXPECT_EQ(kPi, ti.getDest_p()[LLE4]);

  RotateOutwards ro(wm, am);
  // This phase is -pi in both columns, so a side change must leave it alone while LLE1 takes the
  // right column's value.
  EXPECT_EQ(-kPi, ro.getDest_p()[RLE3]);
  ro.setSide(SIDE_RIGHT);
  EXPECT_EQ(-kPi, ro.getDest_p()[RLE3]);
  EXPECT_EQ(-kHalfPi, ro.getDest_p()[LLE1]);

  DiagonalWalkForward df(wm, am);
  EXPECT_EQ(14.0, df.getDest_a()[LLE1]);
  EXPECT_EQ(9.5, df.getDest_a()[RLE1]);
  EXPECT_EQ(-kPi, df.getDest_p()[LLE4]);
  df.setSide(SIDE_RIGHT);
  // The right column is tuned separately and is no mirror image: swapping the left column's 14.0
  // and 9.5 would give 9.5 and 14.0, but 7.5 and 15.0 are expected.
  EXPECT_EQ(7.5, df.getDest_a()[LLE1]);
  EXPECT_EQ(15.0, df.getDest_a()[RLE1]);
  // -pi and pi are the same angle, but the table entries differ and are compared as numbers, so
  // the sign matters here.
  EXPECT_EQ(kPi, df.getDest_p()[LLE4]);
  EXPECT_EQ(kPi, df.getDest_p()[RLE5]);
  EXPECT_EQ(kHalfPi, df.getDest_p()[LLE1]);
  EXPECT_EQ(kHalfPi, df.getDest_p()[LLE2]);

  DiagonalWalkBack db(wm, am);
  db.setSide(SIDE_RIGHT);
  EXPECT_EQ(10.0, db.getDest_a()[LLE1]);
  EXPECT_EQ(11.0, db.getDest_a()[RLE1]);
  EXPECT_EQ(-kHalfPi, db.getDest_p()[LLE1]);

  DynamicStop ds(wm, am);
  ds.setSide(SIDE_RIGHT);
  EXPECT_EQ(kPi, ds.getDest_p()[LLE3]);
  EXPECT_EQ(0.0, ds.getDest_p()[LLE4]);
  EXPECT_EQ(0.0, ds.getDest_p()[RLE3]);
  EXPECT_EQ(kPi, ds.getDest_p()[RLE4]);
}

TEST_F(WalkTest, SideStepSwingsFromTheStepPhase) {
  WalkSide s(wm, am);
  // getSide() does not describe a freshly built side step: it says SIDE_LEFT while the phases are
  // those of SIDE_RIGHT, until setSide() is called.
  EXPECT_EQ(SIDE_LEFT, s.getSide());
  // Construction installs the SIDE_RIGHT phases.
  EXPECT_EQ(kHalfPi, s.getDest_p()[LLE2]);
  EXPECT_EQ(-kHalfPi, s.getDest_p()[RLE6]);

  w.cycle(0.0);
  s.setSide(SIDE_RIGHT);
  // At time 0 the left leg has the lifting amplitudes and the right leg has zeros. The clock
  // decides this, not the side.
  EXPECT_EQ(20.0, s.getDest_a()[LLE3]);
  EXPECT_EQ(40.0, s.getDest_a()[LLE4]);
  EXPECT_EQ(20.0, s.getDest_a()[LLE5]);
  EXPECT_EQ(0.0, s.getDest_a()[RLE3]);
  EXPECT_EQ(0.0, s.getDest_a()[RLE4]);
  EXPECT_EQ(0.0, s.getDest_a()[RLE5]);
  EXPECT_EQ(kHalfPi, s.getDest_p()[LLE2]);

  const Snapshot right = snap(s);
  for (Side side : {SIDE_NONE, SIDE_LEFT, static_cast<Side>(9)}) {
    s.setSide(side);
    EXPECT_EQ(-kHalfPi, s.getDest_p()[LLE2]);
    EXPECT_EQ(kHalfPi, s.getDest_p()[RLE2]);
    EXPECT_EQ(-kHalfPi, s.getDest_p()[LLE6]);
    EXPECT_EQ(kHalfPi, s.getDest_p()[RLE6]);
    EXPECT_EQ(kHalfPi, s.getDest_p()[LAE2]);
    // The clock still stands at 0, so the other sides change phases but leave the amplitudes equal
    // to those set with SIDE_RIGHT.
    EXPECT_EQ(right.amplitude, s.getDest_a());
  }

  // A quarter period later the right leg swings.
  w.cycle(0.295 * 0.25);
  // The same side as in the first call, now at 0.07375 s of the 0.295 s period, moves the
  // amplitudes to the other leg.
  s.setSide(SIDE_RIGHT);
  EXPECT_EQ(0.0, s.getDest_a()[LLE3]);
  EXPECT_EQ(40.0, s.getDest_a()[RLE4]);
  EXPECT_EQ(20.0, s.getDest_a()[RLE3]);
  EXPECT_EQ(0.0, s.getDest_a()[LLE4]);
}

TEST_F(WalkTest, OwnSidesAndTurnAmountOfTheTablelessGaits) {
  Turn turn(wm, am);
  EXPECT_EQ(SIDE_NONE, turn.getSide());
  EXPECT_EQ(0.0, turn.getTurnAmount());
  turn.setTurnAmount(2.5);
  turn.setSide(SIDE_RIGHT);
  EXPECT_EQ(2.5, turn.getTurnAmount());
  // Turn keeps its own amount: read through Action the value is 1.0, not the 2.5 just set.
  EXPECT_EQ(1.0, static_cast<Action&>(turn).getTurnAmount());
  EXPECT_EQ(SIDE_RIGHT, turn.getSide());
  EXPECT_EQ(SIDE_NONE, static_cast<Action&>(turn).getSide());

  TurnAroundBall tab(wm, am);
  EXPECT_EQ(SIDE_LEFT, tab.getSide());
  tab.setSide(SIDE_RIGHT);
  EXPECT_EQ(SIDE_RIGHT, tab.getSide());
  EXPECT_TRUE(tab.getDest_p().empty());
}

// The side setter a gait has is the one reached through Walk as well: the same side and the
// same tables as the call on the gait's own type. The forward and backward gaits take no side.
template <typename Gait>
void checkSideThroughWalk(WorldModel* wm, AgentModel* am, bool hasSide) {
  // The four ordered pairs cover repeating a side as well as changing it in both directions, since
  // the tables could depend on the side set before.
  for (Side first : {SIDE_RIGHT, SIDE_LEFT}) {
    for (Side second : {SIDE_LEFT, SIDE_RIGHT}) {
      Gait direct(wm, am);
      Gait viaBase(wm, am);
      const Snapshot built = snap(direct);
      direct.setSide(first);
      direct.setSide(second);
      Walk& base = viaBase;
      base.setSide(first);
      base.setSide(second);
      EXPECT_TRUE(snap(direct) == snap(viaBase)) << first << " then " << second;
      EXPECT_EQ(direct.getSide(), base.getSide());
      // A gait without a side ignores both calls and still reports SIDE_NONE.
      EXPECT_EQ(hasSide ? second : SIDE_NONE, base.getSide());
      EXPECT_EQ(SIDE_NONE, static_cast<Action&>(viaBase).getSide());
      if (!hasSide) {
        EXPECT_TRUE(built == snap(viaBase));
      }
    }
  }
}

TEST_F(WalkTest, SideSetterIsTheSameThroughTheWalkBase) {
  w.cycle(0.0);  // the side step's swing reads the clock: every call at one time
  checkSideThroughWalk<WalkSide>(wm, am, true);
  checkSideThroughWalk<DiagonalWalkForward>(wm, am, true);
  checkSideThroughWalk<DiagonalWalkBack>(wm, am, true);
  checkSideThroughWalk<TurnInwards>(wm, am, true);
  checkSideThroughWalk<TurnOutwards>(wm, am, true);
  checkSideThroughWalk<RotateInwards>(wm, am, true);
  checkSideThroughWalk<RotateOutwards>(wm, am, true);
  checkSideThroughWalk<DynamicStop>(wm, am, true);
  checkSideThroughWalk<Turn>(wm, am, true);
  checkSideThroughWalk<TurnAroundBall>(wm, am, true);
  checkSideThroughWalk<WalkForward>(wm, am, false);
  checkSideThroughWalk<WalkBack>(wm, am, false);

  // The side step told SIDE_LEFT through Walk writes the left rolls and the swing.
  WalkSide step(wm, am);
  static_cast<Walk&>(step).setSide(SIDE_LEFT);
  // This holds from construction already; the phases below, which start as the right ones, show
  // that the call through Walk took effect.
  EXPECT_EQ(SIDE_LEFT, step.getSide());
  EXPECT_EQ(-kHalfPi, step.getDest_p()[LLE2]);
  EXPECT_EQ(kHalfPi, step.getDest_p()[RLE6]);
  EXPECT_EQ(0.0, step.getDest_a()[RLE4]);  // the left leg swings at time 0
}

// Two different bounds are at work: the setter clamps to 0.15 either way, while inCurveLimits()
// accepts only amounts strictly inside 0.14. So 0.145 is stored unchanged yet is outside the
// limits.
TEST_F(WalkTest, CurveAmountLimits) {
  WalkForward f(wm, am);
  EXPECT_EQ(0.0, f.getCurveAmount());
  const struct {
    double in;
    double stored;
    bool inLimits;
  } cases[] = {{0.2, 0.15, false},   {-0.2, -0.15, false}, {0.145, 0.145, false},
               {0.14, 0.14, false},  {-0.14, -0.14, false}, {0.1, 0.1, true},
               {-0.139, -0.139, true}};
  for (const auto& c : cases) {
    f.setCurveAmount(c.in);
    EXPECT_EQ(c.stored, f.getCurveAmount()) << c.in;
    EXPECT_EQ(c.inLimits, Walk::inCurveLimits(c.in)) << c.in;
  }
  // Comparisons with NaN are false, so the check must ask whether the amount is inside; asking
  // whether it is outside and negating the answer would accept NaN.
  EXPECT_FALSE(Walk::inCurveLimits(std::nan("")));
}

}  // namespace

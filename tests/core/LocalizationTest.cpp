// Self-localisation: fixes from two, three and more landmarks on both sides, the candidate
// choices, the heading (circular mean), confidence bookkeeping and the least-squares fix.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Localization.h"
#include "SensingScene.h"

using sensingtest::Pose;
using sensingtest::Scene;

namespace {

// Positions are in metres, so this is 1 mm; the heading tolerance below is in degrees.
constexpr float kPosTol = 1e-3f;
constexpr float kHeadingTol = 1e-2f;

void expectAt(const Salt::Vector3f& p, float x, float y, const std::string& what) {
  EXPECT_NEAR(p.x(), x, kPosTol) << what;
  EXPECT_NEAR(p.y(), y, kPosTol) << what;
  // A fix is a point on the ground, so z must be exactly 0, not just close to it.
  EXPECT_EQ(p.z(), 0.0f) << what;
}

}  // namespace

// Runs the whole localize() step on landmarks placed for a known pose, which must come back as
// position, heading, full confidence and new last confident position. For side right the pose is
// in the team's own view, turned by 180 degrees: (-6, -3) is the field point (6, 3), near the
// right goal line.
TEST(Localization, RecoversThePoseFromTheLandmarksOfEitherSide) {
  struct Case {
    const char* side;
    Pose pose;
    std::vector<const char*> flags;
    const char* what;
  };
  const Case cases[] = {
      {"left", {-8.0f, 0.0f, 0.0f}, {"G1L", "G2L"}, "two posts behind"},
      {"left", {3.0f, 2.0f, 20.0f}, {"F1R", "G1R", "G2R", "F2R"}, "whole far line"},
      {"left", {-2.0f, -4.0f, 300.0f}, {"F1R", "F2R"}, "far corner pair"},
      {"left", {-5.0f, 1.0f, 170.0f}, {"F2L", "G1L", "F1L"}, "no listed triple: the pairs"},
      {"left", {-5.0f, 1.0f, 170.0f}, {"F2L", "G1L", "F1L", "F1R"}, "pair next to F1R"},
      {"left", {0.5f, -6.0f, 90.0f}, {"F2L", "G2L", "F2R"}, "triple and cross pair"},
      {"right", {-3.0f, 2.0f, 10.0f}, {"F1L", "G1L", "G2L"}, "right side, far line"},
      {"right", {-6.0f, -3.0f, 200.0f}, {"G1R", "G2R", "F2R"}, "right side, own line"},
      {"right", {4.0f, 5.0f, 45.0f}, {"F2L", "F1L"}, "right side, pair"},
  };
  for (const Case& c : cases) {
    Scene scene(c.side);
    // A stored position inside the field, away from the own goal.
    scene.world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    // Two landmarks on one goal line fit two mirrored points. For the first case these are x = -8
    // and x = -13, and a last confident x of 0 selects the one on the field.
    scene.world.setLastConfidentPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    // Starts below full, so that the 100 expected later can only come from the fix.
    scene.world.setConfidence(80);
    for (const char* name : c.flags) scene.see({name}, c.pose);
    Localization localization(&scene.world, &scene.agent);
    localization.localize();
    expectAt(scene.world.getMyPosition(), c.pose.x, c.pose.y, c.what);
    EXPECT_NEAR(scene.agent.getMyDirection(), c.pose.heading, kHeadingTol) << c.what;
    EXPECT_EQ(scene.world.getConfidence(), 100) << c.what;
    expectAt(scene.world.getLastConfidentPosition(), c.pose.x, c.pose.y, c.what);
  }
}

// Two landmarks are not enough by themselves: F1L and F1R stand on opposite goal lines, so no
// position is computed, one point of confidence is lost and the last confident position is taken.
TEST(Localization, LandmarksOfDifferentGoalLinesAloneGiveNoFix) {
  Scene scene("left");
  const Salt::Vector3f last(1.0f, 2.0f, 0.0f);
  scene.world.setLastConfidentPosition(last);
  scene.world.setMyPosition(Salt::Vector3f(4.0f, 4.0f, 0.0f));
  // Seen from the last confident position, not from the stored (4, 4). The heading comes out as 90
  // only if it is worked out after the fallback; from (4, 4) the two bearings would put it about 4
  // degrees off.
  scene.see({"F1L", "F1R"}, {last.x(), last.y(), 90.0f});
  Localization localization(&scene.world, &scene.agent);
  localization.localize();
  EXPECT_EQ(scene.world.getConfidence(), 99);
  expectAt(scene.world.getMyPosition(), last.x(), last.y(), "falls back");
  EXPECT_NEAR(scene.agent.getMyDirection(), 90.0f, kHeadingTol) << "the heading still comes from them";
}

// A distance at the float limit (one beyond it the parser reads as 0) squares to infinity.
TEST(Localization, AFlagAtAnOverflowingDistanceGivesNoFix) {
  struct Case {
    std::vector<const char*> flags;
    const char* far;  // seen at the float limit
    bool fix;         // the other landmarks still give one
  };
  // The bad flag is tried in both places of a pair, where no fix remains, and then among four on
  // one line, where the other three must still give the exact position.
  const Case cases[] = {
      {{"G1L", "G2L"}, "G1L", false},
      {{"G1L", "G2L"}, "G2L", false},
      {{"F1R", "G1R", "G2R", "F2R"}, "F1R", true},
  };
  const Pose truth{2.0f, -1.0f, 10.0f};
  const Salt::Vector3f last(1.0f, 2.0f, 0.0f);
  for (const Case& c : cases) {
    Scene scene("left");
    scene.world.setLastConfidentPosition(last);
    scene.world.setConfidence(100);
    for (const char* name : c.flags) scene.see({name}, truth);
    Flag* far = scene.world.getFlag(c.far);
    // Only the distance is spoiled; the bearing stays true to the pose.
    far->setPolar(Polar(std::numeric_limits<float>::max(), far->getPolar().getTheta(), 0.0f));
    Localization localization(&scene.world, &scene.agent);
    localization.localize();
    const std::string what = std::string(c.far) + " far";
    if (c.fix) {
      expectAt(scene.world.getMyPosition(), truth.x, truth.y, what);
      EXPECT_EQ(scene.world.getConfidence(), 100) << what;
    } else {
      expectAt(scene.world.getMyPosition(), last.x(), last.y(), what);
      EXPECT_EQ(scene.world.getConfidence(), 99) << what;
    }
    // Holds on both paths: a fix is stored as the last confident position, and without one the
    // position is copied from it.
    expectAt(scene.world.getLastConfidentPosition(), scene.world.getMyPosition().x(),
             scene.world.getMyPosition().y(), what);
  }
}

// Both candidates lie 2.5 m from the goal line, on either side of it. The choice is not the
// nearest one: with a last x of 10.5, -8 is 18.5 m away and -13 is 23.5 m away, yet -13 is taken.
// The case pairs pin the switch: at the own goal 10.5 already flips it, at the far goal -10.5 does
// not yet.
TEST(Localization, TwoFlagChoiceFollowsTheLastConfidentX) {
  struct Case {
    Pose pose;
    std::vector<const char*> flags;
    float lastX;
    float expectedX;
  };
  const Case cases[] = {
      {{-8.0f, 0.0f, 0.0f}, {"G2L", "G1L"}, 10.4f, -8.0f},
      {{-8.0f, 0.0f, 0.0f}, {"G2L", "G1L"}, 10.5f, -13.0f},  // behind the own goal line
      {{8.0f, 0.0f, 0.0f}, {"G1R", "G2R"}, -10.5f, 8.0f},
      {{8.0f, 0.0f, 0.0f}, {"G1R", "G2R"}, -10.6f, 13.0f},  // behind the far goal line
  };
  for (const Case& c : cases) {
    Scene scene("left");
    scene.world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    scene.world.setLastConfidentPosition(Salt::Vector3f(c.lastX, 0.0f, 0.0f));
    scene.see({c.flags[0], c.flags[1]}, c.pose);
    Localization localization(&scene.world, &scene.agent);
    const Salt::Vector3f fix = localization.localizeWithTwoFlags(*scene.world.getFlag(c.flags[0]),
                                                                 *scene.world.getFlag(c.flags[1]));
    expectAt(fix, c.expectedX, 0.0f, std::string(c.flags[0]) + " last x " + std::to_string(c.lastX));
  }
}

// With the stored position close to the own goal, the body direction replaces the rule on the last
// confident x. Directions strictly between 90 and 270 give the point on the field at -10.5 + 1 =
// -9.5; 90 and 270 themselves give -11.5, behind the line.
TEST(Localization, NearTheOwnGoalTheHeadingPicksTheCandidate) {
  const Pose truth{-9.5f, 1.5f, 180.0f};
  struct Case {
    float direction;
    float expectedX;
  };
  // h = 1 m from the goal line: B is on the field, A behind the goal line.
  const Case cases[] = {{180.0f, -9.5f}, {91.0f, -9.5f}, {90.0f, -11.5f}, {270.0f, -11.5f}, {0.0f, -11.5f}};
  for (const Case& c : cases) {
    Scene scene("left");
    scene.world.setMyPosition(Salt::Vector3f(truth.x, truth.y, 0.0f));
    // A last confident position that the plain rule would use to pick the other candidate.
    scene.world.setLastConfidentPosition(Salt::Vector3f(c.expectedX < -10.5f ? 5.0f : 20.0f, 1.5f, 0.0f));
    scene.agent.setMyDirection(c.direction);
    scene.see({"G2L", "G1L"}, truth);
    Localization localization(&scene.world, &scene.agent);
    const Salt::Vector3f fix = localization.localizeWithTwoFlags(*scene.world.getFlag("G2L"),
                                                                 *scene.world.getFlag("G1L"));
    expectAt(fix, c.expectedX, truth.y, "direction " + std::to_string(c.direction));
  }
}

// Each landmark gives one estimate, its field bearing from the stored position minus the bearing
// at which it was seen. These are averaged as angles, so that estimates a full turn apart agree.
TEST(Localization, HeadingIsTheCircularMeanOfTheEstimates) {
  struct Case {
    const char* side;
    Salt::Vector3f stored;
    std::vector<std::pair<const char*, float>> seen;  // landmark, camera bearing
    float heading;
  };
  const Case cases[] = {
      // Same y, larger x, seen at -10: the estimate 370.
      {"left", {0.0f, 1.0f, 0.0f}, {{"G1R", -10.0f}}, 10.0f},
      {"left", {6.5f, 3.0f, 0.0f}, {{"F1R", 45.0f}, {"G2R", -45.0f}}, 0.0f},
      // Estimates 100 and 460 are one heading, not 280.
      {"left", {6.5f, 3.0f, 0.0f}, {{"F1R", -55.0f}, {"G2R", -145.0f}}, 100.0f},
  };
  for (const Case& c : cases) {
    Scene scene(c.side);
    scene.world.setMyPosition(c.stored);
    std::vector<Flag*> flags;
    for (const auto& s : c.seen) {
      Flag* flag = scene.world.getFlag(s.first);
      // The distance is the same 5 for each landmark and does not match the stored positions, so
      // the result has to rest on the bearings alone.
      flag->setPolar(Polar(5.0f, s.second, 0.0f));
      flag->setSeen(true);
      flags.push_back(flag);
    }
    Localization localization(&scene.world, &scene.agent);
    EXPECT_NEAR(localization.calculateOrientation(flags), c.heading, kHeadingTol) << c.heading;
  }

  // Side right: stored (-5, -3) is the field point (5, 3); body turned to 200 in the field.
  Scene scene("right");
  scene.world.setMyPosition(Salt::Vector3f(-5.0f, -3.0f, 0.0f));
  scene.see({"F1R", "G1R", "G2R"}, {-5.0f, -3.0f, 20.0f});
  std::vector<Flag*> flags = {scene.world.getFlag("F1R"), scene.world.getFlag("G1R"),
                              scene.world.getFlag("G2R")};
  Localization localization(&scene.world, &scene.agent);
  EXPECT_NEAR(localization.calculateOrientation(flags), 20.0f, kHeadingTol);
  // Without landmarks there is no mean to take, and the caller gets the unknown marker instead of
  // a heading that looks real.
  EXPECT_EQ(localization.calculateOrientation({}), UNKNOWN_VALUE);
}

// The landmarks are seen from a turned head, so the yaw must be taken into account to get the
// body's heading. 0.5 rad is about 28.6 degrees, far above the tolerance if it were left out or
// confused with degrees.
TEST(Localization, HeadYawIsTakenOutOfTheBearings) {
  const float yaw = 0.5f;  // rad
  Scene scene("left", yaw);
  scene.world.setLastConfidentPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  const Pose truth{2.0f, -1.0f, 30.0f};
  scene.see({"F1R", "G1R", "G2R"}, truth, yaw);
  Localization localization(&scene.world, &scene.agent);
  localization.localize();
  EXPECT_NEAR(scene.agent.getMyDirection(), truth.heading, kHeadingTol);
}

// Each localize() call without landmarks costs one point: 100 - 31 = 69. A single fix then brings
// it back to 100 at once, not step by step.
TEST(Localization, ConfidenceDropsPerBlindCycleAndAFixRestoresIt) {
  Scene scene("left");
  scene.agent.setMyDirection(42.0f);
  const Salt::Vector3f last(-3.0f, 1.0f, 0.0f);
  scene.world.setLastConfidentPosition(last);
  Localization localization(&scene.world, &scene.agent);
  for (int i = 0; i < 31; ++i) localization.localize();
  EXPECT_EQ(scene.world.getConfidence(), 69);
  expectAt(scene.world.getMyPosition(), last.x(), last.y(), "blind");
  EXPECT_EQ(scene.agent.getMyDirection(), 42.0f) << "no landmark, no new heading";

  const Pose truth{1.0f, 1.0f, 0.0f};
  scene.see({"F1R", "G1R", "G2R"}, truth);
  localization.localize();
  EXPECT_EQ(scene.world.getConfidence(), 100);
  expectAt(scene.world.getLastConfidentPosition(), truth.x, truth.y, "fix");
}

// The visible landmarks would give a fix at (1, 1), but a fallen agent does not use them.
// Confidence stays at 100, so this is not treated as a blind cycle, which would cost a point.
TEST(Localization, FallenKeepsTheLastConfidentPosition) {
  Scene scene("left");
  const Salt::Vector3f last(-3.0f, 1.0f, 0.0f);
  scene.world.setLastConfidentPosition(last);
  scene.world.setConfidence(100);
  scene.see({"F1R", "G1R", "G2R"}, {1.0f, 1.0f, 0.0f});
  Frame& frame = scene.world.getCurrentFrame();
  frame.setBodyAcc(Salt::Vector3f(9.0f, 9.0f, 0.0f));
  for (int i = 0; i < 5; ++i) scene.agent.checkIfFall();
  // The rest means nothing unless the agent counts as fallen, so the test stops here if the
  // accelerations did not lead to that.
  ASSERT_TRUE(scene.agent.getFalls());
  Localization localization(&scene.world, &scene.agent);
  localization.localize();
  expectAt(scene.world.getMyPosition(), last.x(), last.y(), "fallen");
  EXPECT_EQ(scene.world.getConfidence(), 100);
}

// localizeWithAllFlags also works from the stored position, which is why it is set before each
// call. Four landmarks or two are enough here, and one gives kNoFix.
TEST(Localization, LeastSquaresFixAndItsDegenerateCases) {
  for (const char* side : {"left", "right"}) {
    Scene scene(side);
    const Pose truth{-4.0f, 2.5f, 0.0f};
    scene.world.setMyPosition(Salt::Vector3f(truth.x, truth.y, 0.0f));
    scene.see({"F1L", "G2L", "F2R", "G1R"}, truth);
    Localization localization(&scene.world, &scene.agent);
    std::vector<Flag*> flags = {scene.world.getFlag("F1L"), scene.world.getFlag("G2L"),
                                scene.world.getFlag("F2R"), scene.world.getFlag("G1R")};
    expectAt(localization.localizeWithAllFlags(flags), truth.x, truth.y, side);
    // Leaves F1L and G2L, both on the line x = -10.5. They still suffice because the stored
    // position lies off that line, at x = -4.
    flags.resize(2);
    expectAt(localization.localizeWithAllFlags(flags), truth.x, truth.y, side);
    flags.resize(1);
    EXPECT_EQ(localization.localizeWithAllFlags(flags), Localization::kNoFix);
  }

  // Both posts of one goal and a stored position on the same goal line: no unique solution.
  Scene scene("left");
  // Posts and stored position all have x = -10.5, so nothing settles the distance from that line,
  // and the result must be kNoFix instead of an arbitrary point.
  scene.world.setMyPosition(Salt::Vector3f(-10.5f, 5.0f, 0.0f));
  scene.see({"G1L", "G2L"}, {-6.0f, 0.0f, 0.0f});
  Localization localization(&scene.world, &scene.agent);
  const std::vector<Flag*> flags = {scene.world.getFlag("G1L"), scene.world.getFlag("G2L")};
  EXPECT_EQ(localization.localizeWithAllFlags(flags), Localization::kNoFix);
}

// Filter() reads the world model's position and writes the smoothed one back, so the position is
// set anew before each call. The same Localization serves both calls, because the second result
// depends on the first.
TEST(Localization, FilterSmoothsTheWorldModelsPosition) {
  Scene scene("left");
  Localization localization(&scene.world, &scene.agent);
  scene.world.setMyPosition(Salt::Vector3f(1.0f, 2.0f, 0.3f));
  localization.Filter();
  // Rebuilt with z = 0 because expectAt insists on that; the real z of 0.3 must pass unchanged and
  // is checked separately.
  expectAt(Salt::Vector3f(scene.world.getMyPosition().x(), scene.world.getMyPosition().y(), 0.0f),
           1.0f, 2.0f, "first call passes");
  EXPECT_EQ(scene.world.getMyPosition().z(), 0.3f);
  scene.world.setMyPosition(Salt::Vector3f(2.0f, 2.0f, 0.0f));
  localization.Filter();
  EXPECT_NEAR(scene.world.getMyPosition().x(), 1.0f + 0.99751515754f, 1e-4f);
}

// The field orientation predicates of the behaviour base, fed goal-post sightings through the
// parser at chosen game times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Behaviour.h"
#include "BehaviourRig.h"

namespace {

using behaviourtest::BehaviourRig;

// Larger than the greatest age in the tables (30 s), so kNow - age stays a positive game time.
constexpr double kNow = 100.0;     // game time of the question, seconds
// Compared with ==, which works because the marker is assigned as is and real ages are 0 or more.
constexpr double kNever = -1.0;    // age marker: the post was never seen

// Makes the base class usable by itself. The tests ask only its orientation methods and never call
// behave(), so a null action is enough.
class Probe : public Behaviour {
 public:
  Probe(WorldModel* w, AgentModel* a) : Behaviour(w, a, ALIGNTOBALL) {}
  Action* behave() override { return nullptr; }
};

struct Sighting {
  const char* post;
  float bearing;   // degrees, camera-relative
  float distance;  // metres
  double age;      // seconds of game time before kNow; kNever for never seen
};

// Each post seen once, the oldest first, then a message at kNow without any post.
void seePosts(BehaviourRig& rig, std::vector<Sighting> posts) {
  // Descending age means ascending game time: ages 1.5 and 0 are sent at 98.5 and then 100, so the
  // clock never runs backwards. kNever (-1) sorts last and is skipped in the loop.
  std::sort(posts.begin(), posts.end(),
            [](const Sighting& a, const Sighting& b) { return a.age > b.age; });
  for (const Sighting& s : posts) {
    if (s.age == kNever) continue;
    rig.see(s.post, s.distance, s.bearing);
    // One message per post, even when two share an age; those two arrive in separate cycles with
    // the same game time.
    rig.cycleAtGameTime(kNow - s.age);
  }
  // Moves the clock on to the moment of the question. Without it, posts last seen 1.5 s ago would
  // leave the game time at 98.5 and still look fresh.
  rig.cycleAtGameTime(kNow);
}

// Lets a table row name the method to call. The own-goal pair reads differently from the opponent
// pair: kExactlyFacingMyGoal is met by one recent own post at a bearing of 40, while kFacingMyGoal
// needs both posts, one on each side of 0.
enum Predicate { kFacingGoal, kExactlyFacingGoal, kFacingMyGoal, kExactlyFacingMyGoal };

bool ask(Probe& p, Predicate which) {
  switch (which) {
    case kFacingGoal: return p.isFacingGoal();
    case kExactlyFacingGoal: return p.isExactlyFacingGoal();
    case kFacingMyGoal: return p.isFacingMyGoal();
    case kExactlyFacingMyGoal: return p.isExactlyFacingMyGoal();
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return false;
}

// One question to one predicate. The order of a and b does not set the order of arrival, because
// seePosts sorts by age.
struct FacingCase {
  const char* label;
  const char* side;
  Predicate which;
  Sighting a;
  Sighting b;
  bool expected;
};

TEST(OrientationTest, FacingPredicates) {
  const FacingCase cases[] = {
      // The 1 s window on game time, its end included.
      {"one 0.5 s ago", "left", kFacingGoal, {"G1R", 5, 9, 0.5}, {"G2R", -5, 9, kNever}, true},
      {"both 1.5 s ago", "left", kFacingGoal, {"G1R", 5, 9, 1.5}, {"G2R", -5, 9, 1.5}, false},
      {"one exactly 1 s ago", "left", kFacingGoal, {"G1R", 5, 9, 1.0}, {"G2R", -5, 9, kNever},
       true},
      {"one 0.98 s ago", "left", kFacingGoal, {"G1R", 5, 9, 0.98}, {"G2R", 5, 9, 5.0}, true},
      {"one 1.02 s ago", "left", kFacingGoal, {"G1R", 5, 9, 1.02}, {"G2R", 5, 9, kNever}, false},
      {"own posts do not count", "left", kFacingGoal, {"G1L", 5, 9, 0}, {"G2L", -5, 9, 0}, false},
      {"right side: opponent posts are L", "right", kFacingGoal, {"G1L", 5, 9, 0},
       {"G2L", -5, 9, kNever}, true},
      // Both posts needed; straddling or the alignment test.
      {"straddling", "left", kExactlyFacingGoal, {"G1R", 5, 9, 0}, {"G2R", -3, 9, 0}, true},
      {"aligned, gap 2.05", "left", kExactlyFacingGoal, {"G1R", 5, 10.0f, 0},
       {"G2R", 3, 12.05f, 0}, true},
      {"aligned, gap 2.0", "left", kExactlyFacingGoal, {"G1R", 5, 10.0f, 0}, {"G2R", 3, 12.0f, 0},
       false},
      {"a bearing of 0 neither straddles nor aligns", "left", kExactlyFacingGoal,
       {"G1R", 5, 10.0f, 0}, {"G2R", 0, 12.05f, 0}, false},
      // Straddling needs one bearing on each side of 0; 0 itself is on neither.
      {"bearings 0 and -5 do not straddle", "left", kExactlyFacingGoal, {"G1R", 0, 9, 0},
       {"G2R", -5, 9, 0}, false},
      {"bearings -5 and 0 do not straddle", "left", kExactlyFacingGoal, {"G1R", -5, 9, 0},
       {"G2R", 0, 9, 0}, false},
      {"bearings 0 and 5 do not straddle", "left", kExactlyFacingGoal, {"G1R", 0, 9, 0},
       {"G2R", 5, 9, 0}, false},
      {"own bearings 0 and -20 do not straddle", "left", kFacingMyGoal, {"G1L", 0, 9, 0},
       {"G2L", -20, 9, 0}, false},
      {"aligned but a bearing of 9", "left", kExactlyFacingGoal, {"G1R", 9, 10.0f, 0},
       {"G2R", 3, 12.05f, 0}, false},
      {"only one post", "left", kExactlyFacingGoal, {"G1R", 1, 9, 0}, {"G2R", -1, 9, kNever},
       false},
      {"straddling, one post 1.02 s old", "left", kExactlyFacingGoal, {"G1R", 5, 9, 0},
       {"G2R", -3, 9, 1.02}, false},
      {"straddling, one post 1.0 s old", "left", kExactlyFacingGoal, {"G1R", 5, 9, 0},
       {"G2R", -3, 9, 1.0}, true},
      // Own goal: the plain name is the strict test.
      {"own straddling", "left", kFacingMyGoal, {"G1L", 20, 9, 0}, {"G2L", -20, 9, 0}, true},
      {"own not straddling", "left", kFacingMyGoal, {"G1L", 20, 9, 0}, {"G2L", 5, 9, 0}, false},
      {"own only one", "left", kFacingMyGoal, {"G1L", 20, 9, 0}, {"G2L", -20, 9, kNever}, false},
      {"own straddling, 1.02 s old", "left", kFacingMyGoal, {"G1L", 20, 9, 1.02},
       {"G2L", -20, 9, 0}, false},
      {"right side own posts", "right", kFacingMyGoal, {"G1R", 20, 9, 0}, {"G2R", -20, 9, 0},
       true},
      {"own one post", "left", kExactlyFacingMyGoal, {"G1L", 40, 9, 0.3}, {"G2L", 0, 9, kNever},
       true},
      {"own none", "left", kExactlyFacingMyGoal, {"G1R", 0, 9, 0}, {"G2R", 0, 9, 0}, false},
      {"own one exactly 1 s old", "left", kExactlyFacingMyGoal, {"G1L", 40, 9, 1.0},
       {"G2L", 0, 9, kNever}, true},
      {"own one 1.02 s old", "left", kExactlyFacingMyGoal, {"G1L", 40, 9, 1.02},
       {"G2L", 0, 9, kNever}, false},
  };
  for (const FacingCase& c : cases) {
    // A new rig for each row, so no sighting or game time carries over from the row before.
    BehaviourRig rig(c.side);
    Probe p(&rig.world, &rig.agent);
    seePosts(rig, {c.a, c.b});
    EXPECT_EQ(ask(p, c.which), c.expected) << c.label;
  }
}

// One turn decision from up to two posts and a heading; the heading matters only when neither post
// is recent enough.
struct TurnCase {
  const char* label;
  const char* side;
  Sighting first;
  Sighting second;
  float heading;  // degrees
  Side expected;
};

// With both posts recent, two positive bearings give right and two negative ones left. If the
// first is positive and the second negative, the farther post decides, and equal distances give
// right. A single recent post decides by which one it is. Those rows use a heading that alone
// would give the other side: 270 means right, yet seeing only the first post gives left.
TEST(OrientationTest, DecideTurnSide) {
  // Left side: the first post is G1R, the second G2R; right side: G2L, then G1L.
  const TurnCase cases[] = {
      {"both left of ahead", "left", {"G1R", 10, 5, 0}, {"G2R", 30, 5, 0}, 0, SIDE_RIGHT},
      {"both right of ahead", "left", {"G1R", -10, 5, 0}, {"G2R", -30, 5, 0}, 0, SIDE_LEFT},
      {"straddling reversed, second farther", "left", {"G1R", 10, 5, 0}, {"G2R", -10, 6, 0}, 0,
       SIDE_LEFT},
      {"straddling reversed, first farther", "left", {"G1R", 10, 6, 0}, {"G2R", -10, 5, 0}, 0,
       SIDE_RIGHT},
      {"straddling reversed, equal", "left", {"G1R", 10, 5, 0}, {"G2R", -10, 5, 0}, 0, SIDE_RIGHT},
      {"straddling in order", "left", {"G1R", -10, 5, 0}, {"G2R", 10, 5, 0}, 0, SIDE_LEFT},
      {"a bearing of 0", "left", {"G1R", 0, 5, 0}, {"G2R", 10, 5, 0}, 0, SIDE_LEFT},
      {"only the first", "left", {"G1R", 10, 5, 0}, {"G2R", 10, 5, kNever}, 270, SIDE_LEFT},
      {"only the second", "left", {"G1R", 10, 5, kNever}, {"G2R", 10, 5, 0}, 90, SIDE_RIGHT},
      {"right side: only G2L is the first", "right", {"G2L", 10, 5, 0}, {"G1L", 10, 5, kNever}, 0,
       SIDE_LEFT},
      {"right side: both left of ahead", "right", {"G2L", 10, 5, 0}, {"G1L", 30, 5, 0}, 0,
       SIDE_RIGHT},
      // The 2 s window: 1.5 s counts here, unlike for the facing predicates.
      {"first 1.5 s old", "left", {"G1R", 10, 5, 1.5}, {"G2R", 10, 5, kNever}, 270, SIDE_LEFT},
      {"first exactly 2 s old", "left", {"G1R", 10, 5, 2.0}, {"G2R", 10, 5, kNever}, 270,
       SIDE_LEFT},
      {"first 2.02 s old", "left", {"G1R", 10, 5, 2.02}, {"G2R", 10, 5, kNever}, 270, SIDE_RIGHT},
      {"second 1.98 s old", "left", {"G1R", 10, 5, kNever}, {"G2R", 10, 5, 1.98}, 90, SIDE_RIGHT},
      // No post: the heading decides.
      {"none, heading 90", "left", {"G1R", 0, 5, kNever}, {"G2R", 0, 5, kNever}, 90, SIDE_LEFT},
      {"none, heading 270", "left", {"G1R", 0, 5, kNever}, {"G2R", 0, 5, kNever}, 270,
       SIDE_RIGHT},
      {"none, heading 0", "left", {"G1R", 0, 5, kNever}, {"G2R", 0, 5, kNever}, 0, SIDE_RIGHT},
      {"none, heading 180", "left", {"G1R", 0, 5, kNever}, {"G2R", 0, 5, kNever}, 180, SIDE_LEFT},
      {"none, heading -30", "left", {"G1R", 0, 5, kNever}, {"G2R", 0, 5, kNever}, -30,
       SIDE_RIGHT},
  };
  for (const TurnCase& c : cases) {
    BehaviourRig rig(c.side);
    Probe p(&rig.world, &rig.agent);
    seePosts(rig, {c.first, c.second});
    // Set after all the messages, so the heading asked about is the row's, whatever the cycles did
    // to it.
    rig.agent.setMyDirection(c.heading);
    EXPECT_EQ(p.DecideTurnSide(), c.expected) << c.label;
    // The decision is also stored, so the getter must agree with the value just returned.
    EXPECT_EQ(p.getTurnSide(), c.expected) << c.label;
  }
}

TEST(OrientationTest, InitClearsTheTurnSide) {
  BehaviourRig rig;
  Probe p(&rig.world, &rig.agent);
  rig.cycle();
  rig.agent.setMyDirection(90.0f);
  // With no post seen, a heading of 90 decides for left. The assertion makes sure there is a side
  // for init() to clear.
  ASSERT_EQ(p.DecideTurnSide(), SIDE_LEFT);
  p.init();
  EXPECT_EQ(p.getTurnSide(), SIDE_NONE);
}

// The result is the field direction of the point minus the heading, wrapped into [-180, 180). At
// heading 350 the point (1, 0) gives 0 - 350 = -350, which wraps to 10. At heading -90 the point
// (0, 1) gives 90 + 90 = 180, which wraps to -180.
TEST(OrientationTest, RelativeDirectionOfFieldPoints) {
  const struct {
    float heading;
    float x, y;
    double expected;
  } cases[] = {
      {0, 1, 1, 45},     {0, -1, 1, 135},  {0, -1, -1, -135}, {0, 0, -1, -90},
      {0, -1, 0, -180},  {90, 1, 1, -45},  {90, 0, 1, 0},     {0, 0, 1, 90},
      {-90, 0, 1, -180}, {350, 1, 0, 10},  {720, 1, 0, 0},
      // The agent's own position: field direction 0, so minus the heading.
      {0, 0, 0, 0},      {90, 0, 0, -90},  {180, 0, 0, -180}, {-45, 0, 0, 45},
  };
  BehaviourRig rig;
  rig.cycle();
  // Puts the agent at the origin, so each point's coordinates are also its offset; the loop then
  // changes only the heading.
  rig.setPose(0.0f, 0.0f, 0.0f);
  Probe p(&rig.world, &rig.agent);
  for (const auto& c : cases) {
    rig.agent.setMyDirection(c.heading);
    const double got = p.getObjectRelativeDirection(Salt::Vector3f(c.x, c.y, 0.0f));
    EXPECT_NEAR(got, c.expected, 1e-4) << c.heading << " (" << c.x << ", " << c.y << ")";
    // Not covered by the tolerance above, which would accept -180.00005 for an expected -180.
    EXPECT_TRUE(got >= -180.0 && got < 180.0) << got;
  }
}

TEST(OrientationTest, RelativePolarAndCoordinate) {
  BehaviourRig rig;
  rig.cycle();
  rig.setPose(1.0f, 1.0f, 90.0f);
  // The pose faces +y from (1, 1).
  Probe p(&rig.world, &rig.agent);
  // Facing +y, the agent's left is -x; the height of the point is ignored.
  const Salt::Vector3f left(-1.0f, 1.0f, 0.8f);
  // The offset is (-2, 0), so the distance is 2 and the field direction 180; minus the heading of
  // 90 that leaves 90. Counting the height of 0.8 would give a distance of about 2.15.
  const Polar polar = p.getObjectRelativePolar(left);
  EXPECT_NEAR(polar.getDistance(), 2.0f, 1e-5);
  EXPECT_NEAR(polar.getTheta(), 90.0f, 1e-4);
  EXPECT_EQ(polar.getPhi(), 0.0f);
  // Same point in the agent's own axes, x ahead and y to the left, so all of the 2 m falls on y.
  const Salt::Vector3f local = p.getObjectRelativeCoordinate(left);
  EXPECT_NEAR(local.x(), 0.0f, 1e-4);
  EXPECT_NEAR(local.y(), 2.0f, 1e-4);
  EXPECT_NEAR(local.z(), 0.0f, 1e-6);
}

// The smaller of the two opponent post distances, with no time window: the G1R seen 30 s ago at 8
// m beats the fresh G2R at 9 m, and the own post at 3 m is left out.
TEST(OrientationTest, MinFlagDistance) {
  {
    BehaviourRig rig("left");
    Probe p(&rig.world, &rig.agent);
    // Old sightings still count; own posts do not.
    seePosts(rig, {{"G1R", 5, 8.0f, 30}, {"G2R", -5, 9.0f, 0}, {"G1L", 5, 3.0f, 0}});
    EXPECT_NEAR(p.getMinFlagDis(), 8.0, 1e-6);
  }
  {
    BehaviourRig rig("right");
    Probe p(&rig.world, &rig.agent);
    // On the right side the L posts are the opponent's, and here the second one is nearer.
    seePosts(rig, {{"G1L", 5, 8.0f, 0}, {"G2L", -5, 6.5f, 0}});
    EXPECT_NEAR(p.getMinFlagDis(), 6.5, 1e-6);
  }
  {
    BehaviourRig rig("left");
    Probe p(&rig.world, &rig.agent);
    // One post is not enough for a usable distance: the unseen one's -1000 is below 8 and becomes
    // the minimum, so a caller has to check for UNKNOWN_VALUE.
    seePosts(rig, {{"G1R", 5, 8.0f, 0}});
    EXPECT_EQ(p.getMinFlagDis(), UNKNOWN_VALUE);  // a post never seen keeps -1000
  }
}

}  // namespace

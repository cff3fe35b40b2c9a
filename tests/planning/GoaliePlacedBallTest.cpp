// The goalie's dive decision against balls nobody shot, in both programs: a ball put down
// somewhere else (kick-off, set play, trainer) whose smoothed position and estimated speed glide
// toward the new spot for a while, and a ball lying still while the goalie's own fix moves. A
// ball kicked from rest still draws the dive. Each case is a run of cycles over the real world
// model, self model, parser and planner; the rig sets the seen ball, the test then writes the
// smoothed position and speed as the prediction would have them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiveBehaviour.h"
#include "GoalRig.h"
#include "GoaliePlanner.h"
#include "Variant.h"

namespace {

using goaltest::GoalRig;

// One cycle: where the ball is seen (field metres) and what the prediction makes of it.
struct Sample {
  float seenX, seenY;    // metres
  float fieldX, fieldY;  // metres, smoothed
  float vx;              // m/s, estimated
  bool seen = true;
  bool clear = false;    // the history is emptied first, as a get-up empties it
  bool down = false;     // the goalie lies: the fall check counts a fall, and the get-up ends
                         // with the first cycle up
};

constexpr float kGoalieX = -10.05f;

// Index of the first cycle that dives, or -1.
int firstDive(const std::vector<Sample>& samples) {
  GoalRig rig;
  GoaliePlanner g{&rig.world, &rig.runner, &rig.agent, nullptr, nullptr};
  rig.pose(kGoalieX, 0.0f);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Sample& s = samples[i];
    if (rig.lying && !s.down) rig.agent.resetFallCount();
    rig.lying = s.down;
    rig.ball(s.seenX, s.seenY, s.seen, s.vx);
    rig.cycle();
    if (s.seen) rig.world.setBallPosition(Salt::Vector3f(s.fieldX, s.fieldY, 0.0f));
    if (s.clear) g.clearBallEstimate();
    g.plan();
    if (std::string(g.getLabel()) == "Dive") return static_cast<int>(i);
  }
  return -1;
}

// `cycles` cycles of a ball lying at (x, y), seen and smoothed there.
void lie(std::vector<Sample>& out, float x, float y, int cycles) {
  for (int i = 0; i < cycles; ++i) out.push_back({x, y, x, y, 0.0f});
}

// A ball put down at (x, y) after lying at `from`: seen there at once; the smoothed position
// closes the gap by the fractions the real prediction showed after a 7.5 m placement, and the
// estimated speed reads the glide as a shot for half a second.
void place(std::vector<Sample>& out, float fromX, float fromY, float x, float y, int cycles) {
  static const float kGlide[] = {0.37f, 0.61f, 0.77f, 0.87f, 0.93f, 0.98f, 1.0f};
  const float speed = (x - fromX) / 1.3f;  // m/s, as estimated over the glide
  for (int i = 0; i < cycles; ++i) {
    const float k = i < 7 ? kGlide[i] : 1.0f;
    out.push_back({x, y, fromX + k * (x - fromX), fromY + k * (y - fromY), i < 25 ? speed : 0.0f});
  }
}

// A ball rolling from (x, y) toward the goal line at ty, `step` metres of x a cycle.
void roll(std::vector<Sample>& out, float x, float y, float ty, float step, int cycles) {
  const float slope = (ty - y) / (-10.5f - x);
  for (int i = 0; i < cycles; ++i) {
    const float bx = x - step * i;
    if (bx < kGoalieX + 0.3f) break;
    const float by = y + slope * (bx - x);
    out.push_back({bx, by, bx, by, -step / static_cast<float>(GoalRig::kCycle)});
  }
}

TEST(GoaliePlacedBallTest, APlacedOrStillBallDrawsNoDive) {
  const struct {
    const char* name;
    std::vector<Sample> samples;
  } cases[] = {
      {"centre spot to 3 m in front",
       [] {
         std::vector<Sample> s;
         lie(s, 0.0f, 0.0f, 40);
         place(s, 0.0f, 0.0f, -7.5f, -0.5f, 100);
         return s;
       }()},
      {"centre spot to 4.2 m in front",
       [] {
         std::vector<Sample> s;
         lie(s, 0.0f, 0.0f, 40);
         place(s, 0.0f, 0.0f, -6.3f, 0.3f, 100);
         return s;
       }()},
      {"centre spot to 3.5 m in front, seen by a swaying goalie",
       [] {
         std::vector<Sample> s;
         lie(s, 0.0f, 0.0f, 40);
         place(s, 0.0f, 0.0f, -6.6f, 0.7f, 100);
         // The sighting wobbles by 0.2 m, enough for the seen distance to fall by more than
         // 0.1 m between any two samples.
         static const float kSway[] = {0.0f, -0.12f, 0.08f, -0.05f, 0.1f, -0.1f, 0.04f};
         for (std::size_t i = 40; i < s.size(); ++i) s[i].seenX += kSway[(i / 3) % 7];
         return s;
       }()},
      {"centre spot to 3 m in front while out of sight for a second",
       [] {
         std::vector<Sample> s;
         lie(s, 0.0f, 0.0f, 40);
         for (int i = 0; i < 50; ++i) s.push_back({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false});
         place(s, 0.0f, 0.0f, -7.5f, 0.5f, 100);
         return s;
       }()},
      {"from 6 m to 3.5 m in front",
       [] {
         std::vector<Sample> s;
         lie(s, -4.0f, 0.0f, 40);
         place(s, -4.0f, 0.0f, -6.5f, 0.2f, 100);
         return s;
       }()},
      {"still ball while the goalie's fix slides 0.5 m",
       [] {
         std::vector<Sample> s;
         lie(s, -7.0f, 0.3f, 40);
         for (int i = 0; i < 60; ++i) {
           // Seen with a centimetre of noise; the smoothed x slides with the goalie's fix.
           const float seenX = -7.0f + (i % 6 < 3 ? 0.01f : -0.01f);
           const float x = -7.0f - 0.5f * static_cast<float>(i < 25 ? i : 25) / 25.0f;
           s.push_back({seenX, 0.3f, x, 0.3f, i < 30 ? -1.5f : 0.0f});
         }
         return s;
       }()},
      {"still ball, the fix slides 0.6 m and the sighting wobbles",
       [] {
         std::vector<Sample> s;
         lie(s, -7.0f, 0.3f, 40);
         static const float kSway[] = {0.08f, -0.08f, 0.0f, 0.06f, -0.06f};
         for (int i = 0; i < 60; ++i) {
           const float x = -7.0f - 0.6f * static_cast<float>(i < 25 ? i : 25) / 25.0f;
           s.push_back({-7.0f + kSway[(i / 3) % 5], 0.3f, x, 0.3f, i < 40 ? -3.0f : 0.0f});
         }
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(-1, firstDive(c.samples));
  }
}

TEST(GoaliePlacedBallTest, AShotStillDrawsTheDive) {
  // Kicked from where it lay: nothing jumps, the dive comes once the history shows the roll.
  std::vector<Sample> kicked;
  lie(kicked, -6.5f, 0.5f, 40);
  roll(kicked, -6.5f, 0.5f, -0.6f, 0.08f, 60);
  const int kickedDive = firstDive(kicked);
  EXPECT_GE(kickedDive, 40);
  EXPECT_LT(kickedDive, 40 + 25);

  // Kicked from where it lay right after the history was emptied (the goalie just got up): the
  // last sighting shows nothing put down, so the dive waits only for the new history.
  std::vector<Sample> afterClear;
  lie(afterClear, -6.5f, 0.5f, 40);
  for (std::size_t i = 30; i < 40; ++i) afterClear[i].clear = true;
  roll(afterClear, -6.5f, 0.5f, -0.6f, 0.08f, 60);
  const int afterClearDive = firstDive(afterClear);
  // The history is full again after 20 seen cycles, 30 in the variant (its path reads entry 29).
  const int refill = kVariant ? DiveBehaviour::kPathEntries : DiveBehaviour::kDistEntries;
  EXPECT_GE(afterClearDive, 40);
  EXPECT_LT(afterClearDive, 40 + refill + 5);

  // Put down and kicked at once (a trainer's shot): the history restarts every cycle for 0.7 s
  // while the prediction settles, then waits for a full history of the new path, 20 seen cycles
  // (30 in the variant, whose path also reads entry 29).
  std::vector<Sample> thrown;
  lie(thrown, 0.0f, 0.0f, 40);
  roll(thrown, -5.5f, 0.5f, -0.6f, 0.04f, 110);
  const int thrownDive = firstDive(thrown);
  const int settle = static_cast<int>(GoaliePlanner::kSettleTime / GoalRig::kCycle + 0.5);
  const int wait = kVariant ? DiveBehaviour::kPathEntries : DiveBehaviour::kDistEntries;
  EXPECT_GE(thrownDive, 40 + settle + wait - 2);
  EXPECT_LT(thrownDive, 40 + settle + wait + 10);
}

// Just up after a fall, the smoothed ball glides while the goalie's own fix settles and the speed
// estimate reads a shot: on the real server 64 of 67 get-ups with the ball lying still showed an
// x speed beyond 0.8 m/s, for up to 0.7 s (62 of the 64). The history cannot tell that glide from
// a roll, so a roll seen from the first cycle up draws the dive only after the settle time and a
// full new history, as after a placement.
TEST(GoaliePlacedBallTest, AfterAGetUpTheDiveWaitsForTheSettleTime) {
  std::vector<Sample> gotUp;
  lie(gotUp, -6.5f, 0.5f, 40);
  for (int i = 0; i < 30; ++i) {
    gotUp.push_back({-6.5f, 0.5f, -6.5f, 0.5f, 0.0f});
    gotUp.back().down = true;
  }
  roll(gotUp, -6.5f, 0.5f, -0.6f, 0.04f, 110);
  const int dive = firstDive(gotUp);
  const int up = 70;  // the first cycle up
  const int settle = static_cast<int>(GoaliePlanner::kSettleTime / GoalRig::kCycle + 0.5);
  const int wait = kVariant ? DiveBehaviour::kPathEntries : DiveBehaviour::kDistEntries;
  EXPECT_GE(dive, up + settle + wait - 2);
  EXPECT_LT(dive, up + settle + wait + 10);
}

}  // namespace

// Test access to the get-ups' state and a driver that calls a motion once per 0.02 s cycle.
#pragma once

#include <string>
#include <vector>

#include "KeyframeRig.h"
#include "StandUp.h"

namespace keyframe_test {

template <class M>
class StandUpProbe : public M {
 public:
  using M::M;
  float target(int slot) const { return this->targetAngle[slot]; }
  float startTime() const { return this->t0; }
};

// Get-up command order.
inline std::vector<std::string> standUpJoints() {
  return {"lae1", "lae2", "lae3", "lae4", "rae1", "rae2", "rae3", "rae4", "lle1", "lle3",
          "lle2", "lle4", "lle5", "lle6", "rle1", "rle3", "rle2", "rle4", "rle5", "rle6"};
}

// A get-up used without a break: a call every cycle from `start`.
template <class M>
struct StandUpRun {
  explicit StandUpRun(float start) : start(start) {}

  // Calls act() at start (unless called before) and every 0.02 s after the last call, the
  // final call at start + dt exactly.
  std::vector<Command> until(float dt) {
    const float end = start + dt;
    if (!called) callAt(start);
    for (float next = last + 0.02f; next < end; next += 0.02f) callAt(next);
    return parseCommands(callAt(end));
  }
  std::string callAt(float time) {
    rig.perceive(time);
    last = time;
    called = true;
    return motion.act();
  }

  float start;
  float last = 0.0f;
  bool called = false;
  KeyframeRig rig;
  StandUpProbe<M> motion{&rig.worldModel, &rig.agentModel};
};

}  // namespace keyframe_test

// Test access to the state of the kicks of the Kick family (Kick, Shoot, SideKick).
#pragma once

#include <string>
#include <vector>

#include "KeyframeRig.h"

namespace keyframe_test {

template <class K>
class KickProbe : public K {
 public:
  using K::K;
  double targetDeg(int slot) const { return this->targetAngle[slot] * 180.0 / kPi; }
  float speedOf(int slot) const { return this->jointSpeed[slot]; }
  float startTime() const { return this->t0; }
  void setPower(double percent) { this->power = percent; }
};

// Slot joints of the family: support leg 1-6, kicking leg 1-6, kicking-side shoulder,
// support-side shoulder.
inline std::vector<std::string> kickSlotJoints(Side side) {
  if (side == SIDE_RIGHT) {
    return {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6", "rle1",
            "rle2", "rle3", "rle4", "rle5", "rle6", "rae1", "lae1"};
  }
  return {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6", "lle1",
          "lle2", "lle3", "lle4", "lle5", "lle6", "lae1", "rae1"};
}

inline bool isRollSlot(int slot) { return slot == 1 || slot == 5 || slot == 7 || slot == 11; }

// A slot's expected target in degrees, right-leg form.
struct SlotTarget {
  int slot;
  double degrees;
};

// Commands of the kicking hip pitch, knee and ankle pitch (slots 8 to 10).
inline void expectSwingSpeeds(const std::vector<Command>& commands, double hip, double knee,
                              double ankle, double tolerance) {
  ASSERT_EQ(commands.size(), 14u);
  EXPECT_NEAR(commands[8].value, hip, tolerance);
  EXPECT_NEAR(commands[9].value, knee, tolerance);
  EXPECT_NEAR(commands[10].value, ankle, tolerance);
}

// One run of a kick: latched at `start`, then one cycle at start + dt.
template <class K>
struct KickRun {
  explicit KickRun(Side side, float start = 1.0f) : start(start) {
    kick.setSide(side);
    rig.perceive(start);
    kick.act();
  }
  std::vector<Command> at(float dt) {
    rig.perceive(start + dt);
    return parseCommands(kick.act());
  }
  // Angle of the kicking leg's joint 1 to 6 (hip yaw-pitch to ankle roll), radians.
  void setKickingJoint(int joint, float radians) {
    const int first = kick.getSide() == SIDE_RIGHT ? RLE1 : LLE1;
    rig.setAngle(static_cast<JointType>(first + joint - 1), radians);
  }

  float start;
  KeyframeRig rig;
  KickProbe<K> kick{&rig.worldModel, &rig.agentModel};
};

}  // namespace keyframe_test

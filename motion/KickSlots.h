// Slot layout shared by the arrow kick and the lifter kick: slots 0-5 are lle1-lle6, 6-11
// rle1-rle6, 12 rae1 and 13 lae1 whatever the kicking side. Leg targets are written in their
// right-leg form; for any other side they move to the other leg and the roll joints change
// sign. Pure helpers, used inside act() of those two kicks.
#pragma once

#include "Common.h"

namespace KickSlots {

constexpr int kCount = 14;

// Slot numbers in the right-leg form.
enum Slot {
  kLle1 = 0, kLle2, kLle3, kLle4, kLle5, kLle6,
  kRle1, kRle2, kRle3, kRle4, kRle5, kRle6,
  kRae1, kLae1
};

constexpr JointType kJoints[kCount] = {
  LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
  RLE1, RLE2, RLE3, RLE4, RLE5, RLE6,
  RAE1, LAE1
};

// Slot that a right-leg form leg slot (0-11) stands for on the given kicking side.
inline int legSlot(Side kickSide, int rightFormSlot) {
  return kickSide == SIDE_RIGHT ? rightFormSlot : (rightFormSlot + 6) % 12;
}

// Hip roll (joint 2) and ankle roll (joint 6) of either leg.
inline bool isRoll(int legSlotIndex) {
  const int joint = legSlotIndex % 6;
  return joint == 1 || joint == 5;
}

// Writes a right-leg form target (radians) to its slot for the kicking side.
inline void setLegTarget(float* targets, Side kickSide, int rightFormSlot, float value) {
  const bool mirror = kickSide != SIDE_RIGHT && isRoll(rightFormSlot);
  targets[legSlot(kickSide, rightFormSlot)] = mirror ? -value : value;
}

inline bool allZero(const float* angles) {
  for (int k = 0; k < kCount; ++k) {
    if (angles[k] != 0.0f) return false;
  }
  return true;
}

}  // namespace KickSlots

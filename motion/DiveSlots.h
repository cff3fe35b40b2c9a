// Joint orders of the goalie dives (Dive, DiveStay): slot k is the k-th joint of the side's
// order, and the right order is the left one with every joint mirrored, so one slot stands for
// mirrored joints on the two sides. Pure data, read inside the dives' act().
#pragma once

#include "Common.h"

namespace DiveSlots {

constexpr int kCount = 20;

constexpr JointType kLeft[kCount] = {LAE1, LAE2, RAE3, RAE4, RAE1, RAE2, LAE3,
                                     LAE4, LLE1, RLE3, RLE2, LLE4, RLE5, LLE6,
                                     RLE1, LLE3, LLE2, RLE4, LLE5, RLE6};
constexpr JointType kRight[kCount] = {RAE1, RAE2, LAE3, LAE4, LAE1, LAE2, RAE3,
                                      RAE4, RLE1, LLE3, LLE2, RLE4, LLE5, RLE6,
                                      LLE1, RLE3, RLE2, LLE4, RLE5, LLE6};

// Slots by their joint in the left order.
enum Slot {
  kLae1 = 0, kLae2, kRae3, kRae4, kRae1, kRae2, kLae3, kLae4, kLle1, kRle3,
  kRle2, kLle4, kRle5, kLle6, kRle1, kLle3, kLle2, kRle4, kLle5, kRle6
};

// The order of a dive side; nullptr unless SIDE_LEFT or SIDE_RIGHT.
inline const JointType* joints(Side side) {
  if (side == SIDE_LEFT) return kLeft;
  if (side == SIDE_RIGHT) return kRight;
  return nullptr;
}

}  // namespace DiveSlots

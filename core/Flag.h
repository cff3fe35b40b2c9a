// A landmark: one of the four corner flags ("F1L" ...) or four goal posts ("G1L" ...), with its
// fixed field position (metres) and the half of the field it stands on.
#pragma once

#include <string>

#include "SoccerObject.h"

class Flag : public SoccerObject {
 public:
  Flag();
  // Known names take their fixed position and side; any other name has SIDE_NONE and an unknown
  // position.
  explicit Flag(const std::string& name);

  Side getSide() const { return side; }

 private:
  Side side = SIDE_NONE;
};

// A seen field line: its two end points as camera-relative polars; its own polar is their
// component-wise mean (bearings not wrapped).
#pragma once

#include "SoccerObject.h"

class FieldLine : public SoccerObject {
 public:
  FieldLine(const Polar& start, const Polar& end);

  // The setters leave the mean polar as it was.
  void setStart(const Polar& p) { start = p; }
  Polar getStart() const { return start; }
  void setEnd(const Polar& p) { end = p; }
  Polar getEnd() const { return end; }

 private:
  Polar start;
  Polar end;
};

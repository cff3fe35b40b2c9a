/*
 * Builds a line from two end points and derives its polar.
 */
#include "FieldLine.h"

FieldLine::FieldLine(const Polar& start, const Polar& end)
    : SoccerObject(OBJ_LINE), start(start), end(end) {
  // Distances 4 and 6 give 5.
  setPolar(Polar((start.getDistance() + end.getDistance()) / 2.0f,
                 (start.getTheta() + end.getTheta()) / 2.0f,
                 (start.getPhi() + end.getPhi()) / 2.0f));
}

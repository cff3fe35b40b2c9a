// Planar operations in the field frame (x along the field, y across, z up; metres, bearings in
// degrees counter-clockwise) and the conversions between a seen polar and a field position.
// Static functions only, no state; called by localisation, prediction, behaviours and planners.
// z is ignored unless a function says otherwise.
#pragma once

#include "Polar.h"
#include "Vector3f.h"

class GeometryUtility {
 public:
  GeometryUtility() = delete;

  static float getDistanceBetweenTwoPoints(const Salt::Vector3f& a, const Salt::Vector3f& b);
  // The largest float for a vertical line.
  static float getSlopeOfLineBetweenTwoPoints(const Salt::Vector3f& a, const Salt::Vector3f& b);
  // Intersection of line p1-p2 with line p3-p4, z = 0; p1 itself for parallel or degenerate lines.
  static Salt::Vector3f getIntersectionPointOfTwoLines(const Salt::Vector3f& p1,
                                                       const Salt::Vector3f& p2,
                                                       const Salt::Vector3f& p3,
                                                       const Salt::Vector3f& p4);
  // Degrees from direction P->p3 to P->p1, P the intersection; not wrapped.
  static float getAngleBetweenTwoLines(const Salt::Vector3f& p1, const Salt::Vector3f& p2,
                                       const Salt::Vector3f& p3, const Salt::Vector3f& p4);
  // Polar under which target is seen from me with the body facing myDirection degrees: distance
  // includes the height difference, theta in (-180, 180] relative to the body, phi from the
  // vertical (as CtoP gives it).
  static Polar getPolarOfGlobalCoordinate(Salt::Vector3f me, float myDirection,
                                          Salt::Vector3f target);
  // Field position (z = 0) of an object seen at p by an agent at me, body facing myDirection
  // degrees, head yaw headYaw radians. The seen distance is used as it is, not projected.
  static Salt::Vector3f getObjectGlobalCoordinate(Salt::Vector3f me, float myDirection,
                                                  float headYaw, const Polar& p);
};

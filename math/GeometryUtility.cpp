/*
 * Does planar line geometry and converts both ways between field positions and what an agent sees.
 * The angle between two lines is measured at their computed intersection. A seen polar is CtoP's
 * result turned into the body's frame; getObjectGlobalCoordinate turns one back and adds the head
 * yaw.
 */
#include "GeometryUtility.h"

#include <cmath>
#include <limits>

#include "Geometry.h"
#include "Math.h"
#include "Pi.h"

float GeometryUtility::getDistanceBetweenTwoPoints(const Salt::Vector3f& a,
                                                   const Salt::Vector3f& b) {
  const float dx = a.x() - b.x();
  const float dy = a.y() - b.y();
  return std::sqrt(dx * dx + dy * dy);
}

float GeometryUtility::getSlopeOfLineBetweenTwoPoints(const Salt::Vector3f& a,
                                                      const Salt::Vector3f& b) {
  // Only exactly equal x counts as vertical; coincident points end here too.
  if (a.x() == b.x()) return std::numeric_limits<float>::max();
  return (b.y() - a.y()) / (b.x() - a.x());
}

Salt::Vector3f GeometryUtility::getIntersectionPointOfTwoLines(const Salt::Vector3f& p1,
                                                               const Salt::Vector3f& p2,
                                                               const Salt::Vector3f& p3,
                                                               const Salt::Vector3f& p4) {
  const float x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
  const float x3 = p3.x(), y3 = p3.y(), x4 = p4.x(), y4 = p4.y();
  const float c12 = x1 * y2 - y1 * x2;
  const float c34 = x3 * y4 - y3 * x4;
  // Zero for parallel lines. Crossing (0, 0)-(2, 2) with (0, 2)-(2, 0) gives c12 = 0, c34 = -4 and
  // d = -8, hence the point (1, 1).
  const float d = (x1 - x2) * (y3 - y4) - (x3 - x4) * (y1 - y2);
  if (d == 0.0f) return Salt::Vector3f(x1, y1, 0.0f);
  return Salt::Vector3f((c12 * (x3 - x4) - c34 * (x1 - x2)) / d,
                        (c12 * (y3 - y4) - c34 * (y1 - y2)) / d, 0.0f);
}

float GeometryUtility::getAngleBetweenTwoLines(const Salt::Vector3f& p1, const Salt::Vector3f& p2,
                                               const Salt::Vector3f& p3,
                                               const Salt::Vector3f& p4) {
  const Salt::Vector3f p = getIntersectionPointOfTwoLines(p1, p2, p3, p4);
  // Each atan2 spans -180 to 180 degrees, so directions of -135 and 135 give -270, not 90.
  return Salt::gRadToDeg<float>(std::atan2(p1.y() - p.y(), p1.x() - p.x()) -
                                std::atan2(p3.y() - p.y(), p3.x() - p.x()));
}

Polar GeometryUtility::getPolarOfGlobalCoordinate(Salt::Vector3f me, float myDirection,
                                                  Salt::Vector3f target) {
  Polar q = CtoP(target - me);
  // A target at bearing -170 with the body facing 90 gives -260, wrapped to 100.
  q.setTheta(wrapAngleDeg(q.getTheta() - myDirection, AngleRange::HalfOpen));
  return q;
}

Salt::Vector3f GeometryUtility::getObjectGlobalCoordinate(Salt::Vector3f me, float myDirection,
                                                          float headYaw, const Polar& p) {
  // The 90-degree offset with sine for x and minus cosine for y is the plain bearing
  // headYaw + myDirection + theta.
  const float bodyBearing = 90.0f + myDirection + p.getTheta();
  // headYaw arrives in radians, so it becomes degrees before joining the sum. With all angles 0,
  // alpha is 90 degrees and the object lies d along +x.
  const double alpha = Salt::gDegToRad<double>(headYaw * 180.0 / kPiDouble + bodyBearing);
  const double d = p.getDistance();
  return Salt::Vector3f(static_cast<float>(me.x() + d * std::sin(alpha)),
                        static_cast<float>(me.y() - d * std::cos(alpha)), 0.0f);
}

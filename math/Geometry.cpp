/*
 * Provides planar geometry in single precision: trigonometry in degrees, points that double as
 * vectors, geometric series, circles, lines and rectangles. A line is stored as a * y + b * x + c
 * = 0, so a = 0 means vertical and b belongs to x. Points are the common currency: circles, lines
 * and rectangles are built from them and hand them back, by value or through output pointers. Line
 * and circle intersection reduces to the quadratic solver abcFormula. Rotation, scaling and the
 * frame changes modify the point itself and also return a copy. Special cases are reported by
 * plain values such as 0, -1 or (0, 0).
 */
#include "Geometry.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "Pi.h"

namespace {
// Below this a vector has no direction to scale, a discriminant counts as 0 and a line as
// vertical.
constexpr float kMinMagnitude = 0.0001f;
constexpr float kRootEpsilon = 0.0001f;
// Centre of a default circle: a position the agent does not have.
constexpr float kNoCentre = -1000.0f;
// atan2Deg gives 0 when both arguments are closer to 0 than this.
constexpr float kAtanEpsilon = 0.0001f;
// Beyond this many degrees an angle is reduced with fmod before the 360-step loop (float steps
// of 360 stay exact enough below it, and the loop runs at most a dozen times).
constexpr float kWrapLoopLimitDeg = 3600.0f;
}  // namespace

// Zero counts as negative: sign(0) is -1.
int sign(float x) { return x > 0.0f ? 1 : -1; }

// With a NaN on either side the comparison is false and b comes back; min behaves the same way.
float max(float a, float b) { return a > b ? a : b; }

float min(float a, float b) { return b > a ? a : b; }

float Rad2Deg(float rad) { return static_cast<float>((rad * 180.0f) / kPiDouble); }

float Deg2Rad(float deg) { return static_cast<float>(deg * kPiDouble / 180.0); }

float cosDeg(float deg) { return std::cos(Deg2Rad(deg)); }

float sinDeg(float deg) { return std::sin(Deg2Rad(deg)); }

float tanDeg(float deg) { return std::tan(Deg2Rad(deg)); }

float atanDeg(float x) { return Rad2Deg(std::atan(x)); }

// The result lies in -180..180 and is measured from x towards y, so (y, x) = (1, 0) gives 90.
float atan2Deg(float y, float x) {
  if (std::fabs(y) < kAtanEpsilon && std::fabs(x) < kAtanEpsilon) return 0.0f;
  return Rad2Deg(std::atan2(y, x));
}

float acosDeg(float x) {
  // Rounding can push a cosine slightly past 1, where std::acos would return NaN; such values are
  // clamped to the end of the range.
  if (x >= 1.0f) return 0.0f;
  if (x <= -1.0f) return 180.0f;
  return Rad2Deg(std::acos(x));
}

float asinDeg(float x) {
  if (x >= 1.0f) return 90.0f;
  if (x <= -1.0f) return -90.0f;
  return Rad2Deg(std::asin(x));
}

bool isAngInInterval(float ang, float angMin, float angMax) {
  // One shift by 360 is enough for inputs from -360 upwards; larger multiples are not reduced.
  if (ang < 0.0f) ang += 360.0f;
  if (angMin < 0.0f) angMin += 360.0f;
  if (angMax < 0.0f) angMax += 360.0f;
  if (angMax > angMin) return angMin < ang && ang < angMax;
  // The interval runs through 0: from -10 to 10 becomes 350 to 10, and 355 is inside. The bounds
  // count as inside here but not in the plain case above, and equal bounds accept every number.
  return ang <= angMax || ang >= angMin;
}

// Averages the two unit vectors instead of the angles, so 350 and 10 give 0, not 180. The order of
// the arguments does not matter. Opposite directions cancel out, and atan2Deg then answers 0.
float getBisectorTwoAngles(float angMin, float angMax) {
  const float s = (sinDeg(angMin) + sinDeg(angMax)) / 2.0f;
  const float c = (cosDeg(angMin) + cosDeg(angMax)) / 2.0f;
  return wrapAngleDeg(atan2Deg(s, c), AngleRange::Closed);
}

float wrapAngleDeg(float ang, AngleRange range) {
  if (!std::isfinite(ang)) return std::numeric_limits<float>::quiet_NaN();
  // fmod keeps the sign and leaves less than one turn: 3610 becomes 10.
  if (std::fabs(ang) > kWrapLoopLimitDeg) ang = std::fmod(ang, 360.0f);
  while (ang > 180.0f) ang -= 360.0f;
  // The two ranges differ only at -180, which Closed keeps and the other turns into 180.
  if (range == AngleRange::Closed) {
    while (ang < -180.0f) ang += 360.0f;
  } else {
    while (ang <= -180.0f) ang += 360.0f;
  }
  return ang;
}

// ---- VecPosition ----

VecPosition::VecPosition(float vx, float vy, CoordSystemT cs) { setVecPosition(vx, vy, cs); }

VecPosition VecPosition::operator-() const { return VecPosition(-x, -y); }
VecPosition VecPosition::operator+(const float& d) const { return VecPosition(x + d, y + d); }
VecPosition VecPosition::operator+(const VecPosition& p) const {
  return VecPosition(x + p.x, y + p.y);
}
VecPosition VecPosition::operator-(const float& d) const { return VecPosition(x - d, y - d); }
VecPosition VecPosition::operator-(const VecPosition& p) const {
  return VecPosition(x - p.x, y - p.y);
}
VecPosition VecPosition::operator*(const float& d) const { return VecPosition(x * d, y * d); }
// Component by component, not a dot product: (1, 2) * (3, 4) is (3, 8).
VecPosition VecPosition::operator*(const VecPosition& p) const {
  return VecPosition(x * p.x, y * p.y);
}
VecPosition VecPosition::operator/(const float& d) const { return VecPosition(x / d, y / d); }
VecPosition VecPosition::operator/(const VecPosition& p) const {
  return VecPosition(x / p.x, y / p.y);
}
void VecPosition::operator=(const float& d) { x = y = d; }
void VecPosition::operator+=(const VecPosition& p) { x += p.x; y += p.y; }
void VecPosition::operator+=(const float& d) { x += d; y += d; }
void VecPosition::operator-=(const VecPosition& p) { x -= p.x; y -= p.y; }
void VecPosition::operator-=(const float& d) { x -= d; y -= d; }
void VecPosition::operator*=(const VecPosition& p) { x *= p.x; y *= p.y; }
void VecPosition::operator*=(const float& d) { x *= d; y *= d; }
void VecPosition::operator/=(const VecPosition& p) { x /= p.x; y /= p.y; }
void VecPosition::operator/=(const float& d) { x /= d; y /= d; }
bool VecPosition::operator!=(const VecPosition& p) const { return !(*this == p); }
bool VecPosition::operator!=(const float& d) const { return !(*this == d); }
// Exact comparison without tolerance, so results of different calculations may differ in the last
// bit and compare unequal.
bool VecPosition::operator==(const VecPosition& p) const { return x == p.x && y == p.y; }
bool VecPosition::operator==(const float& d) const { return x == d && y == d; }

std::ostream& operator<<(std::ostream& os, VecPosition p) {
  return os << "( " << p.getX() << ", " << p.getY() << " )";
}

void VecPosition::show(CoordSystemT cs) const {
  if (cs == CS_CARTESIAN) {
    std::cout << *this << std::endl;
  } else {
    std::cout << "( r: " << getMagnitude() << ", phi: " << getDirection() << "  )";
  }
}

std::string VecPosition::str(CoordSystemT cs) const {
  // Large enough for the extremes: a finite float takes at most 47 characters in %f, so two of
  // them and the polar text need 108 plus the terminator.
  char buf[128];
  if (cs == CS_CARTESIAN) {
    std::snprintf(buf, sizeof buf, "( %f, %f )", x, y);
  } else {
    std::snprintf(buf, sizeof buf, "( r: %f, phi: %f )", getMagnitude(), getDirection());
  }
  return buf;
}

bool VecPosition::setX(float dX) {
  x = dX;
  return true;
}
float VecPosition::getX() const { return x; }
bool VecPosition::setY(float dY) {
  y = dY;
  return true;
}
float VecPosition::getY() const { return y; }

// In the polar case dX is the length and dY the angle in degrees: (2, 90) becomes about (0, 2).
void VecPosition::setVecPosition(float dX, float dY, CoordSystemT cs) {
  if (cs == CS_CARTESIAN) {
    x = dX;
    y = dY;
  } else {
    *this = getVecPositionFromPolar(dX, dY);
  }
}

float VecPosition::getDistanceTo(const VecPosition& p) const { return (*this - p).getMagnitude(); }

VecPosition VecPosition::setMagnitude(float d) {
  const float mag = getMagnitude();
  // Scales by the ratio of lengths: (3, 4) set to 10 is multiplied by 2 and becomes (6, 8). A
  // vector too short to have a direction stays as it is, so the result need not have length d. A
  // negative d reverses the direction.
  if (mag > kMinMagnitude) *this *= d / mag;
  return *this;
}

float VecPosition::getMagnitude() const { return std::sqrt(x * x + y * y); }
float VecPosition::getDirection() const { return atan2Deg(y, x); }

bool VecPosition::isInFrontOf(const VecPosition& p) const { return x > p.x; }
bool VecPosition::isInFrontOf(const float& d) const { return x > d; }
bool VecPosition::isBehindOf(const VecPosition& p) const { return x < p.x; }
bool VecPosition::isBehindOf(const float& d) const { return x < d; }
// Left means smaller y and front means larger x; Rect orders its corners by the same convention.
bool VecPosition::isLeftOf(const VecPosition& p) const { return y < p.y; }
bool VecPosition::isLeftOf(const float& d) const { return y < d; }
bool VecPosition::isRightOf(const VecPosition& p) const { return y > p.y; }
bool VecPosition::isRightOf(const float& d) const { return y > d; }
bool VecPosition::isBetweenX(const VecPosition& p1, const VecPosition& p2) const {
  return isBetweenX(p1.x, p2.x);
}
// Both bounds are excluded, and d1 has to be the smaller one: swapped bounds match nothing.
bool VecPosition::isBetweenX(const float& d1, const float& d2) const { return d1 < x && x < d2; }
bool VecPosition::isBetweenY(const VecPosition& p1, const VecPosition& p2) const {
  return isBetweenY(p1.y, p2.y);
}
bool VecPosition::isBetweenY(const float& d1, const float& d2) const { return d1 < y && y < d2; }

VecPosition VecPosition::normalize() { return setMagnitude(1.0f); }

// Goes through polar form and turns x towards y: (1, 0) by 90 degrees becomes about (0, 1).
VecPosition VecPosition::rotate(float angle) {
  *this = getVecPositionFromPolar(getMagnitude(), getDirection() + angle);
  return *this;
}

// Shifts first and turns second. With orig (1, 1) and ang 90, the point (1, 3) becomes (0, 2) and
// then about (2, 0).
VecPosition VecPosition::globalToRelative(VecPosition orig, float ang) {
  *this -= orig;
  return rotate(-ang);
}

// Undoes globalToRelative by taking its steps in reverse order; turning after the shift would
// rotate orig as well.
VecPosition VecPosition::relativeToGlobal(VecPosition orig, float ang) {
  rotate(ang);
  *this += orig;
  return *this;
}

VecPosition VecPosition::getVecPositionOnLineFraction(VecPosition& p, float dFrac) {
  // A fraction of 0 gives this point and 1 gives p; values outside 0..1 extrapolate beyond the
  // two.
  return (*this) * (1.0f - dFrac) + (p * dFrac);
}

VecPosition VecPosition::getVecPositionFromPolar(float dMag, float ang) {
  return VecPosition(dMag * cosDeg(ang), dMag * sinDeg(ang));
}

VecPosition VecPosition::givePosition(VecPosition pos, float ang, float dist) {
  return pos + getVecPositionFromPolar(dist, ang);
}

float VecPosition::normalizeAngle(float angle) { return wrapAngleDeg(angle, AngleRange::Closed); }

// ---- Geometry ----

float Geometry::getLengthGeomSeries(float dFirst, float dRatio, float dSum) {
  // Solves the sum formula for the number of terms: first 1, ratio 2 and sum 7 give temp 8 and log
  // 8 / log 2 = 3. The ratio must be positive and not 1, and dFirst must not be 0.
  const float temp = (dRatio - 1) * dSum / dFirst + 1;
  // No length reaches this sum, since the logarithm needs a positive argument; -1 reports that.
  if (temp <= 0) return -1.0f;
  return std::log(temp) / std::log(dRatio);
}

float Geometry::getSumGeomSeries(float dFirst, float dRatio, float dLength) {
  // For example 1 * (1 - 8) / (1 - 2) = 7 for the terms 1, 2, 4. A ratio of 1 would divide 0 by 0.
  return dFirst * (1 - std::pow(dRatio, dLength)) / (1 - dRatio);
}

float Geometry::getSumInfGeomSeries(float dFirst, float dRatio) {
  // Holds for ratios strictly between -1 and 1, which the caller has to ensure: 1 and 0.5 give 2.
  return dFirst / (1 - dRatio);
}

float Geometry::getFirstGeomSeries(float dSum, float dRatio, float dLength) {
  // Inverts getSumGeomSeries: sum 7, ratio 2 and length 3 give back 1.
  return dSum * (1 - dRatio) / (1 - std::pow(dRatio, dLength));
}

float Geometry::getFirstInfGeomSeries(float dSum, float dRatio) {
  return dSum * (1 - dRatio);
}

// Returns the number of real roots and writes just that many: s2 is untouched for one root, both
// for none. The coefficient a must not be 0; when it is positive, s1 is the larger root. For 1,
// -5, 6 the discriminant is 1 and the roots are 3 and 2.
int Geometry::abcFormula(float a, float b, float c, float* s1, float* s2) {
  const float discr = b * b - 4 * a * c;
  // Tested before the sign, so that a discriminant rounded slightly below 0 still counts as a
  // double root.
  if (std::fabs(discr) < kRootEpsilon) {
    *s1 = -b / (2 * a);
    return 1;
  }
  if (discr < 0) return 0;
  const float root = std::sqrt(discr);
  *s1 = (-b + root) / (2 * a);
  *s2 = (-b - root) / (2 * a);
  return 2;
}

// ---- Circle ----

Circle::Circle() : Circle(VecPosition(kNoCentre, kNoCentre), 0) {}

Circle::Circle(VecPosition pos, float dR) { setCircle(pos, dR); }

void Circle::show(std::ostream& os) const { os << "c:" << posCenter << ", r:" << dRadius; }

bool Circle::setCircle(VecPosition pos, float dR) {
  // The new centre is kept even if the radius is then refused and the call returns false.
  setCenter(pos);
  return setRadius(dR);
}

bool Circle::setRadius(float dR) {
  // A negative or NaN radius is stored as 0, so dRadius stays usable in the area and distance
  // formulas.
  dRadius = dR > 0 ? dR : 0;
  return dR > 0;
}

float Circle::getRadius() const { return dRadius; }

bool Circle::setCenter(VecPosition pos) {
  posCenter = pos;
  return true;
}

VecPosition Circle::getCenter() const { return posCenter; }

float Circle::getCircumference() const { return static_cast<float>(2.0 * kPiDouble * dRadius); }

float Circle::getArea() const { return static_cast<float>(kPiDouble * dRadius * dRadius); }

// Points on the circle itself are outside, so a circle of radius 0 contains nothing.
bool Circle::isInside(VecPosition pos) const { return posCenter.getDistanceTo(pos) < dRadius; }

int Circle::getIntersectionPoints(Circle c, VecPosition* p1, VecPosition* p2) const {
  const float x0 = posCenter.getX(), y0 = posCenter.getY(), r0 = dRadius;
  const float x1 = c.getCenter().getX(), y1 = c.getCenter().getY(), r1 = c.getRadius();
  float dx = x1 - x0;
  float dy = y1 - y0;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Concentric circles: no direction between the centres, no points.
  if (d == 0.0f) return 0;
  dx /= d;
  dy /= d;
  // Distance from this centre to the common chord, along the line of centres; h is half the chord.
  // Centres (0, 0) and (6, 0) with radii 5 give a = 3, arg = 16 and h = 4, hence (3, 4) and (3,
  // -4).
  const float a = (d * d + r0 * r0 - r1 * r1) / (2.0f * d);
  const float arg = r0 * r0 - a * a;
  const float h = arg > 0.0f ? std::sqrt(arg) : 0.0f;
  const float px = x0 + a * dx;
  const float py = y0 + a * dy;
  // Both points are written even when the circles do not meet; h is then 0 and they lie on the
  // line of centres, so callers must check the returned count first.
  p1->setVecPosition(px - h * dy, py + h * dx);
  p2->setVecPosition(px + h * dy, py - h * dx);
  return arg < 0.0f ? 0 : (arg == 0.0f ? 1 : 2);
}

// Sum of the two circular segments cut off by the common chord. A centre on the far side of
// the chord (inside the overlap) has a segment larger than half its circle.
float Circle::getIntersectionArea(Circle c) const {
  const float d = posCenter.getDistanceTo(c.getCenter());
  const float r0 = dRadius;
  const float r1 = c.getRadius();
  if (d > r0 + r1) return 0.0f;
  // One circle lies within the other, so the overlap is the whole smaller circle. This also
  // catches d = 0, which would otherwise be a divisor further down.
  if (std::fabs(r1 - r0) >= d) {
    const float m = min(r0, r1);
    return static_cast<float>(kPiDouble * m * m);
  }
  VecPosition p1, p2;
  if (getIntersectionPoints(c, &p1, &p2) != 2) return 0.0f;
  const VecPosition q = (p1 + p2) / 2.0f;
  const float h = p1.getDistanceTo(q);
  // Signed distance from this centre to the chord, positive towards the other centre; the
  // other centre's is d minus it.
  const float towardsOther = (d * d + r0 * r0 - r1 * r1) / (2.0f * d);
  auto segment = [h, &q](const VecPosition& centre, float r, bool beyondChord) {
    const float e = centre.getDistanceTo(q);
    // fmin keeps rounding from pushing the ratio past 1, where asin gives NaN.
    const float halfAngle = std::asin(std::fmin(1.0f, h / r));
    // asin stops at 90 degrees, so a segment larger than half the circle takes the supplementary
    // angle and adds the triangle instead of subtracting it.
    if (beyondChord) return r * r * (static_cast<float>(kPiDouble) - halfAngle) + h * e;
    return r * r * halfAngle - h * e;
  };
  // Radii 5 with centres 6 apart give 25 * 0.927 - 4 * 3, about 11.18 for each side and 22.36 in
  // total.
  return segment(posCenter, r0, towardsOther < 0.0f) +
         segment(c.getCenter(), r1, d - towardsOther < 0.0f);
}

// ---- Line ----

Line::Line(float dA, float dB, float dC) : a(dA), b(dB), c(dC) {}

std::ostream& operator<<(std::ostream& os, Line l) {
  const float a = l.getACoefficient();
  const float b = l.getBCoefficient();
  const float c = l.getCCoefficient();
  if (a == 0) {
    os << "x = " << -c / b;
  } else {
    os << "y = ";
    if (b != 0) os << -b / a << "x ";
    if (c > 0) {
      os << "- " << std::fabs(c / a);
    } else if (c < 0) {
      os << "+ " << std::fabs(c / a);
    }
  }
  return os;
}

void Line::show(std::ostream& os) const { os << *this; }

// Parallel exactly when the determinant a b' - a' b is 0, which is also the divisor below.
VecPosition Line::getIntersection(Line line) const {
  const float a2 = line.getACoefficient();
  const float b2 = line.getBCoefficient();
  const float c2 = line.getCCoefficient();
  // Identical lines end here too. The answer (0, 0) is the same as for a real crossing at the
  // origin.
  if (a * b2 - a2 * b == 0.0f) return VecPosition(0, 0);
  float x;
  float y;
  // A vertical line fixes x by itself, and y must come from the other line, whose a cannot be 0
  // after the parallel check.
  if (a == 0) {
    x = -c / b;
    y = line.getYGivenX(x);
  } else if (a2 == 0) {
    x = -c2 / b2;
    y = getYGivenX(x);
  } else {
    // Equates the two expressions for y: y = x (1, -1, 0) and y = 2 - x (1, 1, -2) give -2 / -2 =
    // 1.
    x = (a * c2 - a2 * c) / (a2 * b - b2 * a);
    y = getYGivenX(x);
  }
  return VecPosition(x, y);
}

int Line::getCircleIntersectionPoints(Circle circle, VecPosition* posSolution1,
                                      VecPosition* posSolution2) const {
  // Start at 0 because abcFormula writes just the roots it finds, while both output points are set
  // in any case. The return value says how many of them count.
  float s1 = 0;
  float s2 = 0;
  int solutions;
  const VecPosition centre = circle.getCenter();
  const float xc = centre.getX();
  const float yc = centre.getY();
  const float r = circle.getRadius();
  if (std::fabs(a) >= kRootEpsilon) {
    const float m = -b / a;  // slope
    const float k = -c / a;  // intercept
    // Puts y = m * x + k into the circle equation. For y = 3 and radius 5 around the origin this
    // is x * x - 16 = 0, so x is 4 and -4.
    solutions = Geometry::abcFormula(m * m + 1, 2 * (m * k - xc - yc * m),
                                     xc * xc + k * k - 2 * yc * k + yc * yc - r * r, &s1, &s2);
    posSolution1->setVecPosition(s1, m * s1 + k);
    posSolution2->setVecPosition(s2, m * s2 + k);
  } else {
    const float x = -c / b;  // vertical line
    solutions = Geometry::abcFormula(1, -2 * yc, (x - xc) * (x - xc) + yc * yc - r * r, &s1, &s2);
    posSolution1->setVecPosition(x, s1);
    posSolution2->setVecPosition(x, s2);
  }
  return solutions;
}

Line Line::getTangentLine(VecPosition pos) const {
  // This is the perpendicular to the line through pos: for y = 0 and pos (3, 4) it is x = 3.
  return Line(b, -a, a * pos.getX() - b * pos.getY());
}

VecPosition Line::getPointOnLineClosestTo(VecPosition pos) const {
  // The foot of the perpendicular. The determinant is -(a * a + b * b), so the parallel case
  // cannot arise while a or b is clearly non-zero.
  return getIntersection(getTangentLine(pos));
}

float Line::getDistanceWithPoint(VecPosition pos) const {
  return pos.getDistanceTo(getPointOnLineClosestTo(pos));
}

bool Line::isInBetween(VecPosition pos, VecPosition point1, VecPosition point2) const {
  // Tests the projection, so pos may lie off the line, whereas point1 and point2 are expected on
  // it. Being no farther from either end than the ends are from each other means lying between
  // them, ends included.
  pos = getPointOnLineClosestTo(pos);
  const float dist = point1.getDistanceTo(point2);
  return pos.getDistanceTo(point1) <= dist && pos.getDistanceTo(point2) <= dist;
}

float Line::getYGivenX(float x) const {
  if (a == 0) return 0;  // a vertical line has no y for a given x
  return -(b * x + c) / a;
}

float Line::getXGivenY(float y) const {
  if (b == 0) return 0;  // a horizontal line has no x for a given y
  return -(a * y + c) / b;
}

float Line::getACoefficient() const { return a; }
float Line::getBCoefficient() const { return b; }
float Line::getCCoefficient() const { return c; }

Line Line::makeLineFromTwoPoints(VecPosition pos1, VecPosition pos2) {
  float dA;
  float dB;
  const float dTemp = pos2.getX() - pos1.getX();
  // Nearly equal x values count as vertical, which avoids dividing by a tiny difference; two
  // coincident points give a vertical line as well.
  if (std::fabs(dTemp) < kRootEpsilon) {
    dA = 0.0f;
    dB = 1.0f;
  } else {
    dA = 1.0f;
    dB = -(pos2.getY() - pos1.getY()) / dTemp;
  }
  // Chosen so that pos2 satisfies the equation: (0, 1) and (2, 5) give b = -2 and c = -5 + 4 = -1,
  // which is y = 2x + 1.
  const float dC = -dA * pos2.getY() - dB * pos2.getX();
  return Line(dA, dB, dC);
}

Line Line::makeLineFromPositionAndAngle(VecPosition vec, float angle) {
  // The second point lies one unit away in the given direction, in degrees.
  return makeLineFromTwoPoints(vec, vec + VecPosition(1, angle, CS_POLAR));
}

// ---- Rect ----

Rect::Rect(VecPosition pos, VecPosition pos2) { setRectanglePoints(pos, pos2); }

void Rect::show(std::ostream& os) const {
  os << "rect(" << posLeftTop << " " << posRightBottom << ")";
}

bool Rect::isInside(VecPosition pos) const {
  // The left top corner has the larger x and the smaller y, hence the different corner order in
  // the two tests. Points on the border are outside.
  return pos.isBetweenX(posRightBottom.getX(), posLeftTop.getX()) &&
         pos.isBetweenY(posLeftTop.getY(), posRightBottom.getY());
}

void Rect::setRectanglePoints(VecPosition pos1, VecPosition pos2) {
  // Accepts two opposite corners in either order: (0, 0) and (10, 5) give left top (10, 0) and
  // right bottom (0, 5).
  posLeftTop.setX(max(pos1.getX(), pos2.getX()));
  posLeftTop.setY(min(pos1.getY(), pos2.getY()));
  posRightBottom.setX(min(pos1.getX(), pos2.getX()));
  posRightBottom.setY(max(pos1.getY(), pos2.getY()));
}

// Stores the corner without sorting; if the corners end up crossed, isInside is false for every
// point.
bool Rect::setPosLeftTop(VecPosition pos) {
  posLeftTop = pos;
  return true;
}
VecPosition Rect::getPosLeftTop() const { return posLeftTop; }
bool Rect::setPosRightBottom(VecPosition pos) {
  posRightBottom = pos;
  return true;
}
VecPosition Rect::getPosRightBottom() const { return posRightBottom; }

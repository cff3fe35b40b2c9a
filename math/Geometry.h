// Angle helpers in degrees (free functions on floats) and the planar geometry kit built on them.
// Pure functions and plain values, no state; used throughout the agent. Deg2Rad/Rad2Deg use the
// exact pi and are a pair of their own beside Salt::gDegToRad and DegToRad (pi = 3.1415).
// max/min/sign take floats: with std:: in scope a float call picks these (non-templates win),
// an int or double call picks the standard template.
#pragma once

#include <iosfwd>
#include <string>

// Sign of x: 1 when x > 0, otherwise -1 (0 gives -1).
int sign(float x);
// a when a > b, otherwise b.
float max(float a, float b);
// a when b > a, otherwise b.
float min(float a, float b);

float Rad2Deg(float rad);
float Deg2Rad(float deg);
float cosDeg(float deg);
float sinDeg(float deg);
float tanDeg(float deg);
float atanDeg(float x);
// Degrees; 0 when both arguments are within 0.0001 of 0.
float atan2Deg(float y, float x);
// Arguments outside [-1, 1] are clamped: acosDeg gives 0 or 180, asinDeg 90 or -90.
float acosDeg(float x);
float asinDeg(float x);
// Negative arguments are raised by 360 once; bounds are excluded unless the interval wraps.
bool isAngInInterval(float ang, float angMin, float angMax);
// Direction of the mean of the two unit vectors, in [-180, 180].
float getBisectorTwoAngles(float angMin, float angMax);

// How an angle wrapped by whole turns ends: [-180, 180] or (-180, 180].
enum class AngleRange { Closed, HalfOpen };
// Wraps ang (degrees) by whole turns into range. Ordinary angles wrap by adding or subtracting
// 360 step by step; huge ones are reduced first so that the loop always ends. A non-finite angle
// has no direction: the result is NaN.
float wrapAngleDeg(float ang, AngleRange range);

// ---- Planar geometry kit (single precision, metres and degrees) ----

// How a pair of numbers is read; any value other than CS_CARTESIAN counts as polar.
enum CoordSystemT { CS_CARTESIAN = 0, CS_POLAR = 1 };

// A point or vector in the plane.
class VecPosition {
 public:
  // Cartesian (x, y), or polar (magnitude, direction in degrees).
  VecPosition(float vx = 0, float vy = 0, CoordSystemT cs = CS_CARTESIAN);

  VecPosition operator-() const;
  VecPosition operator+(const float& d) const;
  VecPosition operator+(const VecPosition& p) const;
  VecPosition operator-(const float& d) const;
  VecPosition operator-(const VecPosition& p) const;
  VecPosition operator*(const float& d) const;
  VecPosition operator*(const VecPosition& p) const;
  VecPosition operator/(const float& d) const;
  VecPosition operator/(const VecPosition& p) const;
  void operator=(const float& d);
  void operator+=(const VecPosition& p);
  void operator+=(const float& d);
  void operator-=(const VecPosition& p);
  void operator-=(const float& d);
  void operator*=(const VecPosition& p);
  void operator*=(const float& d);
  void operator/=(const VecPosition& p);
  void operator/=(const float& d);
  bool operator!=(const VecPosition& p) const;
  bool operator!=(const float& d) const;
  bool operator==(const VecPosition& p) const;
  bool operator==(const float& d) const;

  // Cartesian: "( x, y )" and a line end; polar: "( r: m, phi: a  )" without one.
  void show(CoordSystemT cs = CS_CARTESIAN) const;
  std::string str(CoordSystemT cs = CS_CARTESIAN) const;

  bool setX(float dX);
  float getX() const;
  bool setY(float dY);
  float getY() const;
  void setVecPosition(float dX = 0, float dY = 0, CoordSystemT cs = CS_CARTESIAN);

  float getDistanceTo(const VecPosition& p) const;
  // Scales to magnitude d; a vector shorter than 0.0001 is left as it is.
  VecPosition setMagnitude(float d);
  float getMagnitude() const;
  float getDirection() const;

  bool isInFrontOf(const VecPosition& p) const;
  bool isInFrontOf(const float& d) const;
  bool isBehindOf(const VecPosition& p) const;
  bool isBehindOf(const float& d) const;
  // Left means a smaller y.
  bool isLeftOf(const VecPosition& p) const;
  bool isLeftOf(const float& d) const;
  bool isRightOf(const VecPosition& p) const;
  bool isRightOf(const float& d) const;
  bool isBetweenX(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenX(const float& d1, const float& d2) const;
  bool isBetweenY(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenY(const float& d1, const float& d2) const;

  VecPosition normalize();
  VecPosition rotate(float angle);
  VecPosition globalToRelative(VecPosition orig, float ang);
  VecPosition relativeToGlobal(VecPosition orig, float ang);
  VecPosition getVecPositionOnLineFraction(VecPosition& p, float dFrac);

  static VecPosition getVecPositionFromPolar(float dMag, float ang);
  static VecPosition givePosition(VecPosition pos, float ang, float dist);
  // Into [-180, 180]; ends for every input (see wrapAngleDeg).
  static float normalizeAngle(float angle);

 private:
  float x;
  float y;
};

std::ostream& operator<<(std::ostream& os, VecPosition p);

// Geometric series and the quadratic formula.
class Geometry {
 public:
  Geometry() = delete;

  static float getLengthGeomSeries(float dFirst, float dRatio, float dSum);
  static float getSumGeomSeries(float dFirst, float dRatio, float dLength);
  static float getSumInfGeomSeries(float dFirst, float dRatio);
  static float getFirstGeomSeries(float dSum, float dRatio, float dLength);
  static float getFirstInfGeomSeries(float dSum, float dRatio);
  // Real roots of a x^2 + b x + c; writes only the roots it finds.
  static int abcFormula(float a, float b, float c, float* s1, float* s2);
};

class Circle {
 public:
  Circle();
  Circle(VecPosition pos, float dR);

  void show(std::ostream& os) const;

  bool setCircle(VecPosition pos, float dR);
  // Negative or zero radii become 0; returns whether dR > 0.
  bool setRadius(float dR);
  float getRadius() const;
  bool setCenter(VecPosition pos);
  VecPosition getCenter() const;
  float getCircumference() const;
  float getArea() const;
  bool isInside(VecPosition pos) const;

  // Number of intersection points with c (0, 1 or 2), written to p1 and p2. Concentric
  // circles have none and leave p1 and p2 alone.
  int getIntersectionPoints(Circle c, VecPosition* p1, VecPosition* p2) const;
  float getIntersectionArea(Circle c) const;

 private:
  VecPosition posCenter;
  float dRadius;
};

// The line a y + b x + c = 0.
class Line {
 public:
  Line(float a, float b, float c);

  void show(std::ostream& os) const;

  // (0, 0) for parallel lines.
  VecPosition getIntersection(Line line) const;
  int getCircleIntersectionPoints(Circle circle, VecPosition* posSolution1,
                                  VecPosition* posSolution2) const;
  Line getTangentLine(VecPosition pos) const;
  VecPosition getPointOnLineClosestTo(VecPosition pos) const;
  float getDistanceWithPoint(VecPosition pos) const;
  bool isInBetween(VecPosition pos, VecPosition point1, VecPosition point2) const;

  float getYGivenX(float x) const;
  float getXGivenY(float y) const;
  float getACoefficient() const;
  float getBCoefficient() const;
  float getCCoefficient() const;

  static Line makeLineFromTwoPoints(VecPosition pos1, VecPosition pos2);
  static Line makeLineFromPositionAndAngle(VecPosition vec, float angle);

 private:
  float a;  // coefficient of y
  float b;  // coefficient of x
  float c;
};

std::ostream& operator<<(std::ostream& os, Line l);

// Axis-aligned rectangle: the left-top corner has the larger x and the smaller y.
class Rect {
 public:
  Rect(VecPosition pos, VecPosition pos2);

  void show(std::ostream& os) const;
  bool isInside(VecPosition pos) const;
  void setRectanglePoints(VecPosition pos1, VecPosition pos2);
  bool setPosLeftTop(VecPosition pos);
  VecPosition getPosLeftTop() const;
  bool setPosRightBottom(VecPosition pos);
  VecPosition getPosRightBottom() const;

 private:
  VecPosition posLeftTop;
  VecPosition posRightBottom;
};

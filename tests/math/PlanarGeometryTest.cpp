/*
 * Pins down points, angle wrapping, series and quadratic formulas, circles, lines and upright
 * rectangles in the plane with hand-computed numbers. A point built here goes through one
 * operation, and expectPos or a direct comparison checks what comes back. Lines are written as a*y
 * + b*x + c = 0, with the y coefficient first, and in left, right, front and behind x grows
 * forwards and y grows to the right. Intersection routines return the number of points and write
 * the points through pointers. The tests share no state, but inside a test variables are reused,
 * so the order of the statements matters there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Geometry.h"

namespace {

// A tolerance of 0 makes this an exact comparison. A NaN coordinate fails at every tolerance,
// because the difference is then NaN and does not compare as small enough.
void expectPos(const VecPosition& p, float x, float y, float tol = 1e-5f) {
  EXPECT_NEAR(p.getX(), x, tol);
  EXPECT_NEAR(p.getY(), y, tol);
}

// Area of the lens of two intersecting circles, closed form.
double lensArea(double r0, double r1, double d) {
  // Law of cosines: half the angle under which the common chord is seen from the first centre.
  // With r0 = r1 = d = 1 the cosine is 0.5 and the angle pi/3.
  const double a0 = std::acos((d * d + r0 * r0 - r1 * r1) / (2 * d * r0));
  const double a1 = std::acos((d * d + r1 * r1 - r0 * r0) / (2 * d * r1));
  // Two circular sectors minus the kite spanned by the centres and the crossing points. For three
  // ones that is 2 pi/3 - 0.866, about 1.228.
  return r0 * r0 * a0 + r1 * r1 * a1 -
         0.5 * std::sqrt((-d + r0 + r1) * (d + r0 - r1) * (d - r0 + r1) * (d + r0 + r1));
}

TEST(VecPositionTest, ArithmeticAndPolar) {
  const VecPosition a(1, 2), b(3, -4);
  expectPos(a + b, 4, -2);
  expectPos(a - b, -2, 6);
  expectPos(a * 2.0f, 2, 4);
  // Division works coordinate by coordinate: 3 / 3 and -4 / 2.
  expectPos(b / VecPosition(3, 2), 1, -2);
  expectPos(-a, -1, -2);
  VecPosition c = a;
  c += 1.0f;
  expectPos(c, 2, 3);
  c = 5.0f;
  EXPECT_TRUE(c == 5.0f);
  EXPECT_TRUE(a != b);

  // With CS_POLAR the two arguments are a length and an angle in degrees, not x and y.
  const VecPosition polar(2, 90, CS_POLAR);
  expectPos(polar, 0, 2);
  EXPECT_NEAR(b.getMagnitude(), 5.0f, 1e-6f);
  EXPECT_NEAR(VecPosition(-1, 1).getDirection(), 135.0f, 1e-4f);
  EXPECT_NEAR(a.getDistanceTo(b), std::sqrt(40.0f), 1e-5f);

  // A vector this short has no dependable direction to scale along, so setMagnitude leaves it
  // alone; tolerance 0 demands the unchanged value, not one close to it.
  VecPosition tiny(0.00005f, 0);
  tiny.setMagnitude(3);
  expectPos(tiny, 0.00005f, 0, 0);
  VecPosition v(3, 4);
  v.normalize();
  expectPos(v, 0.6f, 0.8f);
  VecPosition r(1, 0);
  r.rotate(90);
  expectPos(r, 0, 1);
  // Shift first, then turn: (2, 1) seen from (1, 1) is (1, 0), and turning it by -90 degrees gives
  // (0, -1). The next call starts from that result and must undo both steps in reverse order.
  VecPosition g(2, 1);
  g.globalToRelative(VecPosition(1, 1), 90);
  expectPos(g, 0, -1);
  g.relativeToGlobal(VecPosition(1, 1), 90);
  expectPos(g, 2, 1);
  VecPosition from(0, 0), to(4, 2);
  expectPos(from.getVecPositionOnLineFraction(to, 0.25f), 1, 0.5f);
  expectPos(VecPosition::givePosition(VecPosition(1, 1), 0, 2), 3, 1);
}

TEST(VecPositionTest, ComparisonsAndText) {
  // Left and right compare y only, with the smaller y on the left; in front and behind compare x
  // only.
  EXPECT_TRUE(VecPosition(0, 1).isLeftOf(VecPosition(0, 2)));
  EXPECT_TRUE(VecPosition(0, 3).isRightOf(2.0f));
  EXPECT_TRUE(VecPosition(2, 0).isInFrontOf(VecPosition(1, 5)));
  EXPECT_TRUE(VecPosition(0, 0).isBehindOf(1.0f));
  // A value equal to the lower bound does not count as between.
  EXPECT_FALSE(VecPosition(1, 0).isBetweenX(1.0f, 2.0f));
  EXPECT_TRUE(VecPosition(0, 1.5f).isBetweenY(VecPosition(9, 1), VecPosition(9, 2)));

  std::ostringstream out;
  // Streaming uses the stream's own short number format, while str() writes six decimals.
  out << VecPosition(1.5f, -2);
  EXPECT_EQ(out.str(), "( 1.5, -2 )");
  EXPECT_EQ(VecPosition(1, 2).str(), "( 1.000000, 2.000000 )");
  EXPECT_EQ(VecPosition(0, 2).str(CS_POLAR), "( r: 2.000000, phi: 90.000000 )");
  testing::internal::CaptureStdout();
  VecPosition(1, 2).show();
  VecPosition(0, 2).show(CS_POLAR);
  // show() ends its line itself, and its polar form has two spaces before the bracket.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "( 1, 2 )\n( r: 2, phi: 90  )");
}

TEST(VecPositionTest, NormalizeAngleEndsEverywhere) {
  // Both ends of the range are kept: 540 - 360 stays 180 and -540 + 360 stays -180, so the result
  // lies in [-180, 180].
  EXPECT_EQ(VecPosition::normalizeAngle(540), 180.0f);
  EXPECT_EQ(VecPosition::normalizeAngle(-540), -180.0f);
  EXPECT_EQ(VecPosition::normalizeAngle(-190), 170.0f);
  // Near 1e35 neighbouring floats lie much further apart than 360, so taking off 360 again and
  // again would change nothing and a loop doing so would not end. Infinity has no remainder and
  // comes out as NaN.
  const float w = VecPosition::normalizeAngle(1e35f);
  EXPECT_LE(std::fabs(w), 180.0f);
  EXPECT_TRUE(std::isnan(VecPosition::normalizeAngle(-INFINITY)));
}

TEST(GeometryTest, SeriesAndQuadratic) {
  // 1 + 2 + 4 = 7 takes three terms.
  EXPECT_NEAR(Geometry::getLengthGeomSeries(1, 2, 7), 3.0f, 1e-5f);
  testing::internal::CaptureStderr();
  // Only the silence on stderr is checked for the negative ratio; the returned value is ignored.
  Geometry::getLengthGeomSeries(1, -2, 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no diagnostics in play";
  // With ratio 0.5 the sum approaches 2, so 4 is out of reach and -1 reports that.
  EXPECT_EQ(Geometry::getLengthGeomSeries(1, 0.5f, 4), -1.0f);
  EXPECT_NEAR(Geometry::getSumGeomSeries(1, 2, 3), 7.0f, 1e-5f);
  EXPECT_NEAR(Geometry::getSumInfGeomSeries(1, 0.5f), 2.0f, 1e-6f);
  EXPECT_NEAR(Geometry::getFirstGeomSeries(7, 2, 3), 1.0f, 1e-6f);
  EXPECT_NEAR(Geometry::getFirstInfGeomSeries(2, 0.5f), 1.0f, 1e-6f);
  testing::internal::CaptureStderr();
  // A ratio of 2 has no finite sum. Again only the silence is checked.
  Geometry::getSumInfGeomSeries(1, 2);
  Geometry::getFirstInfGeomSeries(1, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no diagnostics in play";

  float s1 = 0, s2 = 0;
  // The return value is the number of real roots. Here the discriminant is 4 - 4 = 0, so there is
  // one root, -1; with 1, -3, 2 it is 9 - 8 = 1, and the larger root comes first.
  EXPECT_EQ(Geometry::abcFormula(1, 2, 1, &s1, &s2), 1);
  EXPECT_EQ(s1, -1.0f);
  EXPECT_EQ(Geometry::abcFormula(1, 0, 1, &s1, &s2), 0);
  EXPECT_EQ(Geometry::abcFormula(1, -3, 2, &s1, &s2), 2);
  EXPECT_EQ(s1, 2.0f);
  EXPECT_EQ(s2, 1.0f);
}

TEST(CircleTest, BasicsAndIntersectionPoints) {
  const Circle none;
  expectPos(none.getCenter(), -1000, -1000);
  EXPECT_EQ(none.getRadius(), 0.0f);
  // A negative radius ends up as 0.
  Circle c(VecPosition(0, 0), -2);
  EXPECT_EQ(c.getRadius(), 0.0f);
  EXPECT_TRUE(c.setCircle(VecPosition(1, 1), 2));
  EXPECT_NEAR(c.getArea(), 4 * M_PI, 1e-5);
  EXPECT_NEAR(c.getCircumference(), 4 * M_PI, 1e-5);
  EXPECT_TRUE(c.isInside(VecPosition(2, 2)));
  // This point is exactly 2 from the centre, so the rim does not count as inside.
  EXPECT_FALSE(c.isInside(VecPosition(3, 1)));
  std::ostringstream out;
  c.show(out);
  EXPECT_EQ(out.str(), "c:( 1, 1 ), r:2");

  VecPosition p1, p2;
  // The distance equals the sum of the radii, so the circles touch in one point.
  EXPECT_EQ(Circle(VecPosition(0, 0), 1).getIntersectionPoints(Circle(VecPosition(2, 0), 1), &p1,
                                                                &p2),
            1);
  expectPos(p1, 1, 0);
  // The common chord stands at x = 0.5, half a unit from each centre, which gives y = +-sqrt(1 -
  // 0.25), the positive one first.
  EXPECT_EQ(Circle(VecPosition(0, 0), 1).getIntersectionPoints(Circle(VecPosition(1, 0), 1), &p1,
                                                                &p2),
            2);
  expectPos(p1, 0.5f, std::sqrt(0.75f));
  expectPos(p2, 0.5f, -std::sqrt(0.75f));
  EXPECT_EQ(Circle(VecPosition(0, 0), 1).getIntersectionPoints(Circle(VecPosition(5, 0), 1), &p1,
                                                                &p2),
            0);
}

// Concentric circles have no direction between the centres: the literal computation divides
// by the zero distance and reports two NaN points.
TEST(CircleTest, ConcentricCirclesHaveNoIntersectionPoints) {
  // The sevens are markers: finding them again afterwards shows that p1 was not overwritten.
  VecPosition p1(7, 7), p2(7, 7);
  EXPECT_EQ(Circle(VecPosition(1, 1), 1).getIntersectionPoints(Circle(VecPosition(1, 1), 2), &p1,
                                                                &p2),
            0);
  EXPECT_EQ(Circle(VecPosition(1, 1), 2).getIntersectionPoints(Circle(VecPosition(1, 1), 2), &p1,
                                                                &p2),
            0);
  expectPos(p1, 7, 7);
}

TEST(CircleTest, IntersectionAreaTable) {
  struct Case {
    float r0, r1, d;
    double area;
  };
  // In the third row 1 + 1 is less than 3, so the whole small circle counts. In the row 1, 2, 1.5
  // the cosine's numerator at the small centre is 2.25 + 1 - 4 = -0.75, so the half angle exceeds
  // 90 degrees and the sector is more than half the circle.
  const Case cases[] = {
      {1, 1, 2, 0.0},                       // touching: fewer than two points
      {1, 1, 3, 0.0},                       // apart
      {1, 3, 1, M_PI},                      // inside the other
      {1, 1, 1, lensArea(1, 1, 1)},         // both centres outside the overlap
      {1, 2, 1.5, lensArea(1, 2, 1.5)},     // the small circle's centre lies inside the overlap
      {2, 1, 1.5, lensArea(2, 1, 1.5)},     // the same, seen from the other circle
      {1.5f, 2, 1.2f, lensArea(1.5, 2, 1.2)},  // both centres inside the overlap
  };
  for (const Case& c : cases) {
    const Circle a(VecPosition(0, 0), c.r0), b(VecPosition(c.d, 0), c.r1);
    EXPECT_NEAR(a.getIntersectionArea(b), c.area, 1e-5) << c.r0 << " " << c.r1 << " " << c.d;
  }
}

TEST(LineTest, IntersectionsAndDistances) {
  const Line diagonal = Line::makeLineFromTwoPoints(VecPosition(0, 0), VecPosition(1, 1));
  const Line vertical = Line::makeLineFromTwoPoints(VecPosition(2, 0), VecPosition(2, 5));
  EXPECT_EQ(vertical.getACoefficient(), 0.0f);
  // A vertical line has no slope, so it is tried both as the argument and as the object.
  expectPos(diagonal.getIntersection(vertical), 2, 2);
  expectPos(vertical.getIntersection(diagonal), 2, 2);
  const Line other = Line::makeLineFromPositionAndAngle(VecPosition(0, 2), -45);
  expectPos(diagonal.getIntersection(other), 1, 1);
  const Line parallel = Line::makeLineFromTwoPoints(VecPosition(0, 1), VecPosition(1, 2));
  // Parallel lines give (0, 0), which the caller cannot tell from a real crossing at the origin.
  expectPos(diagonal.getIntersection(parallel), 0, 0);

  expectPos(diagonal.getPointOnLineClosestTo(VecPosition(0, 2)), 1, 1);
  EXPECT_NEAR(diagonal.getDistanceWithPoint(VecPosition(0, 2)), std::sqrt(2.0f), 1e-5f);
  // What counts is the foot of the perpendicular: (0, 2) drops to (1, 1), between the two ends,
  // while (5, 7) drops to (6, 6), beyond them.
  EXPECT_TRUE(diagonal.isInBetween(VecPosition(0, 2), VecPosition(0, 0), VecPosition(2, 2)));
  EXPECT_FALSE(diagonal.isInBetween(VecPosition(5, 7), VecPosition(0, 0), VecPosition(2, 2)));
  EXPECT_NEAR(diagonal.getYGivenX(3), 3.0f, 1e-6f);
  EXPECT_NEAR(diagonal.getXGivenY(-2), -2.0f, 1e-6f);
}

// Horizontal lines (b = 0) pointing opposite ways: their quotients a/b are +inf and -inf, so a
// quotient test calls them crossing and divides by zero.
TEST(LineTest, ParallelWhenDeterminantIsZero) {
  const Line up(1, 0, -1);     // y = 1
  const Line down(-1, 0, -2);  // y = -2
  const VecPosition p = up.getIntersection(down);
  expectPos(p, 0, 0, 0);
  // The same direction with doubled coefficients: 1 * 2 - 2 * 1 = 0, so proportional lines count
  // as parallel too.
  const Line same(2, 2, 0);
  expectPos(Line(1, 1, 3).getIntersection(same), 0, 0, 0);
}

TEST(LineTest, CircleIntersectionsAndText) {
  const Circle unit(VecPosition(0, 0), 1);
  VecPosition p1, p2;
  EXPECT_EQ(Line(1, 0, 0).getCircleIntersectionPoints(unit, &p1, &p2), 2);  // y = 0
  expectPos(p1, 1, 0);
  expectPos(p2, -1, 0);
  EXPECT_EQ(Line(0, 1, -1).getCircleIntersectionPoints(unit, &p1, &p2), 1);  // x = 1
  expectPos(p1, 1, 0);
  // Here p1 is written although the count is 0, so the count must be read before the points.
  EXPECT_EQ(Line(1, 0, -3).getCircleIntersectionPoints(unit, &p1, &p2), 0);
  expectPos(p1, 0, 3);  // a missing root stays 0

  std::ostringstream out;
  // 2x - 4 = 0 prints as x = 2. A slope of 0 drops the x term but keeps the sign of the constant.
  out << Line(0, 2, -4) << "|" << Line(2, -4, 2) << "|" << Line(1, 0, -3);
  EXPECT_EQ(out.str(), "x = 2|y = 2x - 1|y = + 3");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Line(0, 1, 1).getYGivenX(2), 0.0f);
  EXPECT_EQ(Line(1, 0, 1).getXGivenY(2), 0.0f);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no diagnostics in play";
}

// Lines a*y + x = 0 through the unit circle's centre, nearly vertical. From |a| = 0.0001 on
// the slope form is taken and the points lie off the y axis at x = -a*y; below it the line
// counts as vertical, x = 0 exactly.
TEST(LineTest, CircleIntersectionVerticalThreshold) {
  const Circle unit(VecPosition(0, 0), 1);
  const struct {
    float a;
    bool vertical;
  } cases[] = {{0.0f, true}, {0.00009f, true}, {-0.0000999f, true}, {0.0001f, false},
               {-0.0001f, false}, {0.00011f, false}, {0.001f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    VecPosition p1, p2;
    EXPECT_EQ(Line(c.a, 1, 0).getCircleIntersectionPoints(unit, &p1, &p2), 2);
    for (const VecPosition& p : {p1, p2}) {
      EXPECT_NEAR(std::fabs(p.getY()), 1.0f, 1e-5f);
      if (c.vertical) {
        EXPECT_EQ(p.getX(), 0.0f);
      } else {
        // The tolerance shrinks with a: at 0.0001 the point lies about 0.0001 off the axis and may
        // be wrong by 1e-7, so an x of 0 would fail.
        EXPECT_NEAR(p.getX(), -c.a * p.getY(), 1e-3f * std::fabs(c.a));
      }
    }
  }
}

TEST(RectTest, CornersAndInside) {
  const Rect r(VecPosition(0, 0), VecPosition(2, 3));
  // The corners are rearranged: left top takes the larger x and the smaller y, right bottom the
  // opposite.
  expectPos(r.getPosLeftTop(), 2, 0);
  expectPos(r.getPosRightBottom(), 0, 3);
  EXPECT_TRUE(r.isInside(VecPosition(1, 1)));
  // A point on the border is not inside.
  EXPECT_FALSE(r.isInside(VecPosition(0, 1)));
  std::ostringstream out;
  r.show(out);
  EXPECT_EQ(out.str(), "rect(( 2, 0 ) ( 0, 3 ))");
}

}  // namespace

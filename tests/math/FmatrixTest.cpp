/*
 * Checks a 4x4 matrix of doubles that acts on column vectors, with the translation in the last
 * column. Hand-worked matrices go in through rowsOf or a builder method, and the results are read
 * back as elements or through Transform and Rotate. The inverse tests compare against
 * independently built inverses or multiply back to the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ExpectVector.h"
#include "Fmatrix.h"

namespace {

using Salt::FMatrix;
using Salt::Vector3f;

void expectMatrixNear(const FMatrix& a, const FMatrix& b, double tol) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tol) << r << "," << c;
  }
}

// The array reference rejects more than 16 values at compile time, but a shorter list still
// compiles and is padded with zeros.
FMatrix rowsOf(const double (&v)[16]) {
  FMatrix m;
  m.Set(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
        v[14], v[15]);
  return m;
}

// Copied during this file's static initialisation, which may run before that of the file that
// defines the identity.
const FMatrix identityAtStartUp = FMatrix::mIdentity;

TEST(FmatrixTest, IdentityIsSetBeforeAnyStaticInitialisation) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Static storage starts as zeros, so a copy taken before a run-time initialisation of the
      // identity would show 0 on the diagonal.
      EXPECT_EQ(identityAtStartUp(r, c), r == c ? 1.0 : 0.0) << r << "," << c;
      EXPECT_EQ(FMatrix::mIdentity(r, c), r == c ? 1.0 : 0.0) << r << "," << c;
    }
  }
}

TEST(FmatrixTest, SetFillsRowsAndStoresColumns) {
  const FMatrix m = rowsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(m(0, 3), 4.0);
  EXPECT_EQ(m.El(3, 0), 13.0);
  expectVec(m.Transform(Vector3f()), 4, 8, 12);
  expectVec(m.Pos(), 4, 8, 12);
  // Row 3 plays no part in Transform or Rotate.
  expectVec(m.Transform(Vector3f(1, 0, 0)), 5, 13, 21);
  expectVec(m.Rotate(Vector3f(1, 0, 0)), 1, 5, 9);

  FMatrix t;
  t.Identity();
  // Pos has to refer into the matrix. Assigning to a returned copy would leave the translation at
  // zero, and the next check would see 1, 1, 1.
  t.Pos() = Vector3f(1, 2, 3);
  expectVec(t.Transform(Vector3f(1, 1, 1)), 2, 3, 4);
  expectVec(t.Rotate(Vector3f(1, 1, 1)), 1, 1, 1);
}

TEST(FmatrixTest, RotationsAreRightHanded) {
  FMatrix r;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == 0) r.RotationX(0);
    if (axis == 1) r.RotationY(0);
    if (axis == 2) r.RotationZ(0);
    EXPECT_TRUE(r.IsEqual(FMatrix::mIdentity)) << axis;
  }
  const double half = M_PI / 2;
  // One matrix serves all three axes, which works because each builder overwrites it instead of
  // multiplying onto the previous rotation.
  r.RotationZ(half);
  expectVec(r.Transform(Vector3f(1, 0, 0)), 0, 1, 0);
  r.RotationY(half);
  expectVec(r.Transform(Vector3f(0, 0, 1)), 1, 0, 0);
  r.RotationX(half);
  expectVec(r.Transform(Vector3f(0, 1, 0)), 0, 0, 1);
  FMatrix s;
  s.Scale(Vector3f(2, 3, 4));
  expectVec(s.Transform(Vector3f(1, 1, 1)), 2, 3, 4);
}

TEST(FmatrixTest, ProductsAndExactEquality) {
  FMatrix a = rowsOf({1, 2, 0, 1, 0, 1, 0, 2, 3, 0, 1, 3, 0, 0, 0, 1});
  FMatrix id;
  id.Identity();
  EXPECT_TRUE(a.IsEqual(a * id));
  FMatrix b = a;
  // The element was 0, so this is the smallest positive double; IsEqual must have no tolerance at
  // all to notice it.
  b(2, 1) = std::nextafter(b(2, 1), 1.0);
  EXPECT_FALSE(a.IsEqual(b));

  FMatrix rz, tr;
  rz.RotationZ(M_PI / 2);
  tr.Translation(Vector3f(1, 0, 0));
  // The right factor acts first: the origin moves to (1, 0, 0) and then turns to (0, 1, 0). The
  // opposite order would give (1, 0, 0).
  expectVec((rz * tr).Transform(Vector3f()), 0, 1, 0);
  FMatrix chained = rz;
  chained *= tr;
  EXPECT_TRUE(chained.IsEqual(rz * tr));
}

TEST(FmatrixTest, InversesOfRigidTransforms) {
  const double angles[] = {0.3, -1.2, 2.9};
  const Vector3f shifts[] = {Vector3f(1, 2, 3), Vector3f(-0.5f, 0, 0.25f), Vector3f(0, 0, -4)};
  for (int i = 0; i < 3; ++i) {
    FMatrix rot, tr, backRot, backTr;
    rot.RotationZ(angles[i]);
    tr.Translation(shifts[i]);
    backRot.RotationZ(-angles[i]);
    backTr.Translation(-shifts[i]);
    // Inverting a product reverses its factors, so the shift is undone after the rotation in
    // matrix order but before it when written left to right.
    const FMatrix expected = backTr * backRot;
    FMatrix general = rot * tr;
    general.InvertMatrix();
    expectMatrixNear(general, expected, 1e-12);
    FMatrix rigid = rot * tr;
    rigid.InvertRotationMatrix();
    expectMatrixNear(rigid, expected, 1e-12);
  }
}

TEST(FmatrixTest, GeneralInverseOfFullMatrix) {
  // The last row is not 0, 0, 0, 1, so an inverse that assumes an affine matrix fails here.
  const FMatrix a = rowsOf({4, 7, 2, 3, 0, 5, 1, 1, 2, 0, 6, 4, 1, 3, 0, 2});
  FMatrix inv = a;
  inv.InvertMatrix();
  expectMatrixNear(a * inv, FMatrix::mIdentity, 1e-12);
  expectMatrixNear(inv * a, FMatrix::mIdentity, 1e-12);
}

TEST(FmatrixTest, SingularAndNaNInverse) {
  FMatrix z;
  z.zero();
  z.InvertMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(z(r, c), 0.0);
  }
  FMatrix n;
  n.Identity();
  n(1, 2) = std::numeric_limits<double>::quiet_NaN();
  // NaN does not count as singular: a single bad element spreads to all sixteen, so the result
  // cannot pass for a usable matrix.
  n.InvertMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isnan(n(r, c)));
  }
}

TEST(FmatrixTest, TransformNarrowsToFloat) {
  FMatrix t;
  t.Translation(Vector3f(0, 0, 0));
  t(0, 3) = 1e-9;
  // The double sum 1 + 1e-9 differs from 1, but floats just above 1 are about 1.2e-7 apart, so the
  // result rounds to exactly 1.
  EXPECT_EQ(t.Transform(Vector3f(1, 0, 0)).x(), 1.0f);
}

TEST(FmatrixTest, ProjectionBuilders) {
  FMatrix f;
  f.CalcInfiniteFrustum(-1, 1, -2, 2, 0.5);
  EXPECT_EQ(f(0, 0), 0.5);
  EXPECT_EQ(f(1, 1), 0.25);
  // Slightly less than 1 in size, so depth divided by w stays below 1 however far away the point
  // is.
  EXPECT_EQ(f(2, 2), -0.9999998807907104);
  EXPECT_EQ(f(2, 3), 0.5 * -2.0 * 0.9999998807907104);
  EXPECT_EQ(f(3, 2), -1.0);
  EXPECT_EQ(f(3, 3), 0.0);

  FMatrix p;
  p.CalcInfiniteProjection(2, 1, 90, 1);
  // The 90 degrees span the width: 1 / tan(45) = 1 for x, then times the 2:1 aspect for y.
  EXPECT_NEAR(p(0, 0), 1.0, 1e-12);
  EXPECT_NEAR(p(1, 1), 2.0, 1e-12);

  FMatrix att;
  att.CalcAttenuationNoRotation(Vector3f(1, 1, 1), 2);
  expectVec(att.Transform(Vector3f(1, 1, 1)), 0.5f, 0.5f, 0.5f);
  // A point one radius from the centre along x lands on the edge: (3 - 1) / (2 * 2) + 0.5 = 1.
  expectVec(att.Transform(Vector3f(3, 1, 1)), 1.0f, 0.5f, 0.5f);
  FMatrix light;
  light.Translation(Vector3f(1, 1, 1));
  FMatrix attRot;
  attRot.CalcAttenuationWithRotation(light, 2);
  expectMatrixNear(attRot, att, 1e-12);

  FMatrix look;
  look.LookAt(Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1));
  expectVec(look.Transform(Vector3f(1, 0, 0)), 0, 0, 0);
  // The second argument is a direction, not a target point: two units along it from the eye give x
  // = 2.
  expectVec(look.Transform(Vector3f(1, 2, 0)), 2, 0, 0);

  // Spot light: field of view first, then the aspect pair; the bias maps [-1, 1] to [0, 1].
  FMatrix spot;
  spot.CalcSpotLight(FMatrix::mIdentity, 90, 2, 1, 1);
  EXPECT_NEAR(spot(0, 0), 0.5, 1e-12);
  EXPECT_NEAR(spot(1, 1), 1.0, 1e-12);
  // The bias adds half of row 3 to half of row 0, so the -1 at (3, 2) appears here as -0.5.
  EXPECT_NEAR(spot(0, 2), -0.5, 1e-12);
  EXPECT_EQ(spot(3, 2), -1.0);
  EXPECT_EQ(spot(3, 3), 0.0);
}

TEST(FmatrixTest, DumpWritesRows) {
  const FMatrix m = rowsOf({1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Standard output stays redirected until GetCapturedStdout is called, so nothing between the two
  // may leave the test early.
  testing::internal::CaptureStdout();
  m.Dump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "1.000000 2.000000 3.000000 4.000000\n0.000000 1.000000 0.000000 0.000000\n"
            "0.000000 0.000000 1.000000 0.000000\n0.000000 0.000000 0.000000 1.000000\n");
}

}  // namespace

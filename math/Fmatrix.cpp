/*
 * Builds, chains and inverts 4x4 transforms for column vectors, so in a product the rightmost
 * factor acts first. Most builders reset the matrix to the identity and then set the elements that
 * differ. The attenuation and spot light builders chain such simple matrices with operator*. Of
 * the two inverses, the general one works by cofactors, while the cheaper one relies on the matrix
 * being rigid.
 */
#include "Fmatrix.h"

#include <cstdio>

namespace Salt {

namespace {

// 1 - 2^-23: the float nearest 0.9999999, kept as the far-plane factor of the infinite frustum.
constexpr double kInfiniteFarFactor = 0.9999998807907104;

}  // namespace

// Constant-initialised (a constant expression through the constexpr constructor), so it holds
// the identity even for copies taken during other files' static initialisation.
const FMatrix FMatrix::mIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

void FMatrix::Identity() { *this = mIdentity; }

void FMatrix::zero() {
  for (double& e : m) e = 0.0;
}

void FMatrix::Set(double m00, double m01, double m02, double m03, double m10, double m11,
                  double m12, double m13, double m20, double m21, double m22, double m23,
                  double m30, double m31, double m32, double m33) {
  El(0, 0) = m00; El(0, 1) = m01; El(0, 2) = m02; El(0, 3) = m03;
  El(1, 0) = m10; El(1, 1) = m11; El(1, 2) = m12; El(1, 3) = m13;
  El(2, 0) = m20; El(2, 1) = m21; El(2, 2) = m22; El(2, 3) = m23;
  El(3, 0) = m30; El(3, 1) = m31; El(3, 2) = m32; El(3, 3) = m33;
}

// A positive angle turns y towards z: pi/2 takes (0, 1, 0) to (0, 0, 1).
void FMatrix::RotationX(double angle) {
  Identity();
  const double c = gCos<double>(angle), s = gSin<double>(angle);
  El(1, 1) = c; El(1, 2) = -s;
  El(2, 1) = s; El(2, 2) = c;
}

// The minus sign sits below the diagonal here, unlike in the x and z rotations, so that pi/2 takes
// z to x: (0, 0, 1) becomes (1, 0, 0).
void FMatrix::RotationY(double angle) {
  Identity();
  const double c = gCos<double>(angle), s = gSin<double>(angle);
  El(0, 0) = c; El(0, 2) = s;
  El(2, 0) = -s; El(2, 2) = c;
}

void FMatrix::RotationZ(double angle) {
  Identity();
  const double c = gCos<double>(angle), s = gSin<double>(angle);
  El(0, 0) = c; El(0, 1) = -s;
  El(1, 0) = s; El(1, 1) = c;
}

void FMatrix::Translation(const Vector3f& v) {
  Identity();
  Pos() = v;
}

void FMatrix::Scale(const Vector3f& v) {
  Identity();
  El(0, 0) = v.x();
  El(1, 1) = v.y();
  El(2, 2) = v.z();
}

FMatrix FMatrix::operator*(const FMatrix& other) const {
  // Starts unset; the loops write all sixteen elements. A separate result keeps both operands
  // intact while they are still being read.
  FMatrix p;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      p.El(i, j) = El(i, 0) * other.El(0, j) + El(i, 1) * other.El(1, j) +
                   El(i, 2) * other.El(2, j) + El(i, 3) * other.El(3, j);
    }
  }
  return p;
}

// Multiplies on the right, so other acts on a vector before the transform held so far.
FMatrix& FMatrix::operator*=(const FMatrix& other) {
  *this = *this * other;
  return *this;
}

Vector3f FMatrix::Transform(const Vector3f& v) const {
  const double x = v.x(), y = v.y(), z = v.z();
  return Vector3f(static_cast<float>(El(0, 0) * x + El(0, 1) * y + El(0, 2) * z + El(0, 3)),
                  static_cast<float>(El(1, 0) * x + El(1, 1) * y + El(1, 2) * z + El(1, 3)),
                  static_cast<float>(El(2, 0) * x + El(2, 1) * y + El(2, 2) * z + El(2, 3)));
}

Vector3f FMatrix::Rotate(const Vector3f& v) const {
  const double x = v.x(), y = v.y(), z = v.z();
  return Vector3f(static_cast<float>(El(0, 0) * x + El(0, 1) * y + El(0, 2) * z),
                  static_cast<float>(El(1, 0) * x + El(1, 1) * y + El(1, 2) * z),
                  static_cast<float>(El(2, 0) * x + El(2, 1) * y + El(2, 2) * z));
}

// Expansion in the 2x2 minors of columns 0-1 (s) and columns 2-3 (c).
void FMatrix::InvertMatrix() {
  // Just an alias: elements are read from this matrix until the finished result replaces it in the
  // last step.
  const FMatrix& a = *this;
  // s0 to s5 take the row pairs 01, 02, 03, 12, 13 and 23 in that order, and c0 to c5 take the
  // same pairs.
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(2, 1) - a(2, 0) * a(0, 1);
  const double s2 = a(0, 0) * a(3, 1) - a(3, 0) * a(0, 1);
  const double s3 = a(1, 0) * a(2, 1) - a(2, 0) * a(1, 1);
  const double s4 = a(1, 0) * a(3, 1) - a(3, 0) * a(1, 1);
  const double s5 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const double c0 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c1 = a(0, 2) * a(2, 3) - a(2, 2) * a(0, 3);
  const double c2 = a(0, 2) * a(3, 3) - a(3, 2) * a(0, 3);
  const double c3 = a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3);
  const double c4 = a(1, 2) * a(3, 3) - a(3, 2) * a(1, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);

  double k[4][4];
  k[0][0] = a(3, 1) * c3 + (a(1, 1) * c5 - a(2, 1) * c4);
  k[1][0] = -a(3, 0) * c3 + (-a(1, 0) * c5 + a(2, 0) * c4);
  k[2][0] = a(3, 3) * s3 + (a(1, 3) * s5 - a(2, 3) * s4);
  k[3][0] = -a(3, 2) * s3 + (-a(1, 2) * s5 + a(2, 2) * s4);
  k[0][1] = -a(3, 1) * c1 + (-a(0, 1) * c5 + a(2, 1) * c2);
  k[1][1] = a(3, 0) * c1 + (a(0, 0) * c5 - a(2, 0) * c2);
  k[2][1] = -a(3, 3) * s1 + (-a(0, 3) * s5 + a(2, 3) * s2);
  k[3][1] = a(3, 2) * s1 + (a(0, 2) * s5 - a(2, 2) * s2);
  k[0][2] = a(3, 1) * c0 + (a(0, 1) * c4 - a(1, 1) * c2);
  k[1][2] = -a(3, 0) * c0 + (-a(0, 0) * c4 + a(1, 0) * c2);
  k[2][2] = a(3, 3) * s0 + (a(0, 3) * s4 - a(1, 3) * s2);
  k[3][2] = -a(3, 2) * s0 + (-a(0, 2) * s4 + a(1, 2) * s2);
  k[0][3] = -a(2, 1) * c0 + (-a(0, 1) * c3 + a(1, 1) * c1);
  k[1][3] = a(2, 0) * c0 + (a(0, 0) * c3 - a(1, 0) * c1);
  k[2][3] = -a(2, 3) * s0 + (-a(0, 3) * s3 + a(1, 3) * s1);
  k[3][3] = a(2, 2) * s0 + (a(0, 2) * s3 - a(1, 2) * s1);

  // k[r][c] becomes element (r, c) once scaled.
  const double det =
      a(0, 0) * k[0][0] + a(3, 0) * k[0][3] + a(2, 0) * k[0][2] + a(1, 0) * k[0][1];
  // Callers get no signal that the inversion was skipped. A NaN determinant is not equal to 0, so
  // it passes and fills the result with NaN.
  if (det == 0.0) return;
  const double inv = 1.0 / det;
  FMatrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r(i, j) = k[i][j] * inv;
  }
  *this = r;
}

void FMatrix::InvertRotationMatrix() {
  // The swaps transpose the 3x3 block. That equals its inverse only if the block is a pure
  // rotation; a matrix with scale needs InvertMatrix.
  gSwap<double>(El(1, 0), El(0, 1));
  gSwap<double>(El(2, 0), El(0, 2));
  gSwap<double>(El(2, 1), El(1, 2));
  const double tx = El(0, 3), ty = El(1, 3), tz = El(2, 3);
  // Needs the block already transposed, and the old translation in copies because these lines
  // overwrite it. Example: a turn of pi/2 about z with translation (1, 0, 0) gets the inverse
  // translation (0, 1, 0).
  El(0, 3) = -(El(0, 0) * tx + El(0, 1) * ty + El(0, 2) * tz);
  El(1, 3) = -(El(1, 0) * tx + El(1, 1) * ty + El(1, 2) * tz);
  El(2, 3) = -(El(2, 0) * tx + El(2, 1) * ty + El(2, 2) * tz);
}

// The rows d, u and r send direction to x, up to y and their cross product to z. Only r is made
// perpendicular to the others, so up should already be perpendicular to direction.
void FMatrix::LookAt(const Vector3f& eye, const Vector3f& direction, const Vector3f& up) {
  const Vector3f d = direction.normalized();
  const Vector3f u = up.normalized();
  const Vector3f r = u.crossProduct(d).normalized();
  Set(d.x(), d.y(), d.z(), 0, u.x(), u.y(), u.z(), 0, r.x(), r.y(), r.z(), 0, 0, 0, 0, 1);
  // Rotates with the rows just set, so Set has to run first; the eye then lands on the origin.
  Pos() = Rotate(-eye);
}

// Maps the sphere around position into the unit cube, with its centre at (0.5, 0.5, 0.5). With
// radius 2 the scale is 0.25, so a point 2 to the side along x ends at 0.25 * 2 + 0.5 = 1. The
// radius must not be 0.
void FMatrix::CalcAttenuationNoRotation(const Vector3f& position, float radius) {
  const double s = 0.5 / radius;
  FMatrix scale;
  scale.Identity();
  scale(0, 0) = scale(1, 1) = scale(2, 2) = s;
  FMatrix toCentre, fromPosition;
  toCentre.Translation(Vector3f(0.5f, 0.5f, 0.5f));
  fromPosition.Translation(-position);
  *this = toCentre * scale * fromPosition;
}

void FMatrix::CalcAttenuationWithRotation(const FMatrix& lightWorldMatrix, float radius) {
  const double s = 0.5 / radius;
  FMatrix scale;
  scale.Identity();
  scale(0, 0) = scale(1, 1) = scale(2, 2) = s;
  FMatrix toCentre;
  toCentre.Translation(Vector3f(0.5f, 0.5f, 0.5f));
  // A copy, because the inversion works in place. The light matrix must be rigid for this inverse
  // to hold.
  FMatrix toLight = lightWorldMatrix;
  toLight.InvertRotationMatrix();
  *this = toCentre * scale * toLight;
}

void FMatrix::CalcInfiniteFrustum(double left, double right, double bottom, double top,
                                  double zNear) {
  Identity();
  El(0, 0) = 2.0 * zNear / (right - left);
  El(0, 2) = (right + left) / (right - left);
  El(1, 1) = 2.0 * zNear / (top - bottom);
  El(1, 2) = (top + bottom) / (top - bottom);
  // A point at depth zNear gets z / w of about -1, and the ratio climbs towards this factor, just
  // below 1, as the depth grows.
  El(2, 2) = -kInfiniteFarFactor;
  El(2, 3) = zNear * -2.0 * kInfiniteFarFactor;
  // Makes w equal to -z, which is why the identity's 1 at (3, 3) has to be cleared as well.
  El(3, 2) = -1.0;
  El(3, 3) = 0.0;
}

void FMatrix::CalcInfiniteProjection(double width, double height, double fovDegrees,
                                     double zNear) {
  // The field of view is horizontal; the vertical extent follows from the aspect ratio. With zNear
  // 1, 90 degrees and 800 x 600, r is 1 and t is 0.75.
  const double r = zNear * std::tan(gDegToRad<double>(fovDegrees * 0.5));
  const double t = (height / width) * r;
  CalcInfiniteFrustum(-r, r, -t, t, zNear);
}

void FMatrix::CalcSpotLight(const FMatrix& lightWorldTransform, double fovDegrees, double width,
                            double height, double zNear) {
  FMatrix toCentre, scale, projection;
  // Halving and then shifting by 0.5 turns projected coordinates from -1..1 into 0..1 once the
  // result is divided by w.
  toCentre.Translation(Vector3f(0.5f, 0.5f, 0.5f));
  scale.Scale(Vector3f(0.5f, 0.5f, 0.5f));
  projection.CalcInfiniteProjection(width, height, fovDegrees, zNear);
  FMatrix toLight = lightWorldTransform;
  toLight.InvertRotationMatrix();
  *this = toCentre * scale * projection * toLight;
}

void FMatrix::Dump() const {
  for (int r = 0; r < 4; ++r) {
    std::printf("%f %f %f %f\n", El(r, 0), El(r, 1), El(r, 2), El(r, 3));
  }
}

bool FMatrix::IsEqual(const FMatrix& other) const {
  for (int i = 0; i < 16; ++i) {
    // A NaN element makes a matrix unequal even to itself, while 0.0 and -0.0 match.
    if (m[i] != other.m[i]) return false;
  }
  return true;
}

}  // namespace Salt

// Salt::FMatrix: 4x4 homogeneous transform in double precision, stored column by column
// (element (r, c) is storage c * 4 + r, the translation is column 3). Plain value; the leg
// kinematics builds, chains and inverts its link transforms with it. Angles in radians unless a
// parameter says degrees; vectors go in and out as Salt::Vector3f (widened, then narrowed).
#pragma once

#include "Vector3f.h"

namespace Salt {

class FMatrix {
 public:
  // Translation column (0,3), (1,3), (2,3) seen as a vector: reads and assigns those elements.
  class PosRef {
   public:
    explicit PosRef(double* column) : mCol(column) {}
    PosRef& operator=(const Vector3f& v) {
      mCol[0] = v.x();
      mCol[1] = v.y();
      mCol[2] = v.z();
      return *this;
    }
    operator Vector3f() const {
      return Vector3f(static_cast<float>(mCol[0]), static_cast<float>(mCol[1]),
                      static_cast<float>(mCol[2]));
    }

   private:
    double* mCol;
  };

  static const FMatrix mIdentity;

  // Elements are left unset; every builder sets all sixteen.
  FMatrix() = default;

  void Identity();
  void zero();
  // Sixteen values in row order: row 0 first.
  void Set(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
           double m13, double m20, double m21, double m22, double m23, double m30, double m31,
           double m32, double m33);
  void RotationX(double angle);
  void RotationY(double angle);
  void RotationZ(double angle);
  void Translation(const Vector3f& v);
  void Scale(const Vector3f& v);

  // No index checks: r and c are 0..3.
  double& El(int r, int c) { return m[c * 4 + r]; }
  const double& El(int r, int c) const { return m[c * 4 + r]; }
  double& operator()(int r, int c) { return m[c * 4 + r]; }
  const double& operator()(int r, int c) const { return m[c * 4 + r]; }

  PosRef Pos() { return PosRef(&m[12]); }
  Vector3f Pos() const { return PosRef(const_cast<double*>(&m[12])); }

  FMatrix operator*(const FMatrix& other) const;
  FMatrix& operator*=(const FMatrix& other);
  // Point moved by rotation and translation; row 3 is ignored (no perspective division).
  Vector3f Transform(const Vector3f& v) const;
  // Direction turned by the upper-left 3x3 block only.
  Vector3f Rotate(const Vector3f& v) const;

  // General inverse; a matrix whose determinant is exactly 0 is left unchanged.
  void InvertMatrix();
  // Inverse of a rigid transform (rotation plus translation); row 3 is not touched.
  void InvertRotationMatrix();

  void LookAt(const Vector3f& eye, const Vector3f& direction, const Vector3f& up);
  void CalcAttenuationNoRotation(const Vector3f& position, float radius);
  void CalcAttenuationWithRotation(const FMatrix& lightWorldMatrix, float radius);
  void CalcInfiniteFrustum(double left, double right, double bottom, double top, double zNear);
  void CalcInfiniteProjection(double width, double height, double fovDegrees, double zNear);
  void CalcSpotLight(const FMatrix& lightWorldTransform, double fovDegrees, double width,
                     double height, double zNear);

  // Four lines "%f %f %f %f" on standard output, one per row.
  void Dump() const;
  // Exact comparison of all sixteen elements.
  bool IsEqual(const FMatrix& other) const;

 private:
  // Sixteen values in storage order (column by column); constexpr so that mIdentity is set
  // before any other file's static initialisation can copy it.
  constexpr FMatrix(double c00, double c10, double c20, double c30, double c01, double c11,
                    double c21, double c31, double c02, double c12, double c22, double c32,
                    double c03, double c13, double c23, double c33)
      : m{c00, c10, c20, c30, c01, c11, c21, c31, c02, c12, c22, c32, c03, c13, c23, c33} {}

  double m[16];
};

}  // namespace Salt

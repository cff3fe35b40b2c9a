// CwMtx::CWTSquareMatrix: n x n matrix with unity and in-place inversion by Gauss-Jordan
// elimination. makeInverse reports a singular matrix (or one whose inverse is not finite) by
// returning false and leaves the matrix unchanged, so callers can report "no fix".
#pragma once

#include <cmath>

#include "CWTMatrix.h"

namespace CwMtx {

template <typename T = double>
class CWTSquareMatrix : public CWTMatrix<T> {
 public:
  CWTSquareMatrix() = default;
  explicit CWTSquareMatrix(unsigned n) : CWTMatrix<T>(n, n) {}
  CWTSquareMatrix(const CWTMatrix<T>& m) : CWTMatrix<T>(m) {}
  CWTSquareMatrix(const CWTSquareMatrix& m) = default;
  CWTSquareMatrix& operator=(const CWTSquareMatrix& m) = default;

  void makeUnity() {
    const unsigned n = this->getRows();
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) {
        (*this)[i][j] = (i == j) ? static_cast<T>(CWTUnity<T>()) : static_cast<T>(CWTZero<T>());
      }
    }
  }

  // Replaces the matrix by its inverse. A column without a non-zero pivot from the diagonal
  // down, or a result that is not finite, returns false and leaves the matrix as it was.
  bool makeInverse() {
    const unsigned n = this->getRows();
    // One working matrix [this | unity]: the row operations bring its left half to unity and
    // its right half to the inverse, while this matrix stays as it was until the end.
    CWTMatrix<T> work(n, 2 * n);
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) work[i][j] = (*this)[i][j];
      work[i][n + i] = CWTUnity<T>();
    }
    for (unsigned col = 0; col < n; ++col) {
      if (work[col][col] == T(CWTZero<T>())) {
        unsigned r = col + 1;
        // A value that is not a number counts as not zero.
        while (r < n && work[r][col] == T(CWTZero<T>())) ++r;
        if (r == n) return false;
        work.addRowToRow(r, col);
      }
      work.multiplyRow(col, T(CWTUnity<T>()) / work[col][col]);
      for (unsigned r = 0; r < n; ++r) {
        if (r == col) continue;
        work.addRowToRow(col, r, -work[r][col]);
      }
    }
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) {
        if (!std::isfinite(work[i][n + j])) return false;
      }
    }
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) (*this)[i][j] = work[i][n + j];
    }
    return true;
  }

  CWTSquareMatrix operator*(const CWTSquareMatrix& b) const {
    CWTSquareMatrix product(this->getRows());
    product.storeProduct(*this, b);
    return product;
  }
};

}  // namespace CwMtx

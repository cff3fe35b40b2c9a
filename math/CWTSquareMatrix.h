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
    CWTSquareMatrix c(*this);
    CWTSquareMatrix inv(n);
    inv.makeUnity();
    for (unsigned col = 0; col < n; ++col) {
      if (c[col][col] == T(CWTZero<T>())) {
        unsigned r = col + 1;
        // A value that is not a number counts as not zero.
        while (r < n && c[r][col] == T(CWTZero<T>())) ++r;
        if (r == n) return false;
        c.addRowToRow(r, col);
        inv.addRowToRow(r, col);
      }
      const T f = T(CWTUnity<T>()) / c[col][col];
      c.multiplyRow(col, f);
      inv.multiplyRow(col, f);
      for (unsigned r = 0; r < n; ++r) {
        if (r == col) continue;
        const T g = -c[r][col];
        c.addRowToRow(col, r, g);
        inv.addRowToRow(col, r, g);
      }
    }
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) {
        if (!std::isfinite(inv[i][j])) return false;
      }
    }
    *this = inv;
    return true;
  }

  CWTSquareMatrix operator*(const CWTSquareMatrix& b) const {
    CWTSquareMatrix product(this->getRows());
    product.storeProduct(*this, b);
    return product;
  }
};

}  // namespace CwMtx

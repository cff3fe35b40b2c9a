// CwMtx::CWTMatrix: dense rows x cols matrix addressed from (0, 0) as m[i][j], elements stored
// row after row; with CWTZero and CWTUnity, the element type's 0 and 1. Used by the
// self-localisation's least-squares landmark fix (transpose, products, a 2x2 inverse).
// A target whose size differs from the result is re-dimensioned (assignment, transpose,
// product), and a product of operands whose inner sizes differ is refused (the target is left
// as it was), so no operation reads or writes outside a matrix. Re-dimensioning keeps the
// storage, so a matrix reused at one size allocates once.
#pragma once

#include <vector>

namespace CwMtx {

template <typename T = double>
class CWTZero {
 public:
  operator T() const { return T(0); }
};

template <typename T = double>
class CWTUnity {
 public:
  operator T() const { return T(1); }
};

template <typename T = double>
class CWTMatrix {
 public:
  CWTMatrix() = default;
  CWTMatrix(unsigned rows, unsigned cols) { dimension(rows, cols); }
  CWTMatrix(const CWTMatrix& m) {
    if (m.storageState != 0) {
      dimension(m.rows, m.cols);
      elements = m.elements;
    }
  }
  ~CWTMatrix() { deallocate(); }

  void initialize() {
    rows = cols = 0;
    elements.clear();
    storageState = 0;
  }

  // rows x cols elements, all zero; the storage already held is reused when large enough.
  void dimension(unsigned newRows, unsigned newCols) {
    rows = newRows;
    cols = newCols;
    elements.assign(static_cast<std::size_t>(rows) * cols, CWTZero<T>());
    storageState = 1;
  }

  // No elements; the storage is kept for the next dimension().
  void deallocate() { initialize(); }

  T* operator[](unsigned i) { return elements.data() + static_cast<std::size_t>(i) * cols; }
  const T* operator[](unsigned i) const {
    return elements.data() + static_cast<std::size_t>(i) * cols;
  }

  unsigned getRows() const { return rows; }
  unsigned getCols() const { return cols; }

  CWTMatrix& operator=(const CWTMatrix& m) {
    if (this == &m) return *this;
    fitTo(m.rows, m.cols);
    elements = m.elements;
    return *this;
  }

  // this := m transposed.
  void storeTranspose(const CWTMatrix& m) {
    if (this == &m) {
      const CWTMatrix copy(m);
      storeTranspose(copy);
      return;
    }
    fitTo(m.cols, m.rows);
    for (unsigned i = 0; i < rows; ++i) {
      for (unsigned j = 0; j < cols; ++j) (*this)[i][j] = m[j][i];
    }
  }

  // this := a * b. Either operand may be this matrix. Returns false, and leaves this matrix as
  // it was, when a's columns differ from b's rows.
  bool storeProduct(const CWTMatrix& a, const CWTMatrix& b) {
    if (a.cols != b.rows) return false;
    if (this == &a || this == &b) {
      CWTMatrix product;
      product.storeProduct(a, b);
      *this = product;
      return true;
    }
    fitTo(a.rows, b.cols);
    for (unsigned i = 0; i < rows; ++i) {
      for (unsigned j = 0; j < cols; ++j) {
        T s = CWTZero<T>();
        for (unsigned k = 0; k < a.cols; ++k) s += a[i][k] * b[k][j];
        (*this)[i][j] = s;
      }
    }
    return true;
  }

  CWTMatrix operator*(const CWTMatrix& b) const {
    CWTMatrix product(rows, b.cols);
    product.storeProduct(*this, b);
    return product;
  }

  // Row dst += factor * row src, over all columns.
  void addRowToRow(unsigned src, unsigned dst, const T& factor = CWTUnity<T>()) {
    for (unsigned j = 0; j < cols; ++j) (*this)[dst][j] += factor * (*this)[src][j];
  }

  void multiplyRow(unsigned row, const T& factor) {
    for (unsigned j = 0; j < cols; ++j) (*this)[row][j] *= factor;
  }

 private:
  void fitTo(unsigned newRows, unsigned newCols) {
    if (storageState == 0 || rows != newRows || cols != newCols) dimension(newRows, newCols);
  }

  unsigned rows = 0;
  unsigned cols = 0;
  std::vector<T> elements;
  int storageState = 0;  // 0: no storage, 1: owns rows x cols elements
};

}  // namespace CwMtx

// Kalman::KMatrix: m x n matrix addressed from (BEG, BEG), elements stored row after row.
// A matrix with 0 rows or 0 columns counts as 0 x 0. Resizing keeps the leading elements in
// storage order, not at their (i, j) places. With DBG set, access checks its indices and throws
// std::out_of_range.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "KalmanUtil.h"

namespace Kalman {

template <typename T, std::size_t BEG, bool DBG = false>
class KMatrix {
 public:
  KMatrix() = default;
  // Copies rows * cols values, row after row.
  KMatrix(std::size_t rows, std::size_t cols, const T* data) {
    init(rows, cols);
    for (std::size_t k = 0; k < elements.size(); ++k) elements[k] = data[k];
  }

  std::size_t nrow() const { return m; }
  std::size_t ncol() const { return n; }

  // Takes the dimensions over the present storage, growing it (with zeros) when it is short.
  void init(std::size_t rows, std::size_t cols) {
    if (rows == 0 || cols == 0) rows = cols = 0;
    m = rows;
    n = cols;
    if (elements.size() < m * n) elements.resize(m * n, T(0));
  }

  void resize(std::size_t rows, std::size_t cols) {
    if (rows == 0 || cols == 0) rows = cols = 0;
    if (rows == m && cols == n) return;
    elements.resize(rows * cols, T(0));
    m = rows;
    n = cols;
  }

  T& operator()(std::size_t i, std::size_t j) { return elements[offset(i, j)]; }
  const T& operator()(std::size_t i, std::size_t j) const { return elements[offset(i, j)]; }

  void swap(KMatrix& other) {
    elements.swap(other.elements);
    Util::swap(m, other.m);
    Util::swap(n, other.n);
  }

 private:
  std::size_t offset(std::size_t i, std::size_t j) const {
    if (DBG && (i < BEG || j < BEG || i - BEG >= m || j - BEG >= n)) {
      throw std::out_of_range("KMatrix index");
    }
    return (i - BEG) * n + (j - BEG);
  }

  std::vector<T> elements;
  std::size_t m = 0;  // rows
  std::size_t n = 0;  // columns
};

}  // namespace Kalman

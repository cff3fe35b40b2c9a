// Kalman::KVector: resizable vector whose elements are addressed from BEG (the filter uses 1).
// Storage is owned; swap exchanges contents in constant time. With DBG set, every access checks
// its index and throws std::out_of_range; otherwise indices are the caller's responsibility.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "KalmanUtil.h"

namespace Kalman {

template <typename T, std::size_t BEG, bool DBG = false>
class KVector {
 public:
  KVector() = default;
  explicit KVector(std::size_t count, const T& value = T(0)) : elements(count, value) {}

  std::size_t size() const { return elements.size(); }

  // Leading elements keep their values, new ones are 0.
  void resize(std::size_t count) {
    if (count != elements.size()) elements.resize(count, T(0));
  }

  T& operator()(std::size_t i) { return elements[offset(i)]; }
  const T& operator()(std::size_t i) const { return elements[offset(i)]; }

  // Every element becomes value; an empty vector stays empty.
  KVector& operator=(const T& value) {
    for (T& e : elements) e = value;
    return *this;
  }

  void swap(KVector& other) { elements.swap(other.elements); }

 private:
  std::size_t offset(std::size_t i) const {
    if (DBG && (i < BEG || i - BEG >= elements.size())) {
      throw std::out_of_range("KVector index");
    }
    return i - BEG;
  }

  std::vector<T> elements;
};

}  // namespace Kalman

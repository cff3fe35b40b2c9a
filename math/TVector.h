// N components of type F stored contiguously, component 0 first; V is the concrete vector type
// that the arithmetic returns. Value type, no virtual operations.
#pragma once

#include <cstring>

#include "SaltMath.h"

namespace Salt {

template <typename F, int N, typename V>
class TVector {
 public:
  TVector() {
    for (int i = 0; i < N; ++i) mEl[i] = F(0);
  }

  F& El(int i) { return mEl[i]; }
  const F& El(int i) const { return mEl[i]; }
  F& operator[](int i) { return mEl[i]; }
  const F& operator[](int i) const { return mEl[i]; }

  V operator+(const V& w) const {
    V r;
    for (int i = 0; i < N; ++i) r.El(i) = mEl[i] + w.El(i);
    return r;
  }
  V operator-(const V& w) const {
    V r;
    for (int i = 0; i < N; ++i) r.El(i) = mEl[i] - w.El(i);
    return r;
  }
  V operator*(F s) const {
    V r;
    for (int i = 0; i < N; ++i) r.El(i) = mEl[i] * s;
    return r;
  }
  // No check for s == 0: callers guard where it matters.
  V operator/(F s) const {
    V r;
    for (int i = 0; i < N; ++i) r.El(i) = mEl[i] / s;
    return r;
  }
  V operator-() const {
    V r;
    for (int i = 0; i < N; ++i) r.El(i) = -mEl[i];
    return r;
  }
  V& operator+=(const V& w) {
    for (int i = 0; i < N; ++i) mEl[i] += w.El(i);
    return self();
  }
  V& operator/=(F s) {
    for (int i = 0; i < N; ++i) mEl[i] /= s;
    return self();
  }

  // Bitwise comparison: 0.0 and -0.0 differ, an identical NaN compares equal.
  bool operator==(const V& w) const { return std::memcmp(mEl, &w.El(0), sizeof(mEl)) == 0; }
  bool operator!=(const V& w) const { return !(*this == w); }

  F squareLength() const {
    F s = F(0);
    for (int i = 0; i < N; ++i) s += mEl[i] * mEl[i];
    return s;
  }
  F Length() const { return gSqrt<F>(squareLength()); }
  // A zero vector gives NaN components.
  V normalized() const { return *this * (F(1) / Length()); }

 protected:
  V& self() { return static_cast<V&>(*this); }

 private:
  F mEl[N];
};

}  // namespace Salt

// Three-component vector with named access x, y, z on top of TVector.
#pragma once

#include "TVector.h"

namespace Salt {

template <typename F, typename V>
class TVector3 : public TVector<F, 3, V> {
 public:
  TVector3() = default;
  TVector3(F x, F y, F z) { set(x, y, z); }

  // The this-> is required: El lives in a base that depends on the template parameters, so a plain
  // call would not find it.
  F& x() { return this->El(0); }
  F& y() { return this->El(1); }
  F& z() { return this->El(2); }
  const F& x() const { return this->El(0); }
  const F& y() const { return this->El(1); }
  const F& z() const { return this->El(2); }

  void setX(F f) { this->El(0) = f; }
  void setY(F f) { this->El(1) = f; }
  void setZ(F f) { this->El(2) = f; }

  // Components arrive by value, so v.set(v.y(), v.x(), v.z()) swaps x and y correctly.
  V& set(F a, F b, F c) {
    this->El(0) = a;
    this->El(1) = b;
    this->El(2) = c;
    return this->self();
  }
  V& set(const V& w) { return set(w.El(0), w.El(1), w.El(2)); }

  // Order matters: (1,0,0) with (0,1,0) gives (0,0,1), and the reverse gives (0,0,-1).
  V crossProduct(const V& w) const {
    V r;
    r.set(y() * w.z() - z() * w.y(), z() * w.x() - x() * w.z(), x() * w.y() - y() * w.x());
    return r;
  }
};

}  // namespace Salt

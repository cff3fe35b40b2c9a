// One foot's force sensor reading: contact point and force vector, both UNKNOWN_VALUE until read.
#pragma once

#include "Common.h"
#include "Vector3f.h"

class Pressure {
 public:
  Pressure() = default;
  Pressure(const Salt::Vector3f& point, const Salt::Vector3f& force) : point(point), force(force) {}

  void setPoint(const Salt::Vector3f& p) { point = p; }
  Salt::Vector3f getPoint() const { return point; }
  void setForce(const Salt::Vector3f& f) { force = f; }
  Salt::Vector3f getForce() const { return force; }

 private:
  Salt::Vector3f point{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  Salt::Vector3f force{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
};

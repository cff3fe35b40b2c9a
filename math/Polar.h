// Polar coordinate of a seen object: distance in metres, bearing theta and elevation phi in
// degrees, relative to the head camera when it comes from vision. Plain value, default (0, 0, 0).
// Written by the perception parser and the geometry conversions, read everywhere.
// Note the orders: fields are phi, theta, distance, the constructor takes distance, theta, phi.
#pragma once

#include <ostream>

class Polar {
 public:
  Polar() = default;
  Polar(float distance, float theta, float phi) : phi(phi), theta(theta), distance(distance) {}

  float getDistance() const { return distance; }
  void setDistance(float d) { distance = d; }
  float getTheta() const { return theta; }
  void setTheta(float t) { theta = t; }
  float getPhi() const { return phi; }
  void setPhi(float p) { phi = p; }

 private:
  float phi = 0.0f;       // degrees; elevation, or from the vertical when made by CtoP
  float theta = 0.0f;     // degrees, counter-clockwise positive
  float distance = 0.0f;  // metres
};

// Writes "distance theta phi" with the stream's float formatting.
std::ostream& operator<<(std::ostream& out, const Polar& p);

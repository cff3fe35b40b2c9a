// A perceived object that moves: adds velocity and acceleration (field frame), written by the
// ball and player prediction, read by behaviours and planners.
#pragma once

#include "SoccerObject.h"

class DynamicSoccerObject : public SoccerObject {
 public:
  explicit DynamicSoccerObject(ObjectType type) : SoccerObject(type) {}
  virtual ~DynamicSoccerObject() = default;
  DynamicSoccerObject(const DynamicSoccerObject&) = default;
  DynamicSoccerObject& operator=(const DynamicSoccerObject&) = default;

  // Metres per second, field frame.
  void setVelocity(const Salt::Vector3f& v) { velocity = v; }
  Salt::Vector3f getVelocity() const { return velocity; }
  void setAcceleration(const Salt::Vector3f& a) { acceleration = a; }
  Salt::Vector3f getAcceleration() const { return acceleration; }
  // Ground-plane speed, m/s; z does not count.
  float getVelocityMagnitude() const;

 private:
  Salt::Vector3f velocity;
  Salt::Vector3f acceleration;
};

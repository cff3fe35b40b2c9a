// Test helper for the sensing tests: a real world and self model with the head joints in the
// current frame, and landmarks marked seen at their true polars from a chosen pose.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>

#include "AgentModel.h"
#include "Common.h"
#include "Frame.h"
#include "Joint.h"
#include "Polar.h"
#include "WorldModel.h"

namespace sensingtest {

constexpr double kPi = 3.141592653589793;

// A pose in the agent's own frame: metres and degrees (counter-clockwise from own +x).
struct Pose {
  float x;
  float y;
  float heading;
};

// Bearing in (-180, 180].
inline float wrap180(double degrees) {
  while (degrees > 180.0) degrees -= 360.0;
  while (degrees <= -180.0) degrees += 360.0;
  return static_cast<float>(degrees);
}

struct Scene {
  WorldModel world;
  AgentModel agent{&world, 2};

  explicit Scene(const std::string& side, float headYaw = 0.0f) {
    world.setSide(side);
    setHead(headYaw);
  }

  void setHead(float yaw) {
    Frame& frame = world.getCurrentFrame();
    for (const char* name : {"he1", "he2"}) {
      Joint joint;
      joint.setName(name);
      joint.setAngle(name[2] == '1' ? yaw : 0.0f);
      frame.addJoint(joint);
    }
  }

  bool right() const { return world.getSide() == "right"; }

  // Field coordinates of an own-frame point.
  float fieldX(float x) const { return right() ? -x : x; }
  float fieldY(float y) const { return right() ? -y : y; }

  // Marks the landmarks seen at the planar distance and camera bearing they have from the pose;
  // head yaw in radians.
  void see(std::initializer_list<const char*> names, const Pose& pose, float headYaw = 0.0f) {
    const double px = fieldX(pose.x);
    const double py = fieldY(pose.y);
    const double heading = pose.heading + (right() ? 180.0 : 0.0);
    for (const char* name : names) {
      Flag* flag = world.getFlag(name);
      const double dx = flag->getPosition().x() - px;
      const double dy = flag->getPosition().y() - py;
      const double bearing = std::atan2(dy, dx) * 180.0 / kPi - heading - headYaw * 180.0 / kPi;
      flag->setPolar(Polar(static_cast<float>(std::hypot(dx, dy)), wrap180(bearing), 0.0f));
      flag->setSeen(true);
    }
  }
};

}  // namespace sensingtest

// Base of every perceived object: kind, name, camera-relative polar, global position and the
// game time it was last seen. Filled by the parser, carried over by the world model, read by
// localisation, prediction, the self model, behaviours and planners. Plain value.
#pragma once

#include <string>

#include "Common.h"
#include "Polar.h"
#include "Vector3f.h"

enum ObjectType { OBJ_BALL = 0, OBJ_PLAYER, OBJ_FLAG, OBJ_GOAL, OBJ_LINE, OBJ_JOINT };

class SoccerObject {
 public:
  explicit SoccerObject(ObjectType type);

  // Camera-relative: distance in metres, theta and phi in degrees (head yaw/pitch not removed).
  void setPolar(const Polar& p) { polar = p; }
  Polar getPolar() const { return polar; }
  void setName(const std::string& n) { name = n; }
  std::string getName() const { return name; }
  // Seeing an object stamps it with the current game time (Utility::serverTime).
  void setSeen(bool s);
  bool isSeen() const { return seen; }
  bool isSeenInCurrentFrame() const { return seen; }
  // Global field position, metres.
  void setPosition(const Salt::Vector3f& p) { position = p; }
  Salt::Vector3f getPosition() const { return position; }
  void setType(ObjectType t) { type = t; }
  ObjectType getType() const { return type; }
  // Game time, seconds; UNKNOWN_VALUE when never seen.
  void setLastSeen(float t) { lastSeen = t; }
  float getLastSeen() const { return lastSeen; }
  // True when last seen no more than t seconds of game time ago (false on NaN).
  bool isSeenInSeconds(float t) const;

  // Cheap name test for the per-cycle lookups.
  const std::string& nameRef() const { return name; }

 private:
  ObjectType type;
  std::string name;
  Polar polar{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  bool seen = false;
  Salt::Vector3f position{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  float lastSeen = UNKNOWN_VALUE;
};

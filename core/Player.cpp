/*
 * Looks up a seen player's body parts by linear scan, the first match winning.
 */
#include "Player.h"

Player::Player() : DynamicSoccerObject(OBJ_PLAYER) {
  undefinedPart.setName("UNDEFINED");
  undefinedPart.setPolar(Polar(UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE));
  undefinedPart.setAngle(UNKNOWN_VALUE);
}

bool Player::isJointFound(const std::string& name) const {
  for (const Joint& part : parts) {
    if (part.nameRef() == name) return true;
  }
  return false;
}

Joint& Player::getJoint(const std::string& name) {
  for (Joint& part : parts) {
    if (part.nameRef() == name) return part;
  }
  // Every miss returns this same member, so a write through the reference shows in later misses.
  return undefinedPart;
}

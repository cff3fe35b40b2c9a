#include "SoccerObject.h"

#include "Utility.h"

SoccerObject::SoccerObject(ObjectType type) : type(type) {}

void SoccerObject::setSeen(bool s) {
  seen = s;
  if (s) lastSeen = Utility::serverTime;
}

bool SoccerObject::isSeenInSeconds(float t) const {
  // Single precision on purpose: the sum is compared as the stamps were taken.
  const float limit = lastSeen + t;
  return limit >= Utility::serverTime;
}

/*
 * Computes ground speed: velocity (3, 4, 2) gives 5.
 */
#include "DynamicSoccerObject.h"

#include <cmath>

float DynamicSoccerObject::getVelocityMagnitude() const {
  return std::sqrt(velocity.x() * velocity.x() + velocity.y() * velocity.y());
}

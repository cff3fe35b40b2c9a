/*
 * Streams a Polar through its getters, adding no trailing newline.
 */
#include "Polar.h"

std::ostream& operator<<(std::ostream& out, const Polar& p) {
  return out << p.getDistance() << ' ' << p.getTheta() << ' ' << p.getPhi();
}

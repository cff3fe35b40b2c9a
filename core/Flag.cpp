#include "Flag.h"

#include <iterator>

namespace {

struct Landmark {
  const char* name;
  float x, y, z;  // field frame, metres
  Side side;
};

// Corner flags on the ground, goal posts with their 0.8 m height; "L" at the own-left end.
constexpr Landmark kLandmarks[] = {
    {"F1L", -10.5f, 7.0f, 0.0f, SIDE_LEFT},   {"F2L", -10.5f, -7.0f, 0.0f, SIDE_LEFT},
    {"F1R", 10.5f, 7.0f, 0.0f, SIDE_RIGHT},   {"F2R", 10.5f, -7.0f, 0.0f, SIDE_RIGHT},
    {"G1L", -10.5f, 1.0f, 0.8f, SIDE_LEFT},   {"G2L", -10.5f, -1.0f, 0.8f, SIDE_LEFT},
    {"G1R", 10.5f, 1.0f, 0.8f, SIDE_RIGHT},   {"G2R", 10.5f, -1.0f, 0.8f, SIDE_RIGHT}};

}  // namespace

Flag::Flag() : SoccerObject(OBJ_FLAG) {}

Flag::Flag(const std::string& name) : SoccerObject(OBJ_FLAG) {
  setName(name);
  for (const Landmark& l : kLandmarks) {
    if (name == l.name) {
      setPosition(Salt::Vector3f(l.x, l.y, l.z));
      side = l.side;
      return;
    }
  }
}

#include "ForwardKinematics.h"

namespace {

enum class Axis { None, X, Y, Z };

// One forward link a -> b: a rotation about the named joint's axis times a fixed frame change.
struct LinkSpec {
  int from, to;
  Axis axis;
  const char* joint;
  double frame[16];  // row order
};

// Hip frames; 0.707 is the value the model was measured with, not cos 45 degrees.
#define HIP_FRAME(zOffset) \
  {0.707, 0, 0.707, -0.115, 0, 1, 0, -0.01, -0.707, 0, 0.707, zOffset, 0, 0, 0, 1}
#define LEG_YAW_FRAME {0.707, 0.707, 0, 0, 0, 0, 1, 0, 0.707, -0.707, 0, 0, 0, 0, 0, 1}
#define LEG_ROLL_FRAME {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}
#define TRANSLATION(x, y, z) {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1}
#define ANKLE_FRAME {1, 0, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, 1}

// Lengths in metres. The sole links turn by joint 5 again: joint 6 is not part of the model.
const LinkSpec kLinks[] = {
    {BP_HEAD, BP_NECK, Axis::Y, "he1", {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, -0.065, 0, 0, 0, 1}},
    {BP_NECK, BP_TORSO, Axis::X, "he2", TRANSLATION(-0.09, 0, 0)},
    {BP_TORSO, BP_RIGHT_HIP, Axis::None, nullptr, HIP_FRAME(-0.055)},
    {BP_RIGHT_HIP, BP_RIGHT_LEG1, Axis::Z, "rle1", LEG_YAW_FRAME},
    {BP_RIGHT_LEG1, BP_RIGHT_LEG2, Axis::Z, "rle2", LEG_ROLL_FRAME},
    {BP_RIGHT_LEG2, BP_RIGHT_LEG3, Axis::Z, "rle3", TRANSLATION(-0.11, 0.01, 0)},
    {BP_RIGHT_LEG3, BP_RIGHT_LEG4, Axis::Z, "rle4", TRANSLATION(-0.11, 0.04, 0)},
    {BP_RIGHT_LEG4, BP_RIGHT_ANKLE, Axis::Z, "rle5", ANKLE_FRAME},
    {BP_RIGHT_ANKLE, BP_RIGHT_SOLE, Axis::Z, "rle5", TRANSLATION(-0.035, 0, 0.03)},
    {BP_TORSO, BP_LEFT_HIP, Axis::None, nullptr, HIP_FRAME(0.055)},
    {BP_LEFT_HIP, BP_LEFT_LEG1, Axis::Z, "lle1", LEG_YAW_FRAME},
    {BP_LEFT_LEG1, BP_LEFT_LEG2, Axis::Z, "lle2", LEG_ROLL_FRAME},
    {BP_LEFT_LEG2, BP_LEFT_LEG3, Axis::Z, "lle3", TRANSLATION(-0.11, 0.01, 0)},
    {BP_LEFT_LEG3, BP_LEFT_LEG4, Axis::Z, "lle4", TRANSLATION(-0.11, 0.04, 0)},
    {BP_LEFT_LEG4, BP_LEFT_ANKLE, Axis::Z, "lle5", ANKLE_FRAME},
    {BP_LEFT_ANKLE, BP_LEFT_SOLE, Axis::Z, "lle5", TRANSLATION(-0.035, 0, 0.03)},
};

#undef HIP_FRAME
#undef LEG_YAW_FRAME
#undef LEG_ROLL_FRAME
#undef TRANSLATION
#undef ANKLE_FRAME

Salt::FMatrix fromRows(const double (&r)[16]) {
  Salt::FMatrix f;
  f.Set(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13],
        r[14], r[15]);
  return f;
}

Salt::FMatrix zeroMatrix() {
  Salt::FMatrix z;
  z.zero();
  return z;
}

// An empty table entry has 0 at (3, 3); a NaN there still counts as a link.
bool isLink(const Salt::FMatrix& m) { return !(m(3, 3) == 0.0); }

bool isPart(int p) { return p >= 0 && p < BP_COUNT; }

}  // namespace

ForwardKinematics::ForwardKinematics() {
  for (int a = 0; a < BP_COUNT; ++a) {
    for (int b = 0; b < BP_COUNT; ++b) {
      if (a == b) {
        links[a][b].Identity();
      } else {
        links[a][b].zero();
      }
    }
  }
}

void ForwardKinematics::setJoint(const std::string& name, float degrees) {
  jointAngles[name] = -Salt::gDegToRad<float>(degrees);
  linksStale = true;
}

void ForwardKinematics::setJoints(const float* values, std::size_t count) {
  std::size_t k = 1;
  for (auto& entry : jointAngles) {
    if (k >= count) break;
    entry.second = -Salt::gDegToRad<float>(values[k]);
    ++k;
  }
  linksStale = true;
}

float ForwardKinematics::angle(const char* name) { return jointAngles[name]; }

// Only the link entries change between rebuilds: the diagonal stays the identity and every
// other entry stays the zero matrix set by the constructor.
void ForwardKinematics::fillMatrix() {
  for (const LinkSpec& link : kLinks) {
    const Salt::FMatrix frame = fromRows(link.frame);
    Salt::FMatrix rotation;
    switch (link.axis) {
      case Axis::X: rotation.RotationX(angle(link.joint)); break;
      case Axis::Y: rotation.RotationY(angle(link.joint)); break;
      case Axis::Z: rotation.RotationZ(angle(link.joint)); break;
      case Axis::None: rotation.Identity(); break;
    }
    Salt::FMatrix& forward = links[link.from][link.to];
    forward = link.axis == Axis::None ? frame : rotation * frame;
    Salt::FMatrix& reverse = links[link.to][link.from];
    reverse = forward;
    reverse.InvertMatrix();
  }
  linksStale = false;
}

Salt::FMatrix ForwardKinematics::getTMatrix(int from, int to) {
  if (!isPart(from) || !isPart(to)) return zeroMatrix();
  if (linksStale) fillMatrix();

  // Shortest path in hops over the links; the graph is a tree, so the path is unique.
  int dist[BP_COUNT] = {};
  bool visited[BP_COUNT] = {};
  Salt::FMatrix path[BP_COUNT];
  for (Salt::FMatrix& m : path) m.zero();
  path[from].Identity();
  int cur = from;
  while (cur != -1) {
    visited[cur] = true;
    for (int j = 0; j < BP_COUNT; ++j) {
      if (j == cur || j == from || !isLink(links[cur][j])) continue;
      if (dist[j] == 0 || dist[cur] + 1 < dist[j]) {
        dist[j] = dist[cur] + 1;
        path[j] = path[cur] * links[cur][j];
      }
    }
    int next = -1;
    int best = BP_COUNT + 1;
    for (int k = 0; k < BP_COUNT; ++k) {
      if (!visited[k] && dist[k] != 0 && dist[k] < best) {
        best = dist[k];
        next = k;
      }
    }
    cur = next;
  }
  return path[to];
}

Salt::Vector3f ForwardKinematics::calcPos(int from, int to, Salt::Vector3f point) {
  if (from != BP_HEAD) point = getTMatrix(from, BP_HEAD).Transform(point);
  return getTMatrix(BP_HEAD, to).Transform(point);
}

Salt::Vector3f ForwardKinematics::rotate(int from, int to, Salt::Vector3f v) {
  return getTMatrix(from, to).Rotate(v);
}

Salt::Vector3f ForwardKinematics::CalcXYZ(int, Salt::Vector3f, Salt::Vector3f, int part) {
  const Salt::Vector3f origin;
  auto p = [&](int k) { return calcPos(BP_TORSO, k, origin); };
  auto half = [](const Salt::Vector3f& a, const Salt::Vector3f& b) { return (a + b) / 2.0f; };
  switch (part) {
    case BP_HEAD: {
      Salt::Vector3f head = p(BP_HEAD);
      head.z() += 0.065f;  // head centre above the neck joint, metres
      return head;
    }
    case BP_NECK:
      return half(p(BP_HEAD), p(BP_NECK));
    case BP_TORSO:
      return half(half(p(BP_RIGHT_HIP), p(BP_LEFT_HIP)), p(BP_NECK));
    case BP_RIGHT_HIP:
      return half(half(p(BP_RIGHT_HIP), p(BP_LEFT_HIP)), p(BP_RIGHT_HIP));
    case BP_LEFT_HIP:
      return half(half(p(BP_LEFT_HIP), p(BP_RIGHT_HIP)), p(BP_LEFT_HIP));
    case BP_RIGHT_ARM1:
    case BP_LEFT_ARM1:
      return half(p(BP_NECK), p(part));
    default:
      if (!isPart(part)) return origin;
      return half(p(part - 1), p(part));
  }
}

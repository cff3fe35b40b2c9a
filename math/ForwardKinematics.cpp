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

constexpr int kLinkCount = static_cast<int>(sizeof(kLinks) / sizeof(kLinks[0]));

// For each part, the index of the link that ends in it; -1 for the head and the arm parts.
struct ParentLinks {
  int of[BP_COUNT];
};

ParentLinks parentLinks() {
  ParentLinks parents;
  for (int& link : parents.of) link = -1;
  for (int k = 0; k < kLinkCount; ++k) parents.of[kLinks[k].to] = k;
  return parents;
}

const ParentLinks kParents = parentLinks();
const int (&kParentLink)[BP_COUNT] = kParents.of;

// Links between the part and the head (0 for the head and the arm parts).
int depthOf(int part) {
  int depth = 0;
  for (int p = part; kParentLink[p] >= 0; p = kLinks[kParentLink[p]].from) ++depth;
  return depth;
}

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

// Only the forward link entries are rebuilt: the diagonal stays the identity and every other
// entry stays the zero matrix set by the constructor. A reverse link is inverted when a path
// first climbs it after a rebuild.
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
    links[link.from][link.to] = link.axis == Axis::None ? frame : rotation * frame;
  }
  for (bool& stale : reverseStale) stale = true;
  linksStale = false;
}

static_assert(kLinkCount == ForwardKinematics::kLinkSlots, "one stale mark per link");

const Salt::FMatrix& ForwardKinematics::reverseLink(int link) {
  const LinkSpec& spec = kLinks[link];
  Salt::FMatrix& reverse = links[spec.to][spec.from];
  if (reverseStale[link]) {
    reverse = links[spec.from][spec.to];
    reverse.InvertMatrix();
    reverseStale[link] = false;
  }
  return reverse;
}

Salt::FMatrix ForwardKinematics::getTMatrix(int from, int to) {
  if (!isPart(from) || !isPart(to)) return zeroMatrix();
  if (linksStale) fillMatrix();
  Salt::FMatrix path;
  path.Identity();
  if (from == to) return path;

  // The links form a tree under the head: climb from `from` to the first part both chains share,
  // then descend to `to`. The product runs in path order, link by link from the identity.
  int up[BP_COUNT];    // links climbed from `from`, in order
  int down[BP_COUNT];  // links descended into `to`, from `to` upward
  int ups = 0;
  int downs = 0;
  int a = from;
  int b = to;
  while (a != b) {
    // The deeper part steps up; a part without a link (an arm part) reaches nothing.
    if (depthOf(a) >= depthOf(b)) {
      if (kParentLink[a] < 0) return zeroMatrix();
      up[ups++] = kParentLink[a];
      a = kLinks[kParentLink[a]].from;
    } else {
      if (kParentLink[b] < 0) return zeroMatrix();
      down[downs++] = kParentLink[b];
      b = kLinks[kParentLink[b]].from;
    }
  }
  for (int i = 0; i < ups; ++i) {
    const Salt::FMatrix& link = reverseLink(up[i]);
    if (!isLink(link)) return zeroMatrix();
    path = path * link;
  }
  for (int i = downs - 1; i >= 0; --i) {
    const Salt::FMatrix& link = links[kLinks[down[i]].from][kLinks[down[i]].to];
    if (!isLink(link)) return zeroMatrix();
    path = path * link;
  }
  return path;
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

/*
 * Computes a mass-weighted mean in two stages: parts are combined into arms, legs and body
 * centres, then those three into one. setComValues drives it all: it takes the kinematics, fills
 * the mass table, sums the group masses and only then calls the group functions, which divide by
 * those sums. A sentinel vector stands for a missing centre and passes through the final step.
 */
#include "CenterOfMass.h"

#include <utility>

namespace {

// Part masses in kg: head, neck, torso; one leg from hip to sole; one arm.
constexpr float kHeadMass = 0.35f;
constexpr float kNeckMass = 0.05f;
constexpr float kTorsoMass = 1.2171f;
constexpr float kLegMasses[7] = {0.09f, 0.125f, 0.275f, 0.225f, 0.1f, 0.025f, 0.2f};
constexpr float kArmMasses[4] = {0.07f, 0.15f, 0.035f, 0.2f};

// Order matters: entry k pairs with kLegMasses[k], and calculateLegsCom averages neighbouring
// entries, so the chain must run from hip to sole.
constexpr int kRightLeg[7] = {BP_RIGHT_HIP,  BP_RIGHT_LEG1,  BP_RIGHT_LEG2, BP_RIGHT_LEG3,
                              BP_RIGHT_LEG4, BP_RIGHT_ANKLE, BP_RIGHT_SOLE};
constexpr int kLeftLeg[7] = {BP_LEFT_HIP,  BP_LEFT_LEG1,  BP_LEFT_LEG2, BP_LEFT_LEG3,
                             BP_LEFT_LEG4, BP_LEFT_ANKLE, BP_LEFT_SOLE};
constexpr int kRightArm[4] = {BP_RIGHT_ARM1, BP_RIGHT_ARM2, BP_RIGHT_ARM3, BP_RIGHT_ARM4};
constexpr int kLeftArm[4] = {BP_LEFT_ARM1, BP_LEFT_ARM2, BP_LEFT_ARM3, BP_LEFT_ARM4};

Salt::Vector3f partPosition(ForwardKinematics* fk, int part) {
  return fk->calcPos(BP_TORSO, part, Salt::Vector3f());
}

}  // namespace

CenterOfMass::CenterOfMass() : allBodyCom(unavailable()) {}

CenterOfMass::~CenterOfMass() = default;

Salt::Vector3f CenterOfMass::unavailable() {
  return Salt::Vector3f(kUnavailable, kUnavailable, kUnavailable);
}

// Exact float comparison works because the sentinel is only copied, never computed with.
bool CenterOfMass::isUnavailable(const Salt::Vector3f& v) {
  return v.x() == kUnavailable && v.y() == kUnavailable && v.z() == kUnavailable;
}

void CenterOfMass::fillin() {
  mass[BP_HEAD] = kHeadMass;
  mass[BP_NECK] = kNeckMass;
  mass[BP_TORSO] = kTorsoMass;
  for (int k = 0; k < 7; ++k) {
    mass[kRightLeg[k]] = kLegMasses[k];
    mass[kLeftLeg[k]] = kLegMasses[k];
  }
  for (int k = 0; k < 4; ++k) {
    mass[kRightArm[k]] = kArmMasses[k];
    mass[kLeftArm[k]] = kArmMasses[k];
  }
}

void CenterOfMass::setComValues(std::unique_ptr<ForwardKinematics> fk) {
  // The move comes before the null check, so a null argument still drops the held kinematics while
  // allBodyCom keeps its last value.
  kinematics = std::move(fk);
  if (!kinematics) return;
  fillin();
  // With the table above the groups come to 1.6171 kg for the body, 0.91 for both arms and 2.08
  // for both legs.
  bodyMass = mass[BP_HEAD] + mass[BP_NECK] + mass[BP_TORSO];
  armsMass = 0.0f;
  for (int k = 0; k < 4; ++k) armsMass += mass[kRightArm[k]] + mass[kLeftArm[k]];
  legsMass = 0.0f;
  for (int k = 0; k < 7; ++k) legsMass += mass[kRightLeg[k]] + mass[kLeftLeg[k]];
  const Salt::Vector3f arms = calculateArmsCom(kinematics.get());
  const Salt::Vector3f legs = calculateLegsCom(kinematics.get());
  const Salt::Vector3f body = calculateBodyCom(kinematics.get());
  allBodyCom = CalculateAll(arms, legs, body);
}

Salt::Vector3f CenterOfMass::calculateArmsCom(ForwardKinematics* fk) const {
  if (!fk) return unavailable();
  Salt::Vector3f sum;
  // previous restarts for each arm, so the left chain does not continue from the end of the right
  // one.
  for (const int* arm : {kRightArm, kLeftArm}) {
    // The first arm part takes half its own position, the others the midpoint to the previous.
    Salt::Vector3f previous;
    for (int k = 0; k < 4; ++k) {
      const Salt::Vector3f p = partPosition(fk, arm[k]);
      sum += (p + previous) / 2.0f * mass[arm[k]];
      previous = p;
    }
  }
  return sum / armsMass;
}

Salt::Vector3f CenterOfMass::calculateLegsCom(ForwardKinematics* fk) const {
  if (!fk) return unavailable();
  Salt::Vector3f sum;
  for (const int* leg : {kRightLeg, kLeftLeg}) {
    Salt::Vector3f p[7];
    for (int k = 0; k < 7; ++k) p[k] = partPosition(fk, leg[k]);
    // Hip and sole keep their own position; the parts between take the midpoint to the next.
    for (int k = 0; k < 7; ++k) {
      // Testing k == 6 also keeps p[k + 1] inside the seven entries.
      const Salt::Vector3f c = (k == 0 || k == 6) ? p[k] : (p[k] + p[k + 1]) / 2.0f;
      sum += c * mass[leg[k]];
    }
  }
  return sum / legsMass;
}

Salt::Vector3f CenterOfMass::calculateBodyCom(ForwardKinematics* fk) const {
  if (!fk) return unavailable();
  Salt::Vector3f sum;
  for (int part : {BP_HEAD, BP_NECK, BP_TORSO}) sum += partPosition(fk, part) * mass[part];
  return sum / bodyMass;
}

Salt::Vector3f CenterOfMass::CalculateAll(const Salt::Vector3f& arms, const Salt::Vector3f& legs,
                                          const Salt::Vector3f& body) const {
  if (isUnavailable(arms) || isUnavailable(legs) || isUnavailable(body)) return unavailable();
  // Multiplying by the group mass undoes each group's division, so the result equals one weighted
  // mean over all parts, divided by 4.6071 kg.
  return (arms * armsMass + legs * legsMass + body * bodyMass) / (bodyMass + armsMass + legsMass);
}

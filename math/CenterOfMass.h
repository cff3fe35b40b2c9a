// Whole-body centre of mass of the humanoid (torso frame, metres): fixed part masses (kg),
// part positions from a ForwardKinematics it owns, three group centres (head-neck-torso, arms,
// legs) and their mass-weighted mean. Library utility; reads only its own kinematics.
#pragma once

#include <memory>

#include "ForwardKinematics.h"
#include "Vector3f.h"

class CenterOfMass {
 public:
  // Each component of a centre that is not available (no kinematics).
  static constexpr float kUnavailable = -10000.0f;

  CenterOfMass();
  CenterOfMass(const CenterOfMass&) = delete;
  CenterOfMass& operator=(const CenterOfMass&) = delete;
  virtual ~CenterOfMass();

  // Writes the mass table.
  void fillin();
  // Takes the kinematics over (replacing and freeing any held one) and computes the centres
  // from its current angles. An absent kinematics frees the held one and changes nothing else.
  void setComValues(std::unique_ptr<ForwardKinematics> kinematics);
  // The kinematics held, to set its angles before the next computation; may be null.
  ForwardKinematics* getKinematics() { return kinematics.get(); }

  // Last whole-body centre; unavailable before the first computation.
  Salt::Vector3f getAllbodyCom() const { return allBodyCom; }

  // Group centres; unavailable without a kinematics. They divide by the group masses, which
  // setComValues sets first.
  Salt::Vector3f calculateArmsCom(ForwardKinematics* fk) const;
  Salt::Vector3f calculateLegsCom(ForwardKinematics* fk) const;
  Salt::Vector3f calculateBodyCom(ForwardKinematics* fk) const;
  // Mass-weighted mean; unavailable when any group centre is (all three components).
  Salt::Vector3f CalculateAll(const Salt::Vector3f& arms, const Salt::Vector3f& legs,
                              const Salt::Vector3f& body) const;

 private:
  static Salt::Vector3f unavailable();
  static bool isUnavailable(const Salt::Vector3f& v);

  std::unique_ptr<ForwardKinematics> kinematics;
  Salt::Vector3f allBodyCom;
  float mass[BP_COUNT] = {};  // kg by part number
  float bodyMass = 0.0f;      // parts 0 to 2
  float armsMass = 0.0f;      // parts 10 to 13 and 21 to 24
  float legsMass = 0.0f;      // parts 3 to 9 and 14 to 20
};

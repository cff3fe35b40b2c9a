#include <gtest/gtest.h>

#include <memory>

#include "CenterOfMass.h"
#include "ExpectVector.h"

namespace {

using Salt::Vector3f;

std::unique_ptr<ForwardKinematics> zeroAngles() {
  auto fk = std::make_unique<ForwardKinematics>();
  for (const char* j : {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6", "lle1", "lle2", "lle3",
                        "lle4", "lle5", "lle6"}) {
    fk->setJoint(j, 0.0f);
  }
  return fk;
}

TEST(CenterOfMassTest, GroupCentresAtZeroAngles) {
  CenterOfMass com;
  com.setComValues(zeroAngles());
  ForwardKinematics* fk = com.getKinematics();
  ASSERT_NE(fk, nullptr);
  expectVec(com.calculateBodyCom(fk), 0.0335477f, 0, 0.0027828f);
  expectVec(com.calculateArmsCom(fk), 0, 0, 0);
  expectVec(com.calculateLegsCom(fk), 0.0073077f, -0.0094833f, -0.2450766f);
  expectVec(com.getAllbodyCom(), 0.0150746f, -0.0042815f, -0.1096697f);
}

TEST(CenterOfMassTest, UnavailableCentres) {
  CenterOfMass com;
  const Vector3f none(-10000, -10000, -10000);
  EXPECT_EQ(com.calculateLegsCom(nullptr), none);
  com.setComValues(zeroAngles());
  const Vector3f some(1, 2, 3);
  EXPECT_EQ(com.CalculateAll(none, some, some), none);
  EXPECT_EQ(com.CalculateAll(some, some, none), none);
  // One or two components at -10000 still count as a centre.
  const Vector3f partly(-10000, -10000, 0);
  EXPECT_NE(com.CalculateAll(partly, some, some), none);
}

// The model owns exactly one kinematics at a time: replacing or dropping it frees the old one
// (the sanitizer build reports a leak or a double free otherwise).
TEST(CenterOfMassTest, OwnsItsKinematics) {
  CenterOfMass com;
  com.setComValues(zeroAngles());
  const Vector3f first = com.getAllbodyCom();

  auto bent = zeroAngles();
  bent->setJoint("rle3", 30);
  ForwardKinematics* raw = bent.get();
  com.setComValues(std::move(bent));
  EXPECT_EQ(com.getKinematics(), raw);
  EXPECT_NE(com.getAllbodyCom(), first);
  const Vector3f second = com.getAllbodyCom();

  com.setComValues(nullptr);
  EXPECT_EQ(com.getKinematics(), nullptr);
  EXPECT_EQ(com.getAllbodyCom(), second);  // left as it was
}

}  // namespace

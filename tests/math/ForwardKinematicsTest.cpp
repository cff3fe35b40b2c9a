#include <gtest/gtest.h>

#include <memory>

#include "ExpectVector.h"
#include "ForwardKinematics.h"

namespace {

using Salt::Vector3f;

const char* const kLegJoints[] = {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6",
                                  "lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};

class ForwardKinematicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* j : kLegJoints) fk->setJoint(j, 0.0f);
  }
  std::unique_ptr<ForwardKinematics> fk = std::make_unique<ForwardKinematics>();
};

TEST_F(ForwardKinematicsTest, PartPositionsTable) {
  struct Case {
    const char* joint;  // nullptr: all angles 0
    float degrees;
    int part;
    Vector3f position;
  };
  const Case cases[] = {
      {nullptr, 0, BP_RIGHT_ANKLE, Vector3f(0.04f, -0.055f, -0.3349804f)},
      {nullptr, 0, BP_LEFT_ANKLE, Vector3f(0.04f, 0.055f, -0.3349804f)},
      {nullptr, 0, BP_RIGHT_SOLE, Vector3f(0.01f, -0.055f, -0.3699698f)},
      {"rle3", 30, BP_RIGHT_ANKLE, Vector3f(0.0658013f, -0.055f, -0.3012822f)},
      {"rle2", 10, BP_RIGHT_ANKLE, Vector3f(0.04f, -0.0662837f, -0.3339932f)},
      // The other leg does not move.
      {"rle3", 30, BP_LEFT_ANKLE, Vector3f(0.04f, 0.055f, -0.3349804f)},
      // Joint 6 is not part of the model.
      {"rle6", 40, BP_RIGHT_SOLE, Vector3f(0.01f, -0.055f, -0.3699698f)},
      {"lle6", -25, BP_LEFT_ANKLE, Vector3f(0.04f, 0.055f, -0.3349804f)},
      {"unknown", 50, BP_RIGHT_ANKLE, Vector3f(0.04f, -0.055f, -0.3349804f)},
      // Arms have no links.
      {nullptr, 0, BP_RIGHT_ARM2, Vector3f()},
      {nullptr, 0, BP_LEFT_ARM4, Vector3f()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.joint ? c.joint : "zero") << " part " << c.part);
    for (const char* j : kLegJoints) fk->setJoint(j, 0.0f);
    if (c.joint) fk->setJoint(c.joint, c.degrees);
    expectVec(fk->calcPos(BP_TORSO, c.part, Vector3f()), c.position);
  }
}

// The sole link turns by joint 5 a second time (stored sign-inverted, in radians).
TEST_F(ForwardKinematicsTest, SoleLinkTurnsByAnkleJointAgain) {
  fk->setJoint("rle5", 20);
  fk->setJoint("rle6", -35);
  Salt::FMatrix rotation, offset;
  rotation.RotationZ(-Salt::gDegToRad<float>(20));
  offset.Translation(Vector3f(-0.035f, 0, 0.03f));
  const Salt::FMatrix expected = rotation * offset;
  const Salt::FMatrix link = fk->getTMatrix(BP_RIGHT_ANKLE, BP_RIGHT_SOLE);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(link(r, c), expected(r, c), 1e-9);
  }
}

TEST_F(ForwardKinematicsTest, PathMatrices) {
  fk->setJoint("lle2", 12);
  fk->setJoint("rle4", -30);
  Salt::FMatrix id;
  id.Identity();
  for (int a = 0; a < BP_COUNT; ++a) EXPECT_TRUE(fk->getTMatrix(a, a).IsEqual(id)) << a;

  const Salt::FMatrix noPath = fk->getTMatrix(BP_TORSO, BP_LEFT_ARM1);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(noPath(r, c), 0.0);
  }
  // The path there and back is the identity.
  const Salt::FMatrix there = fk->getTMatrix(BP_RIGHT_SOLE, BP_LEFT_LEG3);
  const Salt::FMatrix back = fk->getTMatrix(BP_LEFT_LEG3, BP_RIGHT_SOLE);
  const Salt::FMatrix roundTrip = there * back;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(roundTrip(r, c), id(r, c), 1e-12);
  }
  // From the head the first step is skipped.
  const Vector3f p(0.1f, -0.2f, 0.3f);
  expectVec(fk->calcPos(BP_HEAD, BP_LEFT_SOLE, p),
            fk->getTMatrix(BP_HEAD, BP_LEFT_SOLE).Transform(p));
  expectVec(fk->rotate(BP_TORSO, BP_RIGHT_LEG4, p),
            fk->getTMatrix(BP_TORSO, BP_RIGHT_LEG4).Rotate(p));
  expectVec(fk->calcPos(BP_TORSO, 25, p), Vector3f());
}

TEST_F(ForwardKinematicsTest, SetJointsFollowsNameOrder) {
  ForwardKinematics fresh;
  fresh.setJoint("aaa", 5);  // a name never seen before joins the map
  fresh.setJoint("rle3", 0);
  // Map order: "aaa", "rle3"; values[0] is not read.
  const float values[] = {99, 7, 30};
  fresh.setJoints(values, 3);
  expectVec(fresh.calcPos(BP_TORSO, BP_RIGHT_ANKLE, Vector3f()),
            Vector3f(0.0658013f, -0.055f, -0.3012822f));
  // A short array leaves the remaining names alone.
  const float shortValues[] = {0, 1};
  fresh.setJoints(shortValues, 2);
  expectVec(fresh.calcPos(BP_TORSO, BP_RIGHT_ANKLE, Vector3f()),
            Vector3f(0.0658013f, -0.055f, -0.3012822f));
}

TEST_F(ForwardKinematicsTest, SegmentCentres) {
  const Vector3f o;
  auto p = [&](int k) { return fk->calcPos(BP_TORSO, k, o); };
  expectVec(fk->CalcXYZ(0, o, o, BP_RIGHT_LEG3), (p(BP_RIGHT_LEG2) + p(BP_RIGHT_LEG3)) / 2.0f);
  const Vector3f hips = (p(BP_RIGHT_HIP) + p(BP_LEFT_HIP)) / 2.0f;
  expectVec(fk->CalcXYZ(0, o, o, BP_TORSO), (hips + p(BP_NECK)) / 2.0f);
  expectVec(fk->CalcXYZ(0, o, o, BP_LEFT_HIP), (hips + p(BP_LEFT_HIP)) / 2.0f);
  Vector3f head = p(BP_HEAD);
  head.z() += 0.065f;
  expectVec(fk->CalcXYZ(0, o, o, BP_HEAD), head);
  expectVec(fk->CalcXYZ(0, o, o, BP_RIGHT_ARM1), p(BP_NECK) / 2.0f);
}

}  // namespace

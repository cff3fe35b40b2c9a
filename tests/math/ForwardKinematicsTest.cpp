#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

// Centres of all 25 segments, from the link table of the leg model (metres, torso frame as
// calcPos(2, k, origin) gives it): the head's centre 0.065 above it, the torso between the hip
// midpoint and the neck, each hip between the hip midpoint and itself, each arm's first part
// between the neck and itself, every other part between the part before it and itself. The arm
// parts have no link, so their positions are the origin.
TEST_F(ForwardKinematicsTest, SegmentCentres) {
  const Vector3f o;
  struct Centre {
    int part;
    Vector3f centre;
  };
  // All leg angles 0.
  const Centre standing[] = {
      {0, Vector3f(0.1550000f, 0.0000000f, 0.0650000f)},
      {1, Vector3f(0.0775000f, 0.0000000f, 0.0450000f)},
      {2, Vector3f(-0.0050000f, -0.0547925f, -0.0352075f)},
      {3, Vector3f(-0.0100000f, -0.1370850f, -0.1604150f)},
      {4, Vector3f(-0.0100000f, -0.1097925f, -0.1377309f)},
      {5, Vector3f(-0.0100000f, -0.0550000f, -0.1150468f)},
      {6, Vector3f(-0.0050000f, -0.0550000f, -0.1700302f)},
      {7, Vector3f(0.0200000f, -0.0550000f, -0.2799970f)},
      {8, Vector3f(0.0400000f, -0.0550000f, -0.3349804f)},
      {9, Vector3f(0.0250000f, -0.0550000f, -0.3524751f)},
      {10, Vector3f(0.0000000f, 0.0000000f, 0.0450000f)},
      {11, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {12, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {13, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {14, Vector3f(-0.0100000f, -0.0820850f, -0.1604150f)},
      {15, Vector3f(-0.0100000f, 0.0002075f, -0.1377309f)},
      {16, Vector3f(-0.0100000f, 0.0550000f, -0.1150468f)},
      {17, Vector3f(-0.0050000f, 0.0550000f, -0.1700302f)},
      {18, Vector3f(0.0200000f, 0.0550000f, -0.2799970f)},
      {19, Vector3f(0.0400000f, 0.0550000f, -0.3349804f)},
      {20, Vector3f(0.0250000f, 0.0550000f, -0.3524751f)},
      {21, Vector3f(0.0000000f, 0.0000000f, 0.0450000f)},
      {22, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {23, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {24, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
  };
  // rle1..rle5 = 5, 10, 30, -40, 15 and lle1..lle5 = -5, -8, 20, -35, 12 degrees.
  const Centre bent[] = {
      {0, Vector3f(0.1550000f, 0.0000000f, 0.0650000f)},
      {1, Vector3f(0.0775000f, 0.0000000f, 0.0450000f)},
      {2, Vector3f(-0.0050000f, -0.0547925f, -0.0352075f)},
      {3, Vector3f(-0.0100000f, -0.1370850f, -0.1604150f)},
      {4, Vector3f(-0.0147755f, -0.1096451f, -0.1378783f)},
      {5, Vector3f(-0.0186492f, -0.0412793f, -0.1164908f)},
      {6, Vector3f(-0.0218661f, -0.0371498f, -0.1726353f)},
      {7, Vector3f(0.0385518f, -0.0587706f, -0.2713953f)},
      {8, Vector3f(0.0829091f, -0.0696950f, -0.3155380f)},
      {9, Vector3f(0.0516875f, -0.0558637f, -0.3398169f)},
      {10, Vector3f(0.0000000f, 0.0000000f, 0.0450000f)},
      {11, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {12, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {13, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {14, Vector3f(-0.0100000f, -0.0820850f, -0.1604150f)},
      {15, Vector3f(-0.0052245f, 0.0003549f, -0.1378783f)},
      {16, Vector3f(0.0001691f, 0.0445312f, -0.1161147f)},
      {17, Vector3f(-0.0060015f, 0.0410687f, -0.1706844f)},
      {18, Vector3f(0.0347457f, 0.0592601f, -0.2832474f)},
      {19, Vector3f(0.0665164f, 0.0688173f, -0.3385241f)},
      {20, Vector3f(0.0329411f, 0.0812955f, -0.3500760f)},
      {21, Vector3f(0.0000000f, 0.0000000f, 0.0450000f)},
      {22, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {23, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
      {24, Vector3f(0.0000000f, 0.0000000f, 0.0000000f)},
  };
  for (const Centre& c : standing) {
    SCOPED_TRACE(c.part);
    expectVec(fk->CalcXYZ(0, o, o, c.part), c.centre);
  }
  const char* names[] = {"rle1", "rle2", "rle3", "rle4", "rle5",
                         "lle1", "lle2", "lle3", "lle4", "lle5"};
  const float degrees[] = {5, 10, 30, -40, 15, -5, -8, 20, -35, 12};
  for (int i = 0; i < 10; ++i) fk->setJoint(names[i], degrees[i]);
  for (const Centre& c : bent) {
    SCOPED_TRACE(c.part);
    expectVec(fk->CalcXYZ(0, o, o, c.part), c.centre);
  }
}

// Bits of every path matrix (all 625 pairs), folded into one number per pose, and the two ankle
// positions odometry reads, as the link-graph search gave them. The chains must give the same
// bits, on a fresh object and after other angles were queried first (a reverse link must follow).
struct RecordedPose {
  float degrees[14];  // he1, he2, lle1 .. lle6, rle1 .. rle6
  std::uint64_t pathBits;
  Vector3f leftAnkle;
  Vector3f rightAnkle;
};

std::uint64_t pathBits(ForwardKinematics& kinematics) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the doubles' bytes
  for (int a = 0; a < BP_COUNT; ++a) {
    for (int b = 0; b < BP_COUNT; ++b) {
      const Salt::FMatrix m = kinematics.getTMatrix(a, b);
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          const double x = m(r, c);
          std::uint64_t u;
          std::memcpy(&u, &x, sizeof u);
          if (std::isnan(x)) u = 0x7ff8000000000000ull;  // a NaN's sign and payload vary by compiler
          for (int i = 0; i < 8; ++i) {
            h ^= (u >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
          }
        }
      }
    }
  }
  return h;
}

bool sameBits(const Vector3f& a, const Vector3f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ForwardKinematicsChains, SameBitsAsTheRecordedPaths) {
  const char* const names[14] = {"he1",  "he2",  "lle1", "lle2", "lle3", "lle4", "lle5",
                                 "lle6", "rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RecordedPose poses[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       0x9bd6c9defdad7e4full,
       {0x1.47ae14p-5f, 0x1.c28f5cp-5f, -0x1.570518p-2f},
       {0x1.47ae14p-5f, -0x1.c28f5cp-5f, -0x1.570518p-2f}},
      {{30, -20, -5, 3, 25, -50, 24, -4, 5, -3, 30, -60, 28, 4},
       0x674aa8938bf366dfull,
       {0x1.69ff42p-3f, 0x1.0388e8p-4f, -0x1.1d852ep-2f},
       {0x1.ac5cc8p-3f, -0x1.35c232p-5f, -0x1.f75bacp-3f}},
      {{-119, 45, -90, -45, 100, -130, -45, 45, 90, 45, -25, 0, 75, -45},
       0x67e9db2be979753full,
       {-0x1.c15c6ap-2f, 0x1.92990cp-3f, 0x1.bfdcp-4f},
       {-0x1.9c3156p-2f, -0x1.28d55p-7f, 0x1.ff4a78p-3f}},
      // A reading that is not a number spreads through its own leg only.
      {{12.5f, -7.25f, nan, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6},
       0x92fe6f8de469a10eull,
       {nan, nan, nan},
       {0x1.af7e46p-4f, -0x1.b7f8p-5f, -0x1.43c9dcp-2f}},
  };
  const Vector3f origin;
  auto reused = std::make_unique<ForwardKinematics>();
  for (const RecordedPose& pose : poses) {
    auto fresh = std::make_unique<ForwardKinematics>();
    for (ForwardKinematics* kinematics : {fresh.get(), reused.get()}) {
      for (int k = 0; k < 14; ++k) kinematics->setJoint(names[k], pose.degrees[k]);
      EXPECT_EQ(pathBits(*kinematics), pose.pathBits) << pose.degrees[0];
      const Vector3f left = kinematics->calcPos(BP_TORSO, BP_LEFT_ANKLE, origin);
      const Vector3f right = kinematics->calcPos(BP_TORSO, BP_RIGHT_ANKLE, origin);
      if (std::isnan(pose.leftAnkle.x())) {
        EXPECT_TRUE(std::isnan(left.x()) && std::isnan(left.y()) && std::isnan(left.z()));
      } else {
        EXPECT_TRUE(sameBits(left, pose.leftAnkle)) << left.x() << " " << left.y() << " " << left.z();
      }
      EXPECT_TRUE(sameBits(right, pose.rightAnkle)) << right.x() << " " << right.y() << " " << right.z();
    }
  }
}

}  // namespace

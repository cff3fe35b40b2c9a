// Forward kinematics of the head and legs: joint angles by effector name and the 4x4 link
// transforms (metres, radians) between the 25 numbered body parts. The odometry sets the twelve
// leg angles every cycle and asks where the ankle frames lie seen from the torso; the
// centre-of-mass model asks for every part. Each query reflects the angles set before it.
// Large (625 matrices): the owner creates one instance, on the heap.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "Fmatrix.h"
#include "Vector3f.h"

// Body-part numbers of the link graph. Arm parts have no link: their positions are the origin.
enum BodyParts {
  BP_HEAD = 0,
  BP_NECK,
  BP_TORSO,  // both hips hang here
  BP_RIGHT_HIP,
  BP_RIGHT_LEG1,  // frames after the joints rle1 .. rle5
  BP_RIGHT_LEG2,
  BP_RIGHT_LEG3,
  BP_RIGHT_LEG4,
  BP_RIGHT_ANKLE,
  BP_RIGHT_SOLE,
  BP_RIGHT_ARM1,
  BP_RIGHT_ARM2,
  BP_RIGHT_ARM3,
  BP_RIGHT_ARM4,
  BP_LEFT_HIP,
  BP_LEFT_LEG1,  // frames after the joints lle1 .. lle5
  BP_LEFT_LEG2,
  BP_LEFT_LEG3,
  BP_LEFT_LEG4,
  BP_LEFT_ANKLE,
  BP_LEFT_SOLE,
  BP_LEFT_ARM1,
  BP_LEFT_ARM2,
  BP_LEFT_ARM3,
  BP_LEFT_ARM4,
  BP_COUNT
};

class ForwardKinematics {
 public:
  static constexpr int kLinkSlots = 16;  // links of the model
  ForwardKinematics();

  // Stores -degrees in radians under name (the link frames turn opposite to the joint sense).
  void setJoint(const std::string& name, float degrees);
  // The k-th name of the angle map in its order (k from 1) takes values[k] degrees; values[0]
  // is not read, and nothing beyond values[count - 1] is.
  void setJoints(const float* values, std::size_t count);

  // Rebuilds the link table from the current angles.
  void fillMatrix();
  // Product of the links along the path from -> to: identity for from == to, the zero matrix
  // when no path exists (arm parts, numbers outside the table).
  Salt::FMatrix getTMatrix(int from, int to);
  // point given in the frame of part from, taken through the head frame (part 0) into the frame
  // of part to. With from = 2 and the origin this is the position of part to in the torso frame
  // up to the head offset (see the leg odometry).
  Salt::Vector3f calcPos(int from, int to, Salt::Vector3f point);
  // v turned by the rotation of getTMatrix(from, to); the translation is ignored.
  Salt::Vector3f rotate(int from, int to, Salt::Vector3f v);
  // Centre of the segment that belongs to part (torso frame, metres); n, a and b are not read.
  Salt::Vector3f CalcXYZ(int n, Salt::Vector3f a, Salt::Vector3f b, int part);

 private:
  float angle(const char* name);

  std::map<std::string, float> jointAngles;  // radians, sign inverted
  // The k-th link's reverse entry, inverted from its forward entry when stale.
  const Salt::FMatrix& reverseLink(int link);

  Salt::FMatrix links[BP_COUNT][BP_COUNT];   // [a][b]: transform from part a to part b
  bool linksStale = true;                    // angles changed since the last rebuild
  bool reverseStale[kLinkSlots] = {};        // per link: its reverse entry predates the rebuild
};

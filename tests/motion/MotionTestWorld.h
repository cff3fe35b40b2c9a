// Test fixture for the motion tests: a real world model and self model fed by the real parser
// from literal server text. Joint angles are given in degrees as the server sends them; a joint
// marked unreported is left out of the message, so the world model reads it as -1000.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "Common.h"
#include "Parser.h"
#include "Utility.h"
#include "WorldModel.h"

namespace motiontest {

class MotionTestWorld {
 public:
  MotionTestWorld() { reported.fill(true); }

  void setJoint(JointType joint, double degrees) { jointDegrees[joint] = degrees; }
  void setUnreported(JointType joint) { reported[joint] = false; }

  // One server message at simulation time `time` (seconds) with every reported joint, then
  // `extra` (for example a vision or gyroscope group).
  void cycle(double time, const std::string& extra = "") {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(time (now %.6f))", time);
    std::string message = buf;
    for (int j = 0; j < kJointCount; ++j) {
      if (!reported[j]) continue;
      // Perceptor names: the effector name with its last letter 'e' turned into 'j'.
      std::string name = Utility::jointName(j);
      name[name.size() - 2] = 'j';
      std::snprintf(buf, sizeof(buf), "(HJ (n %s) (ax %.9g))", name.c_str(), jointDegrees[j]);
      message += buf;
    }
    message += extra;
    parser.parse(message);
  }

  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 2};

 private:
  std::array<double, kJointCount> jointDegrees{};
  std::array<bool, kJointCount> reported{};
};

}  // namespace motiontest

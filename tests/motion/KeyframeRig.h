// Test rig of the keyframe motions: a real world model and self model fed one frame per cycle
// with chosen joint angles (radians) and a ball at a chosen camera-relative position, and a
// reader of the joint-command text the motions return.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AgentModel.h"
#include "Common.h"
#include "Frame.h"
#include "MotionInterface.h"
#include "Utility.h"
#include "WorldModel.h"

namespace keyframe_test {

constexpr double kPi = 3.141592653589793;
// Joint command of `gain` on an angle error in radians: degrees times the gain.
inline double speedFor(double error, double gain) { return error * gain * 180.0 / kPi; }

struct Command {
  std::string joint;
  double value;
};

// "(lle1 0.5)(lle2 -3)" -> {{"lle1", 0.5}, {"lle2", -3}}.
inline std::vector<Command> parseCommands(const std::string& text) {
  std::vector<Command> commands;
  std::size_t pos = 0;
  while ((pos = text.find('(', pos)) != std::string::npos) {
    const std::size_t space = text.find(' ', pos);
    const std::size_t close = text.find(')', pos);
    if (space == std::string::npos || close == std::string::npos || space > close) break;
    commands.push_back({text.substr(pos + 1, space - pos - 1),
                        std::stod(text.substr(space + 1, close - space - 1))});
    pos = close + 1;
  }
  return commands;
}

inline std::vector<std::string> jointsOf(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const Command& c : commands) names.push_back(c.joint);
  return names;
}

// The value sent for a joint; fails the test when the joint was not sent.
inline double commandFor(const std::vector<Command>& commands, const std::string& joint) {
  for (const Command& c : commands) {
    if (c.joint == joint) return c.value;
  }
  ADD_FAILURE() << "no command for " << joint;
  return NAN;
}

inline std::string nameOf(JointType joint) { return Utility::jointTypeToString(joint); }

class KeyframeRig {
 public:
  KeyframeRig() : agentModel(&worldModel, 2) {
    for (float& a : angles) a = 0.0f;
  }

  // One cycle's perception: the clock, the joint angles and the ball as currently set.
  void perceive(float time) {
    Frame frame;
    frame.setSeen(true);
    for (int j = 0; j < kJointCount; ++j) {
      Joint joint;
      joint.setName(Utility::jointTypeToString(j));
      joint.setAngle(angles[j]);
      frame.addJoint(joint);
    }
    Ball ball;
    const double distance = std::hypot(ballX, ballY);
    const double theta = std::atan2(ballY, ballX) * 180.0 / kPi;
    ball.setPolar(Polar(static_cast<float>(distance), static_cast<float>(theta), 0.0f));
    ball.setSeen(true);
    frame.setBall(ball);
    frame.setBodyAcc(bodyAcc);
    worldModel.addFrame(frame);
    worldModel.setOverallTime(time);
  }

  void setAngle(JointType joint, float radians) { angles[joint] = radians; }
  void setAllAngles(float radians) {
    for (float& a : angles) a = radians;
  }
  // Camera-relative, metres: x forward, y to the left.
  void setBall(double x, double y) {
    ballX = x;
    ballY = y;
  }

  WorldModel worldModel;
  AgentModel agentModel;
  float angles[kJointCount];
  double ballX = 1.0;
  double ballY = 0.0;
  Salt::Vector3f bodyAcc{0.0f, 0.0f, 9.81f};
};

// The dispatcher over a rig: runs the start-up stop posture until it has finished, then
// starts the game; `time` advances 0.02 s per cycle.
struct DispatchRig {
  DispatchRig() {
    while (!rig.agentModel.getBodyActionFinished() && time < 10.0f) cycle();
    rig.worldModel.setStarted(true);
  }
  // One cycle; returns the body joints' commands of the line (head commands left out).
  std::vector<Command> cycle() {
    time += 0.02f;
    rig.perceive(time);
    motion.doAction();
    std::vector<Command> body;
    for (const Command& c : parseCommands(motion.getActionString())) {
      if (c.joint != "he1" && c.joint != "he2") body.push_back(c);
    }
    return body;
  }

  KeyframeRig rig;
  MotionInterface motion{&rig.worldModel, &rig.agentModel};
  float time = 0.0f;
};

}  // namespace keyframe_test

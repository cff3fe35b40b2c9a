// Step-based dead reckoning: detects steps from the swing of the ankles (leg forward
// kinematics of the gait engine's joint targets) and reports the last step / 6 with the
// gyroscope's heading change. Owned and fed once per cycle by the motion dispatcher while the
// localisation confidence is below 100; the dispatcher stores the scaled result in the world
// model's odometry vector.
#pragma once

#include <map>
#include <memory>

#include "Common.h"
#include "Vector3f.h"

class ForwardKinematics;

class Odometry {
 public:
  // Joint number (JointType as int) -> target angle, degrees; a missing key reads as 0.
  using JointTargets = std::map<int, double>;

  Odometry();
  virtual ~Odometry();
  Odometry(const Odometry&) = delete;
  Odometry& operator=(const Odometry&) = delete;

  void init();
  void setAct(ActionType type, Side side);
  void setTime(float time) { this->time = time; }
  void setGyro(const Salt::Vector3f& v) { gyro = v; }  // deg/s
  void setAcc(const Salt::Vector3f& v) { acceleration = v; }
  // Feeds the leg targets to the kinematics and runs one step of the detection.
  Salt::Vector3f setAction(const JointTargets& joints, double speed, double period,
                           double turnAmount);
  // One step of the detection: (forward step / 6, lateral step / 6, heading change / 6), metres
  // and degrees.
  Salt::Vector3f getCoordinate();
  // Estimate from the kind of motion alone, without the kinematics.
  Salt::Vector3f setAction(double a, double b, double turnAmount);
  Salt::Vector3f getVector3f() const { return coordinate; }
  float getPosTheta() const { return heading; }
  void reset(const Salt::Vector3f& v) { coordinate = v; }
  void reset() {}

 private:
  // Three samples, oldest first.
  struct History {
    double oldest = 0.0;
    double middle = 0.0;
    double newest = 0.0;
    void push(double value) {
      oldest = middle;
      middle = newest;
      newest = value;
    }
  };

  double stepLength(bool leftFoot, double m, float c) const;

  float heading = 0.0f;
  std::unique_ptr<ForwardKinematics> kinematics;
  Salt::Vector3f coordinate;
  Salt::Vector3f gyro;
  Salt::Vector3f acceleration;
  ActionType actionType = WAIT;
  Side side = SIDE_NONE;
  float time = 0.0f;
  double turnAmount = 0.0;
  double speed = 0.0;
  double period = 0.0;
  // Degrees: lae1, lae2, lle1-lle6, rae1, rae2, rle1-rle6 (the arm values are not used).
  double joints[16] = {};
  History leftX;   // |x| of the left ankle point's history, m
  History rightX;
  History rightZ;

  // Step state: the last detected step and the last extrema, kept for the whole run.
  double distx = 0.0;   // m, forward
  double disty = 0.0;   // m, lateral
  double lmaxfootx = 0.0;
  double lminfootx = 0.0;
  double rmaxfootx = 0.0;
  double rminfootx = 0.0;
  double gyrothetaz = 0.0;  // degrees turned in this cycle
};

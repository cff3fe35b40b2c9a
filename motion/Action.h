// Base of every motion (gaits, keyframe motions, stop posture, head motions).
// Reads the world model's clock and joint angles; writes joint speed commands into `line`
// and, for timed motions, the self model's body-action hand-shake flags.
// The motion dispatcher calls act() once per cycle; gaits keep the base act() and only carry
// sine tables that the gait engine reads through getDest_a/_c/_p.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "Common.h"
#include "Pi.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;

class Action {
 public:
  // Joint number (JointType as int) -> value; a missing entry reads as 0.
  using JointTable = std::map<int, double>;

  // Radians -> degrees in the speed commands of the timed motions.
  static constexpr double kPi = kPiDouble;
  // Bytes every text buffer of a motion holds from the start: a command for each of the 22
  // joints fits, so a buffer handed from one motion to another never has to grow.
  static constexpr std::size_t kLineCapacity = 512;

  Action();
  Action(WorldModel* worldModel, AgentModel* agentModel, ActionType type);
  virtual ~Action();
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // The cycle's joint commands; the base sends none.
  virtual std::string act();
  virtual JointTable& getDest_p();  // phases, radians
  virtual JointTable& getDest_c();  // centres, degrees
  virtual JointTable& getDest_a();  // amplitudes, degrees

  ActionType getType() const { return type; }
  double getT() const { return T; }
  double getSpeed() const { return speed; }

  void setTurnAmount(double value) { turnAmount = value; }
  double getTurnAmount() const { return turnAmount; }
  void setMmod(MotionMode value) { mmod = value; }
  MotionMode getMmod() const { return mmod; }
  void setHipcontroller(double degrees) { hipcontroller = degrees; }
  double getHipcontroller() const { return hipcontroller; }
  void setTurnL(double factor) { turnL = factor; }
  double getTurnL() const { return turnL; }
  void setTurnR(double factor) { turnR = factor; }
  double getTurnR() const { return turnR; }
  void setActionSucceed(bool value) { actionSucceed = value; }
  bool getActionSucceed() const { return actionSucceed; }

  // Mirrored motions keep a side of their own; through the base the side is always SIDE_NONE.
  Side getSide() const { return side; }
  void setSide(Side) {}

  // Appends "(<effector> <value>)" with the value in 6 significant digits.
  void addAction(JointType joint, float value);

  // Storage for the next cycle's text: a text act() returned that the caller is done with. Taken
  // only while nothing is pending, so a cycle's commands reuse the same storage.
  void reuseLine(std::string&& used);

  // True when the server reported this angle (radians); -1000 marks a joint it did not.
  static bool isJointKnown(float angle) { return angle != UNKNOWN_VALUE; }

 protected:
  // Timed-motion scheme, one cycle: beginCycle (clock and angles), latchStart when the motion
  // starts, phases setting targetAngle, driveJoints (or computeSpeed + sendSpeeds), finishMotion
  // at the end, and takeLine as the result of act(). Slot k belongs to joints[k].

  // t := simulation time; jointAngle[k] := angle of joints[k], radians.
  void beginCycle(const JointType* joints, int count);
  // t0 := t; self model: body action started, not finished.
  void latchStart();
  // Seconds since the latched start, taken in float.
  float elapsed() const { return t - t0; }
  // jointSpeed[k] := (targetAngle[k] - jointAngle[k]) * gain * 180 / pi; 0 for a joint the
  // server has not reported.
  void computeSpeed(int slot, double gain);
  // One command per slot from jointSpeed, in slot order; joints the server has not reported
  // get none.
  void sendSpeeds(const JointType* joints, int count);
  // computeSpeed for every slot, then sendSpeeds.
  void driveJoints(const JointType* joints, int count, double gain);
  // Self model: body action not started, finished.
  void finishMotion();
  // The text of line, its storage with it; line is left empty (reuseLine gives storage back).
  std::string takeLine();

  ActionType type;
  Side side = SIDE_NONE;
  bool actionSucceed = false;
  double hipcontroller = 0.0;  // degrees added to both hip yaw-pitch centres by the engine
  double turnL = 1.0;          // factor on every left-side engine target
  double turnR = 1.0;          // factor on every right-side engine target
  MotionMode mmod = NORMALWALK;
  double turnAmount = 1.0;  // magnitude above 1 bends the walk
  double speed = 0.0;       // gait speed gain; the stop posture's gain
  double T = 0.0;           // gait period, seconds
  std::string line;         // commands built in the current cycle
  WorldModel* worldModel = nullptr;
  AgentModel* agentModel = nullptr;
  Salt::Vector3f ballStart;  // ball relative to the head when a kick starts, metres
  Salt::Vector3f ballEnd;    // the same when it ends
  float targetAngle[kJointCount] = {};  // per slot, radians
  float jointAngle[kJointCount] = {};   // per slot, this cycle's reading, radians
  float jointSpeed[kJointCount] = {};   // per slot, this cycle's command
  float t0 = 0.0f;  // simulation time of the latched start, seconds
  float t = 0.0f;   // simulation time of this cycle, seconds
  JointTable amplitude;  // degrees
  JointTable centre;     // degrees
  JointTable phase;      // radians
};

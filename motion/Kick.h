// The family of timed leg-swing kicks (Kick itself, Shoot, SideKick): 14 slots assigned by the
// kicking side, targets on a sine clock of 200 degrees per second, a swing phase at a fixed
// kick speed, and a success judged from the ball's relative position at the start and the end.
// Reads the world model's clock, joint angles and relative ball position; writes joint speed
// commands and the self model's body-action flags. Called once a cycle as the body action.
#pragma once

#include <string>

#include "Action.h"

class Kick : public Action {
 public:
  Kick(WorldModel* worldModel, AgentModel* agentModel);
  Kick(WorldModel* worldModel, AgentModel* agentModel, ActionType type);
  ~Kick() override;

  // A 3.0 s kick; the end cycle sends nothing.
  std::string act() override;

  // SIDE_RIGHT kicks with the right leg, any other side with the left leg.
  void setSide(Side s) { kickSide = s; }
  Side getSide() const { return kickSide; }

  // One slot's target in a phase, degrees in the right-leg form:
  // amp * sinDeg(rate * clock + phi) + offset, clock = 200 degrees per second of the run.
  struct Term {
    double amp;
    int rate;  // 0: the constant offset; -1: the phase leaves the slot's target as it is
    double phi;
    double offset;

    static constexpr Term fixed(double degrees) { return {0.0, 0, 0.0, degrees}; }
    static constexpr Term wave(double amp, double phi, double offset) {
      return {amp, 1, phi, offset};
    }
    static constexpr Term wave3(double amp, double phi, double offset) {
      return {amp, 3, phi, offset};
    }
    static constexpr Term hold() { return {0.0, -1, 0.0, 0.0}; }
  };
  using Targets = Term[14];

 protected:
  static constexpr int kSlots = 14;
  // Slots 6-11 are the kicking leg's joints 1 to 6 (hip yaw-pitch, hip roll, hip pitch, knee,
  // ankle pitch, ankle roll); 0-5 the support leg's.
  static constexpr int kKickHipRoll = 7;
  static constexpr int kKickHipPitch = 8;
  static constexpr int kKickKnee = 9;
  static constexpr int kKickAnklePitch = 10;
  static constexpr int kKickAnkleRoll = 11;

  enum class SuccessAxis { Forward, Sideways };

  // Clock, joint angles of the side's slots and the start latch; returns dt in seconds.
  float beginKick();
  // Sine clock of a run dt seconds old, degrees.
  static double clockOf(float dt) { return 200.0 * static_cast<double>(dt); }
  // Index of the first phase whose upper bound (seconds) lies above dt; count past the last.
  static int phaseOf(float dt, const double* upperBounds, int count);
  // Targets of a phase at the given clock; roll slots change sign unless the right leg kicks.
  void setTargets(const Targets& row, double clock);
  void driveSlots(double gain);
  void sendSlots();
  // Speed of the kick swing, 180 * kickSpeed * power / 100.
  float swingSpeed() const;
  // The end cycle: ball end, success along the axis, body action finished; sends nothing.
  std::string endKick(SuccessAxis axis);
  const JointType* slotJoints() const;

  Side kickSide = SIDE_NONE;
  double power = 100.0;     // percent of the swing speed (Shoot and SideKick)
  float kickSpeed = 0.032f;  // swing speed unit

 private:
  void setStandingTargets();
  void baseSwing();
};

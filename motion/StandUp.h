// Base of the get-up motions (StandUpBack, StandUpForward, StandUpSide): a start flag of its
// own, 20 body joints (arms and legs, not the head) driven through a table of timed phases.
// Reads the world model's clock and joint angles; writes joint speed commands and the self
// model's standUpSucceed (true at a run's end only when the robot reads upright), body-action
// flags and totalGyro (and, back and front, currentSpeed); reads the self model's placed time.
// The dispatcher calls act() once a cycle while the stand-up behaviour hands the motion in.
#pragma once

#include <cstdint>

#include "Action.h"

class StandUp : public Action {
 public:
  StandUp(WorldModel* worldModel, AgentModel* agentModel, ActionType type);
  ~StandUp() override;

  void SetStartStandUp(bool start) { startStandUp = start; }
  bool IsStartStandUp() const { return startStandUp; }
  // A run not called for longer than this is over: a later call starts a new use, which must not
  // end (and report a success for) the abandoned one. Seconds.
  static constexpr float kAbandonedAfter = 0.1f;
  // A run is under way from its first call to its end call while it is called at least every
  // kAbandonedAfter and no placement (beam) came at or after its start. now: simulation time, s.
  bool isUnderWay(float now) const;
  // World time of the last call (the end call once a run is over), s.
  float getLastCall() const { return lastCall; }

  static constexpr int kSlots = 20;
  // Slot of each joint in the command order.
  enum Slot {
    kLae1 = 0, kLae2, kLae3, kLae4, kRae1, kRae2, kRae3, kRae4,
    kLle1, kLle3, kLle2, kLle4, kLle5, kLle6,
    kRle1, kRle3, kRle2, kRle4, kRle5, kRle6
  };
  static constexpr std::uint32_t kAllSlots = (1u << kSlots) - 1u;

  // A phase's value for one joint: a target in radians, or none (default-constructed) for a
  // target the phase leaves as it is. Kept apart from the value rather than marked by NaN,
  // which -ffinite-math-only would let the compiler assume away.
  struct Target {
    constexpr Target() = default;
    // Implicit, so a phase table lists plain radians beside the kept ones.
    constexpr Target(float radians) : value(radians), present(true) {}
    float value = 0.0f;
    bool present = false;
  };

  // One phase: dt below `upper` (seconds), its gain, the targets it writes (radians; bit k of
  // `written` for slot k) and the slots it sends (bit k for slot k).
  struct Phase {
    double upper;
    double gain;
    float targets[kSlots];
    std::uint32_t sent;
    std::uint32_t written = 0;

    // One slot's target, or none.
    void set(int slot, Target target) {
      const std::uint32_t bit = 1u << slot;
      targets[slot] = target.value;
      written = target.present ? (written | bit) : (written & ~bit);
    }
    // One target for a joint and its mirror twin.
    void both(Slot left, Slot right, Target value) {
      set(left, value);
      set(right, value);
    }
    // Both shoulder pitches, and each upper arm roll.
    void arms(Target shoulderPitch, Target lae2, Target rae2) {
      both(kLae1, kRae1, shoulderPitch);
      set(kLae2, lae2);
      set(kRae2, rae2);
    }
    // lae3, lae4, rae3 and rae4.
    void elbows(Target value) {
      both(kLae3, kRae3, value);
      both(kLae4, kRae4, value);
    }
  };

 protected:
  // How a run ends: the back and front get-ups send all 20 joints at speed 0 and stop the
  // walking speed; the side get-up sends nothing.
  enum class Ending { SendZerosAndStopWalking, Silent };

  // Steps 1 to 3 of a call: flags, clock, angles, and the start of a run (clearing every target
  // when asked). Returns dt in seconds.
  float beginCall(bool clearTargetsAtStart);
  // Runs the phase holding dt, or ends the run past the last phase (or below 0 when
  // negativeEnds). Returns the call's commands.
  std::string runPhases(const Phase* phases, int count, float dt, bool negativeEnds,
                        Ending ending);
  // standUpSucceed false, body action started and not finished: written on every call.
  void assertRunning();
  // All 20 joints at the speeds of the last active call (0 after an end).
  std::string resendHeldSpeeds();

  bool startStandUp = false;
  float lastCall = 0.0f;  // world time of the previous call, seconds
};

// The last approach to the ball in small steps, then the arrow kick. Reads the ball samples,
// the ball's current distance, the kick's ready flag and the self model's body-action
// hand-shake and last action type; writes the ok-to-kick, aligning and hand-shake flags and
// kickLatch, which restarts the kick's timing. Attacker, goalie and defender planners choose it
// every cycle and call reset() whenever they choose something else.
#pragma once

#include "Behaviour.h"

class ArrowKick;

class KickToTarget : public Behaviour {
 public:
  // Kicking window on the smoothed ball: bearing (degrees) and distance (metres).
  static constexpr float kMaxBearing = 33.0f;
  static constexpr float kMaxDistance = 0.3f;
  // Closer than this (metres) the final approach begins; between it and kMaxDistance after the
  // final approach the agent steps in again.
  static constexpr float kKickDistance = 0.198f;
  // decideApproachingSide bands, degrees.
  static constexpr float kInnerBand = 16.0f;
  static constexpr float kOuterBand = 21.0f;
  // arrangeTurnAmount switches sign at this bearing, degrees.
  static constexpr float kTurnBand = 21.0f;

  KickToTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~KickToTarget() override;

  Action* behave() override;

  // Back to the approach: the planners call it whenever they stop kicking.
  void reset();
  // Side recorded for the approach, by the smoothed bearing.
  Side decideApproachingSide();
  // Turn amount of the approach walk and the kick by the smoothed bearing; the side is unused.
  double arrangeTurnAmount(Side side);

  bool isApproachDone() const { return approachDone; }
  bool isCloseApproach() const { return closeApproach; }

 private:
  // Walk on with the approach turn amount in the given mode.
  Action* approachWalk(MotionMode mode);
  // The ball left the window before the kick phases ran.
  Action* giveUp();

  bool approachDone = false;   // final approach over; the kick may begin
  bool closeApproach = false;  // final approach running
  ArrowKick* arrowKick;        // owned
};

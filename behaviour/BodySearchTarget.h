// Body search: turns on the spot with a tightly curved forward walk toward the side of the
// target's bearing until the ball is seen straight ahead, then ramps the walk down (SOFTSTOP) and
// reports success. Reads targetTheta (set by the planner, usually the ball's last polar) and the
// ball's seen bearing. Chosen with a head search while the ball is lost; run once per cycle.
#pragma once

#include "Behaviour.h"

class WalkForward;

class BodySearchTarget : public Behaviour {
 public:
  // Turn amounts (magnitude; positive curves to the right): first cycle, later cycles.
  static constexpr double kFirstTurnAmount = 1.8;
  static constexpr double kTurnAmount = 2.0;
  static constexpr double kStraightTurnAmount = 1.0;
  // |ball bearing| below which the ball counts as ahead, degrees.
  static constexpr double kBallAheadBearing = 10.0;

  BodySearchTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~BodySearchTarget() override;

  Action* behave() override;
  // Clears the flags, found and turnSide; leaves the walk's mode alone.
  void init();
  Action* headBehave() { return headAction; }
  Action* bodyBehave() { return bodyAction; }
  bool isFound() const { return found; }

 private:
  // turnSide from the sign of targetTheta; the walk curves that way by `amount`.
  void turnTowardTarget(double amount);

  bool found = false;
  WalkForward* walk;  // owned
};

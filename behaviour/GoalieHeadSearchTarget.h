// Goalie head behaviour: scans with its own search until the ball (both names "B") or one of two
// named flags (neither name "B") lies straight ahead by its stored camera bearing, whatever its
// age; then success and finished. finished stays until init(). Nothing builds it at present.
#pragma once

#include <string>

#include "Behaviour.h"

class Search;

class GoalieHeadSearchTarget : public Behaviour {
 public:
  static constexpr float kBallAheadBearing = 12.0f;  // degrees, exclusive
  static constexpr float kFlagAheadBearing = 8.0f;   // degrees, exclusive

  GoalieHeadSearchTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~GoalieHeadSearchTarget() override;

  Action* behave() override;
  // Flag names such as "G1L", or "B" for the ball. The search keeps scanning for the ball.
  void SetTargetFlag1(const std::string& name) { targetFlag1 = name; }
  void SetTargetFlag2(const std::string& name) { targetFlag2 = name; }

 private:
  Search* search;  // owned
  std::string targetFlag1 = BALL;
  std::string targetFlag2 = BALL;
};

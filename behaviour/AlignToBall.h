// Circles the ball with the turning gait until the agent faces the opponent goal, the ball is
// out of reach, or an opponent near the ball makes circling risky. Reads the ball samples, goal
// posts, own x and the self model's alignDistance and align risk; writes the aligning flag.
// Attacker, goalie and defender planners choose it; behave() runs once per cycle.
#pragma once

#include "Behaviour.h"

class TurnInwards;

class AlignToBall : public Behaviour {
 public:
  // Hip yaw-pitch offset handed to the turning gait, degrees; 0 leaves the gait as tabled.
  static constexpr double kHipOffset = 0.0;
  // Done once the ball is farther than this many align distances.
  static constexpr double kOutOfReachAligns = 1.5;
  // Risky circling (opponent near the ball) stops only left of this x, metres.
  static constexpr double kRiskyMaxX = 6.5;
  // ...deep in the own half unless facing the own goal squarely...
  static constexpr double kOwnGoalX = -7.0;
  // ...or ahead of this x unless some own post is in view.
  static constexpr double kMidfieldX = -4.0;

  AlignToBall(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  AlignToBall(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f target);
  ~AlignToBall() override;

  Action* behave() override;

  // Latches the circling side for one alignment; planners clear it to have the next one choose.
  bool sideChosen = false;

 private:
  bool isDone();

  TurnInwards* turnInwards;  // owned
};

// The goalie's dive to the side where the recorded ball path crosses the goalie's x. Holds the
// ball history the goalie and defender planners record every cycle (index 0 newest; -1000 for
// an entry without a sample); reads entry 0 and the oldest entry that holds a sample, and the self
// model's placed time. The side is fixed in the first cycle of a dive and kept until the planner
// clears sideChosen or a later beam voids it; success once the self model reports the fall.
// Planners call behave() once per cycle.
#pragma once

#include <string>

#include "Behaviour.h"

class Dive;

class DiveBehaviour : public Behaviour {
 public:
  static constexpr int kDistEntries = 20;
  static constexpr int kPathEntries = 30;
  static constexpr int kThetaEntries = 20;
  static constexpr int kVelEntries = 3;
  static constexpr float kNoSample = UNKNOWN_VALUE;

  DiveBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~DiveBehaviour() override;

  Action* behave() override;
  // "left" when the dive's side is SIDE_LEFT, otherwise "right".
  std::string getside() const;
  // A beam after the side was chosen voids the side: the robot stands afresh and the shot
  // it was chosen for is gone. Clears sideChosen and returns true then; false otherwise.
  bool dropIfPlaced();
  // The y (field metres) at which the ball's recorded path crosses x; -1000 with no usable path
  // (fewer than two samples, or both at one x).
  double pathYAt(double x) const;

  bool sideChosen = false;
  float ballDist[kDistEntries];   // metres from the agent
  float ballX[kPathEntries];      // field metres
  float ballY[kPathEntries];      // field metres
  float ballTheta[kThetaEntries]; // degrees
  float ballVelX[kVelEntries];    // m/s, the last three distinct values

 private:
  Dive* dive;  // owned
  float sideTime = 0.0f;  // simulation time the side was chosen, s
};

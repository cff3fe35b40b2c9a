// Limits of the goalie's dive decision, read by the ball history and dive decision code that both
// programs share; each program's goalie planner takes them from here, so they have one home.
#pragma once

struct GoalieDiveLimits {
  // The own goal line and its centre's x, metres.
  static constexpr double kGoalLineX = -10.5;
  // Bearing that marks no ball reading, degrees.
  static constexpr double kNoBallBearing = -100.0;
  static constexpr double kSlowBallDistance = 2.0;   // metres
  static constexpr double kSlowBallVel = -0.8;       // m/s
  static constexpr double kSlowBallSpeed = 1.0;      // m/s
  static constexpr double kSlowBallNewest = -0.9;    // m/s
  static constexpr double kSlowBallSteady = 0.2;     // m/s between the last two values
  static constexpr double kArriveTime = 3.6;         // seconds
  static constexpr double kNearBall = 1.7;           // metres
  static constexpr double kNearArriveTime = 6.0;     // seconds
  static constexpr double kMinArriveTime = 0.1;      // seconds
  static constexpr double kBallMoved = 0.2;          // metres of x over the history
  static constexpr double kBallCloser = 0.1;         // metres of own distance over the history
  // ...and at least this share of what the newest speed estimate covers over the history's
  // span (entries 0 to 19, a cycle apart: seconds); the estimate reads 0.4 of the true speed.
  static constexpr double kApproachShare = 0.5;
  static constexpr double kHistorySpan = 0.38;
  // A sighting further from the last one than this speed allows, plus the noise, is a ball
  // put down somewhere else (a placement), not a ball in play: m/s and metres.
  static constexpr double kMaxBallSpeed = 15.0;
  static constexpr double kSightingNoise = 0.3;
  static constexpr double kSightInterval = 0.06;  // seconds between two sightings at least
  static constexpr double kSightGap = 0.3;        // seconds: a longer gap allows no more
  // Seconds after a placement until the smoothed position and the speed estimate (five samples
  // 0.1 s apart) hold nothing of the ball's old spot.
  static constexpr float kSettleTime = 0.7f;
  static constexpr double kFacingField = 30.0;       // degrees of heading
  static constexpr double kInGoalY = 1.2;            // metres
  static constexpr double kInGoalX = -9.0;           // metres
  static constexpr double kOnTargetY = 1.2;          // metres at the goal line
  static constexpr double kStoppingX = 0.1;          // metres of x over the history
  static constexpr double kBlockBearing = 15.0;      // degrees either side of the ball
  static constexpr double kBlockReach = 0.7;         // metres from the goalie
  static constexpr double kMateTolerance = 0.1;      // metres off the path
  static constexpr double kOppTolerance = 0.25;      // metres off the path
  static constexpr int kNewest = 0;
  // The path runs through entries 0 and 19 (the variant takes its slope from entry 29 to 0).
  static constexpr int kOldest = 19;
};

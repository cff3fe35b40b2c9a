// Potential-field avoidance: one displacement on the field plane toward a goal point and away
// from the listed players and the four goal posts (piecewise-linear attractive and repulsive
// fields). Reads the world model's own position, own team name, uniform number and post flags.
// Callers (supporter planner, ball approach) call setTarget, setPlayers, then getAvoidanceVector,
// in that order, every time they want a vector. Needs only math and core. The frame's lists are
// read where they lie: they must outlive the next getAvoidanceVector.
#pragma once

#include <array>
#include <limits>
#include <vector>

#include "Player.h"
#include "Variant.h"
#include "Vector3f.h"

class WorldModel;

class PFAvoidance {
 public:
  // Field shape between construction and the first setTarget (the variant's differs; every
  // user calls setTarget first, so play is the same).
  static constexpr float kInitialRadius = kVariant ? 0.4f : 0.7f;  // metres
  static constexpr float kInitialSpread = kVariant ? 2.0f : 4.0f;  // metres
  static constexpr float kInitialGoalGain = 0.95f;
  static constexpr float kInitialObstacleGain = kVariant ? 0.85f : 0.9f;
  // Field shape every setTarget installs; the one in play.
  static constexpr float kRadius = 0.5f;  // metres
  static constexpr float kSpread = 2.5f;  // metres
  static constexpr float kGoalGain = 1.2f;
  static constexpr float kObstacleGain = 1.2f;
  // Push inside an obstacle's radius.
  static constexpr float kInfinity = std::numeric_limits<float>::max();
  // Team name of the goal-post obstacles.
  static constexpr const char* kPoleTeam = "Pole";

  PFAvoidance(WorldModel* worldModel, Salt::Vector3f target);
  ~PFAvoidance();
  PFAvoidance(const PFAvoidance&) = delete;
  PFAvoidance& operator=(const PFAvoidance&) = delete;

  // New goal point (field metres); clears the accumulated repulsion and installs the play shape.
  void setTarget(Salt::Vector3f target);
  // The obstacles: the given players followed by the four goal posts.
  void setPlayers(std::vector<Player> players);
  // The same for the frame's lists, not copied: ours, then the opponents when given.
  void setPlayers(const std::vector<Player>& ours, const std::vector<Player>* opponents);
  std::vector<Player> getPlayers() const;

  // SeekGoal, AvoidObstacle, CalculateVector: displacement (x, y, 0), field metres.
  Salt::Vector3f getAvoidanceVector();

  void SeekGoal();
  // Adds onto the repulsion already accumulated since the last setTarget.
  void AvoidObstacle();
  Salt::Vector3f CalculateVector();

  // -1 for v < 0, else +1 (0 gives +1).
  static int sign(float v) { return v < 0.0f ? -1 : 1; }

  float getRadius() const { return radius; }
  float getSpread() const { return spread; }
  float getGoalGain() const { return goalGain; }
  float getObstacleGain() const { return obstacleGain; }

 private:
  WorldModel* worldModel;
  Salt::Vector3f target;           // goal point, field metres (x, y used)
  Salt::Vector3f avoidanceVector;  // last result, field metres
  float goalDistance = 0.0f;       // metres, planar
  float obstacleDistance = 0.0f;   // metres, planar
  float goalAngle = 0.0f;          // degrees, field frame
  float obstacleAngle = 0.0f;      // degrees, field frame
  float goalForce[2] = {0.0f, 0.0f};
  float obstacleForce[2] = {0.0f, 0.0f};
  float totalForce[3] = {0.0f, 0.0f, 0.0f};
  float radius = kInitialRadius;         // metres
  float spread = kInitialSpread;         // metres, band beyond the radius
  float goalGain = kInitialGoalGain;
  float obstacleGain = kInitialObstacleGain;
  float infinity = kInfinity;
  std::vector<Player> given;  // the players of the copying setPlayers
  const std::vector<Player>* first = &given;
  const std::vector<Player>* second = nullptr;
  std::array<Player, 4> posts;
  bool withPosts = false;  // the posts count from the first setPlayers on
};

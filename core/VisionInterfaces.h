// Ball and player prediction: places the ball and every seen player on the field (metres, own
// team's frame) from their camera polars and the agent's pose, smooths the ball with a KFC,
// estimates ball and own velocities (m/s) from sampled positions and guesses possession.
// Writes the current frame's ball and players and the world model's velocity and possession
// flags. Called by the sensing step once per cycle while the robot is up, after localisation.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "KFC.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;
class Ball;
class Player;
class Polar;

class VisionInterfaces {
 public:
  VisionInterfaces(WorldModel* worldModel, AgentModel* agentModel);
  ~VisionInterfaces() = default;
  VisionInterfaces(const VisionInterfaces&) = delete;
  VisionInterfaces& operator=(const VisionInterfaces&) = delete;

  void predict();
  // Places, filters and differentiates b and stores it as the current frame's ball.
  void predictBall(Ball& b);
  // Places one seen player and sets its fall flag.
  void predictPlayer(Player& p);
  void predictMyVelocity();
  // Only the name "Ball" is filtered; anything else comes back unchanged.
  Salt::Vector3f Filter(Salt::Vector3f p, const std::string& name);

 private:
  static constexpr std::size_t kHistorySize = 5;

  // The last positions sampled at most every 0.1 s of simulation time, oldest first.
  class History {
   public:
    void add(const Salt::Vector3f& p);
    // Mean of the consecutive differences over the sample interval, times the friction
    // factor; (0, 0, 0) with fewer than two samples. m/s.
    Salt::Vector3f velocity() const;
    std::size_t size() const { return count; }

   private:
    std::array<Salt::Vector3f, kHistorySize> samples;
    std::size_t first = 0;
    std::size_t count = 0;
  };

  // Takes a new sample when more than the sample interval has passed since lastSampleTime;
  // returns the new or the kept velocity estimate.
  Salt::Vector3f sample(const Salt::Vector3f& p, float& lastSampleTime, History& history,
                        Salt::Vector3f& velocity);
  // Field position of an object seen at the given camera polar.
  Salt::Vector3f place(const Polar& polar);

  float lastBallSampleTime;  // simulation time, s
  float lastOwnSampleTime;   // simulation time, s
  History ballHistory;
  History ownHistory;
  Salt::Vector3f ballVelocity;  // m/s
  Salt::Vector3f ownVelocity;   // m/s
  KFC filter;
  KFCFeed feed;
  WorldModel* worldModel;
  AgentModel* agentModel;
};

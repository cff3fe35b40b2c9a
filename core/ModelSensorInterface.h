// Sensing step, once per cycle right after parsing: reads the play mode into the world model's
// started and playable flags, beams to the formation pose while the game is stopped, runs the
// fall check and, while the robot is up, localisation, the odometry fall-back, ball and player
// prediction and the position filter; records whether the body lies on the floor.
// Two calls against the layers: beams go through the motion dispatcher (before its doAction of
// the same cycle), and the beam poses come from planning's formation (TeamStrategy).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "Vector3f.h"

class WorldModel;
class AgentModel;
class TeamStrategy;
class MotionInterface;
class Localization;
class VisionInterfaces;
class RobovizInterface;

class ModelSensorInterface {
 public:
  ModelSensorInterface(WorldModel* worldModel, AgentModel* agentModel, TeamStrategy* teamStrategy,
                       MotionInterface* motionInterface);
  ~ModelSensorInterface();
  ModelSensorInterface(const ModelSensorInterface&) = delete;
  ModelSensorInterface& operator=(const ModelSensorInterface&) = delete;

  void sense();
  // Started and playable from the play mode; requests the play mode's beam.
  void checkPlayMode();
  // Request a beam to the formation's IN (kick-off) or OUT pose and take it as the position.
  void initialPositionIN();
  void initialPositionOUT();
  // Moves the position by the last odometry step when the landmarks gave no fix.
  void odometryLocalize();

 private:
  // Beam poses: x, y in metres (own frame), z the rotation in degrees.
  static constexpr std::size_t kMaxBeams = 2;
  struct BeamList {
    std::array<Salt::Vector3f, kMaxBeams> poses;
    std::size_t count = 0;
    void add(const Salt::Vector3f& pose);
    bool operator==(const BeamList& other) const;
  };

  void requestBeam(const Salt::Vector3f& pose);
  // Sends the cycle's requested beams when the server should act on them (see the .cpp).
  void sendBeams();

  WorldModel* worldModel;
  AgentModel* agentModel;
  TeamStrategy* teamStrategy;
  MotionInterface* motionInterface;
  Localization* localization;
  VisionInterfaces* vision;
  RobovizInterface* ri;

  // Beam bookkeeping: the server adds noise to every beam and re-places the robot, so a beam
  // goes out only when it can change something.
  int playMode = -1;          // this cycle's play mode
  int previousPlayMode = -1;  // the previous cycle's; -1 before the first
  BeamList requested;         // this cycle's requests, in order
  BeamList sent;              // the beams last sent
  std::string sentSide;       // world model's side text when they were sent
  int sentNum = 0;            // world model's uniform number when they were sent
  float sentTime = 0.0f;      // simulation time when they were sent, s
};

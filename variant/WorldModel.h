// The agent's picture of the game: the last five perception frames (the newest is the current
// state and holds the position estimate), the two clocks, play state, identity, localisation
// confidence, odometry and velocity estimates, possession guesses, the behaviours' sample
// buffers and the debug-drawing object. Fed once per cycle by the parser (addFrame, clocks,
// identity); the sensing step, localisation, prediction and motion dispatcher write the estimates;
// every later layer reads it. One instance, created first by the entry and deleted last.
// The variant program's copy: its cycle counter is an int. Its source is the shared
// core/WorldModel.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common.h"
#include "Frame.h"
#include "Polar.h"
#include "RobovizInterface.h"
#include "Samples.h"
#include "Vector3f.h"

class WorldModel {
 public:
  static constexpr int kHistorySize = 5;

  WorldModel();
  ~WorldModel();
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;

  // History. A frame without vision takes the newest frame's vision; unseen landmarks and an
  // unseen ball keep the polar and last-seen time of their last sighting.
  void addFrame(const Frame& frame);
  Frame carryFrame(Frame& frame);
  Frame& getCurrentFrame();
  const Frame& getCurrentFrame() const;
  // Oldest first.
  std::vector<Frame> getFrames() const;
  int getFrameIndex() const { return count - 1; }

  // Simulation time of the "time" perception, seconds: the clock of motions and prediction.
  float getTime() const { return overallTime; }
  void setOverallTime(float t) { overallTime = t; }
  // Game time of the play-mode message, seconds.
  float getGameTime() const;
  std::string getGameState() const;
  bool isStarted() const { return started; }
  void setStarted(bool s) { started = s; }
  bool isPlayable() const { return playable; }
  void setPlayable(bool p) { playable = p; }
  int getCycleCount() const { return cycleCount; }
  // Truncated toward zero.
  void setCycleCount(double c) { cycleCount = static_cast<int>(c); }
  void incrementCycleCount() { cycleCount += 1; }
  bool isWalking() const { return walking; }
  void setWalking(bool w) { walking = w; }

  int getMyNum() const { return myNum; }
  void setMyNum(int num) { myNum = num; }
  // "left" or "right".
  std::string getSide() const { return side; }
  void setSide(const std::string& s) { side = s; }
  std::string getOurTeamName() const { return ourTeamName; }
  void setOurTeamName(const std::string& name) { ourTeamName = name; }

  // Field frame, metres; lives in the current frame.
  Salt::Vector3f& getMyPosition();
  void setMyPosition(const Salt::Vector3f& p);
  double getMyX() const;
  double getMyY() const;
  // 0 to 100.
  int getConfidence() const { return confidence; }
  void setConfidence(int c) { confidence = c; }
  void decreaseConfidence();
  Salt::Vector3f getLastConfidentPosition() const { return lastConfidentPosition; }
  void setLastConfidentPosition(const Salt::Vector3f& p) { lastConfidentPosition = p; }
  // x and y in metres, z the change of heading in degrees.
  Salt::Vector3f getOdometryVector() const { return odometryVector; }
  void setOdometryVector(const Salt::Vector3f& v) { odometryVector = v; }
  // m/s, field frame.
  Salt::Vector3f getMyVelocity() const { return myVelocity; }
  void setMyVelocity(const Salt::Vector3f& v) { myVelocity = v; }
  Salt::Vector3f getGyro() const;
  Salt::Vector3f getBodyAcc() const;
  // Radians; UNKNOWN_VALUE when the joint was not perceived.
  float getJointAngle(const std::string& name) const;
  float getJointAngle(const JointType& joint) const;
  // The current frame carried vision (or kept the previous frame's).
  bool getSeen() const;
  Samples* getSamples() { return &samples; }
  RobovizInterface* getRi() { return &ri; }

  // Ball of the current frame: position in field metres, polar camera-relative.
  Salt::Vector3f getBallPosition() const;
  Polar getBallPolar() const;
  double getBallX() const;
  double getBallY() const;
  bool isBallSeen() const;
  void setBallPosition(const Salt::Vector3f& p);
  void setBallVelocity(const Salt::Vector3f& v);
  // Camera-relative Cartesian, metres, without head correction.
  Salt::Vector3f getBallRelPosition() const;
  // Head-corrected bearing and elevation (degrees) and ground distance (metres).
  double getBallTheta() const;
  double getBallPhi() const;
  double getBallDistance() const;
  bool isWeHaveBall() const { return weHaveBall; }
  void setWeHaveBall(bool b) { weHaveBall = b; }
  bool isOpponentHasBall() const { return opponentHasBall; }
  void setOpponentHasBall(bool b) { opponentHasBall = b; }

  // The same head corrections for any seen polar.
  double getTargetTheta(const Polar& p) const;
  double getTargetPhi(const Polar& p) const;
  double getTargetDistance(const Polar& p) const;
  // Ground distance strictly within 1.5 m.
  bool isCloseToTarget(const Polar& p) const;

  // Live landmark of the current frame, or its "UNDEFINED" flag.
  Flag* getFlag(const std::string& name);
  Polar getFlagPolarPosition(const std::string& name);
  Polar getFlagPrevPolarPosition(const std::string& name);
  // Both posts of the attacked goal are seen in the current frame.
  bool isGoalAtFront();
  // Whether a seen player lies on the ground, from its head or lower arms.
  bool isPlayerFall(Player& player) const;
  int getNumberOfOurPlayersInOurPenaltyArea() const;

 private:
  int slotOf(int age) const;

  RobovizInterface ri;
  int cycleCount = 0;  // play-mode messages while the game runs; even counts carry messages
  bool walking = false;
  // Ring of the history: frames[slotOf(count - 1)] is the newest.
  std::array<Frame, kHistorySize> frames;
  int oldest = 0;
  int count = 1;
  std::string ourTeamName;
  int confidence = 100;  // of the own position, 0 to 100
  int myNum = 0;
  std::string side;
  Samples samples;
  float overallTime = 0.0f;  // s, simulation time of the "time" perception
  bool started = false;
  bool playable = false;
  Salt::Vector3f lastConfidentPosition;  // m, field frame
  Salt::Vector3f odometryVector;  // last step: x, y in m (body frame), z heading change in deg
  Salt::Vector3f myVelocity;  // m/s, field frame
  bool opponentHasBall = false;
  bool weHaveBall = false;
};

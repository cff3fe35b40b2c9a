// The perceptions of one server message: game time and play mode, inertial sensors, hinge-joint
// angles (radians), foot pressures and, with vision, the seen landmarks, ball, lines and players.
// Filled by the parser, kept by the world model (the newest frame also holds the agent's position
// estimate, written by localisation, odometry and prediction). Plain value; the goals' post
// references always point into the frame's own landmark list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Ball.h"
#include "Common.h"
#include "FieldLine.h"
#include "Flag.h"
#include "Goal.h"
#include "Joint.h"
#include "Player.h"
#include "Pressure.h"
#include "Vector3f.h"

class Frame {
 public:
  Frame();
  Frame(const Frame& other);
  Frame& operator=(const Frame& other);
  Frame(Frame&& other) noexcept;
  Frame& operator=(Frame&& other) noexcept;
  ~Frame() = default;

  // Back to a fresh frame, keeping the lists' storage (the parser reuses one frame per cycle).
  // Sets back only what a parsed message fills: the lists, the sensors and clocks, and the
  // landmarks and ball the message saw (a landmark or ball not marked seen is left as it is).
  // The fall-back flag and player are never written by the parser and are left too.
  void reset();
  // A body-part list for a new seen player: the storage of a player dropped by reset() or by a
  // shorter list copy when there is one, so a steady cycle allocates none; empty either way.
  std::vector<Joint> takeSpareParts();

  Ball* getBall() { return &ball; }
  const Ball* getBall() const { return &ball; }
  void setBall(const Ball& b) { ball = b; }

  // Always the eight landmarks in the order F1L, F1R, F2L, F2R, G1L, G1R, G2L, G2R.
  std::vector<Flag>& getFlags() { return flags; }
  const std::vector<Flag>& getFlags() const { return flags; }
  void setFlags(const std::vector<Flag>& f);
  // First landmark with that name, or the frame's "UNDEFINED" flag.
  Flag* getFlag(const std::string& name);
  // Assigns every field of the landmark of the same name; false (no change) when none.
  bool updateFlag(const Flag& flag);

  bool isAnyFlagSeen() const { return flagSeen; }
  void setFlagSeen(bool s) { flagSeen = s; }
  // The message carried vision.
  bool getSeen() const { return seen; }
  void setSeen(bool s) { seen = s; }
  // Game time of the play-mode message, seconds.
  float getTime() const { return time; }
  void setTime(float t) { time = t; }
  float getServerTime() const { return serverTime; }
  void setServerTime(float t) { serverTime = t; }
  std::string getGameState() const { return gameState; }
  void setGameState(const std::string& s) { gameState = s; }
  const std::string& gameStateRef() const { return gameState; }
  // Gyroscope rates, as the server reports them (degrees per second).
  Salt::Vector3f getGyro() const { return gyro; }
  void setGyro(const Salt::Vector3f& g) { gyro = g; }
  // Accelerometer, m/s^2, torso frame.
  Salt::Vector3f getBodyAcc() const { return bodyAcc; }
  void setBodyAcc(const Salt::Vector3f& a) { bodyAcc = a; }
  // Agent's estimated global position, metres; UNKNOWN_VALUE until localised.
  Salt::Vector3f& getMyPosition() { return myPosition; }
  const Salt::Vector3f& getMyPosition() const { return myPosition; }
  void setMyPosition(const Salt::Vector3f& p) { myPosition = p; }
  std::string getOurTeamName() const { return ourTeamName; }
  const std::string& ourTeamNameRef() const { return ourTeamName; }
  void setOurTeamName(const std::string& name) { ourTeamName = name; }

  void addJoint(const Joint& joint);
  // Copy of the first joint with that name, or of a fresh joint (angle UNKNOWN_VALUE).
  Joint getJoint(const std::string& name) const;
  // Angle in radians of the first joint with that name; UNKNOWN_VALUE when not perceived.
  float getJointAngle(const char* name) const;
  // The same for a hinge joint by its number, without a name search.
  float getJointAngle(JointType joint) const;

  Pressure& getLeftFootPressure() { return leftFootPressure; }
  Pressure& getRightFootPressure() { return rightFootPressure; }
  void setLeftFootPressure(const Pressure& p) { leftFootPressure = p; }
  void setRightFootPressure(const Pressure& p) { rightFootPressure = p; }

  // Own team when the team name equals ourTeamName exactly, else the opponents.
  void addSeenPlayer(const Player& player);
  void addSeenPlayer(Player&& player);
  std::vector<Player>& getSeenOurPlayers() { return seenOurPlayers; }
  std::vector<Player>& getSeenOppPlayers() { return seenOppPlayers; }
  const std::vector<Player>& getSeenOurPlayers() const { return seenOurPlayers; }
  const std::vector<Player>& getSeenOppPlayers() const { return seenOppPlayers; }
  void setSeenOurPlayers(const std::vector<Player>& players) { seenOurPlayers = players; }
  void setSeenOppPlayers(const std::vector<Player>& players) { seenOppPlayers = players; }
  // Own players in order, then opponents in order.
  std::vector<Player> getSeenPlayers() const;
  // First player of that list with the id text, or the frame's "UNDEFINED" player.
  Player& getOurPlayer(const std::string& id);
  Player& getOppPlayer(const std::string& id);

  void addSeenLine(const FieldLine& line) { seenLines.push_back(line); }
  std::vector<FieldLine> getSeenLines() const { return seenLines; }
  void setSeenLines(const std::vector<FieldLine>& lines) { seenLines = lines; }

  // goal1: posts G1L (left) and G1R (right); goal2: G2L and G2R; always this frame's own posts.
  const Goal& getGoal1() const { return goal1; }
  const Goal& getGoal2() const { return goal2; }

  // Vision carry-over for a message without vision: landmarks, ball, players and the seen marks
  // of the other frame.
  void copyVisionFrom(const Frame& other);
  // Everything else of the other frame (times, play mode, sensors, joints, lines, position).
  // The two together are an assignment; apart, the world model fills a history slot in place.
  void copyPerceptionFrom(const Frame& other);

 private:
  void pointGoals();
  // to := from, element by element, so that the players keep their body-part storage; players
  // dropped hand theirs to spareParts, players added take from it.
  void copyPlayers(std::vector<Player>& to, const std::vector<Player>& from);
  void dropPlayers(std::vector<Player>& players);
  Player& findPlayer(std::vector<Player>& players, const std::string& id);

  std::vector<Player> seenOurPlayers;
  std::vector<Player> seenOppPlayers;
  std::string ourTeamName;
  bool flagSeen = false;
  bool seen = false;
  float time = 0.0f;
  float serverTime = 0.0f;
  std::string gameState;
  Salt::Vector3f gyro;
  Salt::Vector3f myPosition{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  Salt::Vector3f bodyAcc;
  std::vector<Joint> joints;
  // Index in joints of the first joint of each hinge number, -1 for none; kept by addJoint.
  std::array<int, kJointCount> jointSlots;
  Pressure leftFootPressure;
  Pressure rightFootPressure;
  std::vector<FieldLine> seenLines;
  std::vector<Flag> flags;
  Ball ball;
  Goal goal1;
  Goal goal2;
  Flag undefinedFlag{"UNDEFINED"};
  Player undefinedPlayer;
  // Body-part storage of dropped players, reused by the next ones; not part of the frame's value
  // (never copied or moved with it).
  std::vector<std::vector<Joint>> spareParts;
};

// One team say message: the marker, the sender's running id and uniform number, its role cost
// and the ball position it sees, plus the hear time and direction (decoder side) or the raw text
// of a message that is not the own team's. Filled by the role assigner and by the decoder.
#pragma once

#include <string>

#include "Common.h"
#include "Vector3f.h"

class Message {
 public:
  Message() = default;
  explicit Message(const std::string& text) : text(text) {}

  std::string getPrefix() const { return prefix; }
  void setPrefix(const std::string& p) { prefix = p; }
  int getId() const { return id; }
  // Returns the id stored.
  int setId(int i) { return id = i; }
  int getRobotID() const { return robotID; }
  void setRobotID(int r) { robotID = r; }
  float getCost() const { return cost; }
  void setCost(float c) { cost = c; }
  // Field frame, metres; x of NO_BALL_POSITION or more means the sender has none.
  Salt::Vector3f getBallPosition() const { return ball; }
  void setBallPosition(const Salt::Vector3f& b) { ball = b; }
  // Game time of the hear perception, seconds.
  float getTime() const { return time; }
  void setTime(float t) { time = t; }
  // Degrees, as the server reports the voice's direction.
  float getDirection() const { return direction; }
  void setDirection(float d) { direction = d; }
  std::string getMessageString() const { return text; }
  void setMessageString(const std::string& t) { text = t; }

  // One line on standard output.
  void print() const;

 private:
  std::string prefix;
  int id = -1;
  int robotID = -1;
  float cost = MAXROLECOST;
  Salt::Vector3f ball{NO_BALL_POSITION, NO_BALL_POSITION, 0.0f};
  float time = UNKNOWN_VALUE;
  float direction = UNKNOWN_VALUE;
  std::string text = "NULL";
};

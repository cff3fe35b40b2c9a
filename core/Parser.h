// Turns the text of one server message into one new frame of the world model, once per cycle
// right after the message is read. Writes the frame (then WorldModel::addFrame), the simulation
// time, uniform number, side and cycle count of the world model, Utility::serverTime, and heard
// team messages that a team-mate could have said into the messenger. Never throws, never reads outside the text, never loops:
// malformed groups are ignored and malformed numbers read as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Frame.h"
#include "Message.h"
#include "Polar.h"
#include "SExpression.h"
#include "Vector3f.h"

class WorldModel;
class AgentCommunication;

class Parser {
 public:
  Parser(WorldModel* worldModel, AgentCommunication* messenger);
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  void parse(const std::string& message);
  // One top-level group, dispatched by its type.
  void parseMessage(SExpression& expression);

  // One handler per perception group.
  void parseOverallTime(SExpression& expression);
  void parseGameState(SExpression& expression);
  void parseGyro(SExpression& expression);
  void parseAcceleration(SExpression& expression);
  void parseJoint(SExpression& expression);
  void parseSeen(SExpression& expression);
  void parseBall(SExpression& expression);
  void parsePlayer(SExpression& expression);
  void parseLine(SExpression& expression);
  void parseFlag(SExpression& expression);
  void parseFootPressure(SExpression& expression);
  // Accepts "team time direction text" (current server) and "time direction text".
  void parseHeard(SExpression& expression);

  // The top-level groups of text, in text order.
  static std::vector<SExpression> splitStringIntoSExp(const std::string& text);

  // Team-message decoders; characters are read as unsigned, missing ones count as '!' (0).
  static int deCodeAscii(std::string_view s);
  static float deCodeFloat(std::string_view s);
  // Field metres, z = 0.
  static Salt::Vector3f deCodeBall(std::string_view s);
  // The own-team test: 14 printable characters starting with the team marker and a decimal id.
  static bool isTeamPayload(std::string_view text);

  // Highest bid a team-mate says, seconds: the no-ball bid with the detour for a player in the
  // way.
  static constexpr float kHighestBid = 44.0f;
  // How far beyond the field lines a heard ball may lie, metres: inside a goal, rolling out, or
  // a team-mate's estimate a little off.
  static constexpr float kHeardBallMargin = 2.0f;
  // Whether a decoded own-team message can come from a team-mate at simulation time simTime
  // (seconds, the "time" perception): a uniform number from 1 to 11, a bid from 0 to
  // kHighestBid, and an id that one say per server cycle could have reached by then. Anything
  // else is forged or broken and is not taken at all.
  static bool isPossibleTeamMessage(const Message& message, float simTime);
  // Whether a heard ball (field metres) lies inside the field and its margin; one outside is
  // read as the no-ball mark, and the rest of its message is kept.
  static bool isHeardBallOnField(const Salt::Vector3f& ball);

 private:
  // The handlers on views of the message text: the per-cycle path copies no groups.
  void parseMessage(std::string_view type, std::string_view message);
  void parseOverallTime(std::string_view message);
  void parseGameState(std::string_view message);
  void parseGyro(std::string_view message);
  void parseAcceleration(std::string_view message);
  void parseJoint(std::string_view message);
  void parseSeen(std::string_view message);
  void parseBall(std::string_view message);
  void parsePlayer(std::string_view message);
  void parseLine(std::string_view message);
  void parseFlag(std::string_view type, std::string_view message);
  void parseFootPressure(std::string_view message);
  void parseHeard(std::string_view message);

  WorldModel* worldModel;
  AgentCommunication* messenger;
  Frame frame;
  // Whether this message's "GS" carried a play mode and a game time.
  bool playModeRead = false;
  bool gameTimeRead = false;
};

// Team messenger: encodes the role assigner's bids into the cycle's say text and keeps the last
// heard own-team and other messages (stored by the parser's decoder). The entry sends the say
// text after the effector line and then clears it and the heard flag.
//
// Payload, 14 printable characters: marker, 5-digit id, uniform number, cost (2), ball (5).
// A coded value n in 0..87 is the character n + 33, except 1, 6, 7, 8, 26 and 59, which are sent
// as 'y', 'z', '{', '|', '}' and '~' so that no blank, quote, parenthesis, semicolon or backslash
// is ever said. Both programs of the team speak this format.
#pragma once

#include <cstdint>
#include <string>

#include "Message.h"
#include "Vector3f.h"

class AgentCommunication {
 public:
  static constexpr int kPayloadLength = 14;
  static constexpr int kMaxCoded = 87;
  static constexpr int kIdModulus = 100000;  // the id field holds five digits
  static constexpr int kCodeOffset = 33;     // '!' codes 0
  struct SpecialCode {
    int value;
    char code;
  };
  static constexpr SpecialCode kSpecialCodes[] = {{1, 'y'}, {6, 'z'}, {7, '{'}, {8, '|'}, {26, '}'}, {59, '~'}};

  AgentCommunication() = default;
  AgentCommunication(const AgentCommunication&) = delete;
  AgentCommunication& operator=(const AgentCommunication&) = delete;

  // Builds "(say <payload>)" into the say text and stamps the message with its id.
  void say(Message& message);
  // Negative (and NaN) values count as 0, values above 87 as 87.
  static int enCodeAscii(int n);
  // Whole part and whole hundredths, two characters.
  static std::string enCodeFloat(float v);
  // |x| and |y| as two numbers each, then the quadrant digit; z is not sent.
  static std::string enCodeBall(const Salt::Vector3f& ball);

  const std::string& getSayString() const { return sayString; }
  void setSayString(const std::string& text) { sayString = text; }
  bool isHeard() const { return heard; }
  void setHeard(bool h) { heard = h; }
  Message& getHeardMessage() { return heardMessage; }
  void setHeardMessage(const Message& m) { heardMessage = m; }
  Message& getOpponentMessage() { return opponentMessage; }
  void setOpponentMessage(const Message& m) { opponentMessage = m; }
  Message getSaidMessage() const { return saidMessage; }
  void setSaidMessage(const Message& m) { saidMessage = m; }

 private:
  std::string sayString;
  bool heard = false;
  Message heardMessage;
  Message opponentMessage;
  Message saidMessage;
  std::int64_t counter = 0;
};

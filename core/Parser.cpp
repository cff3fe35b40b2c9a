#include "Parser.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "AgentCommunication.h"
#include "Common.h"
#include "Geometry.h"
#include "Message.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers one after another, each after white space, as stream extraction reads them: a missing
// or malformed number reads 0, and so does every number after it.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text(text) {}

  float next() {
    if (failed) return 0.0f;
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    const std::size_t start = pos;
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return fail();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      // A stream takes the exponent marker in and then fails when no digits follow: "1e" reads 0.
      std::size_t j = i + 1;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      if (j >= text.size() || !isDigit(text[j])) return fail();
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
    pos = i;
    // from_chars takes no leading '+'.
    const std::size_t from = text[start] == '+' ? start + 1 : start;
    float value = 0.0f;
    const auto result = std::from_chars(text.data() + from, text.data() + i, value);
    if (result.ec != std::errc()) return fail();
    return value;
  }

 private:
  float fail() {
    failed = true;
    return 0.0f;
  }

  std::string_view text;
  std::size_t pos = 0;
  bool failed = false;
};

Salt::Vector3f readVector(std::string_view text) {
  NumberReader numbers(text);
  const float x = numbers.next();
  const float y = numbers.next();
  const float z = numbers.next();
  return Salt::Vector3f(x, y, z);
}

// Distance, theta and phi from a polar group's message.
Polar readPolarNumbers(std::string_view text) {
  NumberReader numbers(text);
  const float distance = numbers.next();
  const float theta = numbers.next();
  const float phi = numbers.next();
  return Polar(distance, theta, phi);
}

// The polar of the first nested group of text, whatever its type word; false when text has no
// nested group.
bool readPolar(std::string_view text, Polar& polar) {
  bool found = false;
  SExpression::forEachGroup(text, [&](std::string_view group) {
    if (found) return;
    std::string_view type;
    std::string_view message;
    SExpression::split(group, type, message);
    polar = readPolarNumbers(message);
    found = true;
  });
  return found;
}

// Calls visit(type, message) for every nested group of text.
template <typename Visit>
void forEachTyped(std::string_view text, Visit&& visit) {
  SExpression::forEachGroup(text, [&](std::string_view group) {
    std::string_view type;
    std::string_view message;
    SExpression::split(group, type, message);
    visit(type, message);
  });
}

bool isLandmark(std::string_view type) {
  return type.size() == 3 && (type[0] == 'F' || type[0] == 'G') && (type[1] == '1' || type[1] == '2') &&
         (type[2] == 'L' || type[2] == 'R');
}

bool isBodyPart(std::string_view type) {
  return type == "head" || type == "rlowerarm" || type == "llowerarm" || type == "rfoot" || type == "lfoot";
}

// Character i of s as a one-character view, or an empty view past its end.
std::string_view charAt(std::string_view s, std::size_t i) {
  return i < s.size() ? s.substr(i, 1) : std::string_view();
}

constexpr std::size_t kIdStart = 1;
constexpr std::size_t kIdDigits = 5;
constexpr std::size_t kRobotAt = 6;
constexpr std::size_t kCostAt = 7;
constexpr std::size_t kBallAt = 9;
constexpr int kHighestUniform = 11;
// Seconds of simulation time per server cycle: a team-mate says at most once a cycle.
constexpr double kCycleSeconds = 0.02;
// Cycles of room on that count: the clock may be the previous message's, rounded to 10 ms.
constexpr double kIdSlackCycles = 2.0;
constexpr unsigned char kFirstPrintable = 33;
constexpr unsigned char kLastPrintable = 126;

}  // namespace

Parser::Parser(WorldModel* worldModel, AgentCommunication* messenger)
    : worldModel(worldModel), messenger(messenger) {}

void Parser::parse(const std::string& message) {
  frame.reset();
  frame.setMyPosition(worldModel->getMyPosition());
  // Before any player is added: it decides which list a seen player joins.
  frame.setOurTeamName(worldModel->getOurTeamName());
  playModeRead = false;
  gameTimeRead = false;
  forEachTyped(message, [this](std::string_view type, std::string_view body) { parseMessage(type, body); });
  // A message without game state (an empty one after a dropped message, say) does not mean the
  // play mode became unknown: keep the last one rather than beam back to the start pose.
  if (!playModeRead) frame.setGameState(worldModel->getCurrentFrame().gameStateRef());
  if (!gameTimeRead) frame.setTime(worldModel->getGameTime());
  worldModel->addFrame(frame);
}

std::vector<SExpression> Parser::splitStringIntoSExp(const std::string& text) {
  std::vector<SExpression> groups;
  SExpression::forEachGroup(text, [&](std::string_view group) { groups.emplace_back(std::string(group)); });
  return groups;
}

void Parser::parseMessage(SExpression& e) { parseMessage(e.getType(), e.getMessage()); }
void Parser::parseOverallTime(SExpression& e) { parseOverallTime(e.getMessage()); }
void Parser::parseGameState(SExpression& e) { parseGameState(e.getMessage()); }
void Parser::parseGyro(SExpression& e) { parseGyro(e.getMessage()); }
void Parser::parseAcceleration(SExpression& e) { parseAcceleration(e.getMessage()); }
void Parser::parseJoint(SExpression& e) { parseJoint(e.getMessage()); }
void Parser::parseSeen(SExpression& e) { parseSeen(e.getMessage()); }
void Parser::parseBall(SExpression& e) { parseBall(e.getMessage()); }
void Parser::parsePlayer(SExpression& e) { parsePlayer(e.getMessage()); }
void Parser::parseLine(SExpression& e) { parseLine(e.getMessage()); }
void Parser::parseFlag(SExpression& e) { parseFlag(e.getType(), e.getMessage()); }
void Parser::parseFootPressure(SExpression& e) { parseFootPressure(e.getMessage()); }
void Parser::parseHeard(SExpression& e) { parseHeard(e.getMessage()); }

void Parser::parseMessage(std::string_view type, std::string_view message) {
  if (type == "time") {
    parseOverallTime(message);
  } else if (type == "GS") {
    parseGameState(message);
  } else if (type == "GYR") {
    parseGyro(message);
  } else if (type == "ACC") {
    parseAcceleration(message);
  } else if (type == "HJ") {
    parseJoint(message);
  } else if (type == "See") {
    parseSeen(message);
  } else if (type == "FRP") {
    parseFootPressure(message);
  } else if (type == "hear") {
    parseHeard(message);
  }
}

void Parser::parseOverallTime(std::string_view message) {
  bool found = false;
  forEachTyped(message, [&](std::string_view, std::string_view body) {
    if (found) return;
    found = true;
    worldModel->setOverallTime(NumberReader(body).next());
  });
}

void Parser::parseGameState(std::string_view message) {
  forEachTyped(message, [this](std::string_view type, std::string_view body) {
    if (type == "pm") {
      frame.setGameState(std::string(body));
      playModeRead = true;
    } else if (type == "t") {
      const float t = NumberReader(body).next();
      frame.setTime(t);
      if (worldModel->isStarted()) worldModel->incrementCycleCount();
      Utility::serverTime = t;
      gameTimeRead = true;
    } else if (type == "unum") {
      worldModel->setMyNum(Utility::stringToInt(std::string(body)));
    } else if (type == "team") {
      worldModel->setSide(std::string(body));
    }
  });
}

void Parser::parseGyro(std::string_view message) {
  forEachTyped(message, [this](std::string_view type, std::string_view body) {
    if (type == "rt") frame.setGyro(readVector(body));
  });
}

void Parser::parseAcceleration(std::string_view message) {
  forEachTyped(message, [this](std::string_view type, std::string_view body) {
    if (type == "a") frame.setBodyAcc(readVector(body));
  });
}

void Parser::parseJoint(std::string_view message) {
  std::string_view name;
  float degrees = 0.0f;
  forEachTyped(message, [&](std::string_view type, std::string_view body) {
    if (type == "n") {
      name = body;
    } else if (type == "ax") {
      degrees = NumberReader(body).next();
    }
  });
  Joint joint;
  // Perceptor to effector name: hj1 -> he1, raj3 -> rae3.
  std::string effector(name);
  const std::size_t j = effector.find('j');
  if (j != std::string::npos) effector[j] = 'e';
  joint.setName(effector);
  joint.setAngle(Deg2Rad(degrees));
  joint.setPolar(Polar(0.0f, 0.0f, 0.0f));
  joint.setSeen(true);
  frame.addJoint(joint);
}

void Parser::parseSeen(std::string_view message) {
  forEachTyped(message, [this](std::string_view type, std::string_view body) {
    if (type == "B") {
      parseBall(body);
    } else if (type == "P") {
      parsePlayer(body);
    } else if (type == "L") {
      parseLine(body);
    } else if (isLandmark(type)) {
      parseFlag(type, body);
    }
  });
  frame.setSeen(true);
}

void Parser::parseBall(std::string_view message) {
  Polar polar;
  if (!readPolar(message, polar)) return;
  Ball* ball = frame.getBall();
  ball->setPolar(polar);
  ball->setSeen(true);
}

void Parser::parsePlayer(std::string_view message) {
  constexpr std::size_t kBodyParts = 5;
  Player player;
  // Storage of a player the frame dropped, so a steady cycle allocates no list here.
  player.getJoints() = frame.takeSpareParts();
  player.getJoints().reserve(kBodyParts);
  forEachTyped(message, [&](std::string_view type, std::string_view body) {
    if (type == "team") {
      player.setTeamName(std::string(body));
    } else if (type == "id") {
      player.setId(std::string(body));
    } else if (isBodyPart(type)) {
      Polar polar;
      if (!readPolar(body, polar)) return;
      Joint part;
      part.setName(std::string(type));
      part.setPolar(polar);
      part.setSeen(true);
      player.getJoints().push_back(part);
    }
  });
  player.setSeen(true);
  frame.addSeenPlayer(std::move(player));
}

void Parser::parseLine(std::string_view message) {
  Polar ends[2];
  int count = 0;
  forEachTyped(message, [&](std::string_view, std::string_view body) {
    if (count < 2) ends[count] = readPolarNumbers(body);
    ++count;
  });
  if (count < 2) return;
  FieldLine line(ends[0], ends[1]);
  line.setSeen(true);
  frame.addSeenLine(line);
}

void Parser::parseFlag(std::string_view type, std::string_view message) {
  Polar polar;
  if (!readPolar(message, polar)) return;
  Flag* flag = frame.getFlag(std::string(type));
  if (flag->nameRef() != type) return;
  frame.setFlagSeen(true);
  flag->setPolar(polar);
  flag->setSeen(true);
}

void Parser::parseFootPressure(std::string_view message) {
  Pressure pressure;
  std::string_view foot;
  forEachTyped(message, [&](std::string_view type, std::string_view body) {
    if (type == "n") {
      foot = body;
    } else if (type == "c") {
      pressure.setPoint(readVector(body));
    } else if (type == "f") {
      pressure.setForce(readVector(body));
    }
  });
  if (foot == "lf") {
    frame.setLeftFootPressure(pressure);
  } else if (foot == "rf") {
    frame.setRightFootPressure(pressure);
  }
}

void Parser::parseHeard(std::string_view message) {
  // Up to four words; a fourth means the current server's form, whose first word is the team.
  std::string_view words[4];
  int count = 0;
  std::size_t i = 0;
  while (count < 4) {
    while (i < message.size() && isSpace(message[i])) ++i;
    if (i >= message.size()) break;
    const std::size_t start = i;
    while (i < message.size() && !isSpace(message[i])) ++i;
    words[count++] = message.substr(start, i - start);
  }
  const int first = count == 4 ? 1 : 0;
  const float time = NumberReader(words[first]).next();
  const std::string_view sender = words[first + 1];
  const std::string_view text = words[first + 2];
  if (sender == "self") return;
  // Both teams may speak this format with the same marker: a named team that is not ours makes
  // the text the opponent's, whatever it holds.
  const bool otherTeam = count == 4 && words[0] != worldModel->getOurTeamName();
  if (otherTeam || !isTeamPayload(text)) {
    messenger->setOpponentMessage(Message(std::string(text)));
    return;
  }
  Message heard;
  heard.setPrefix(std::string(text.substr(0, 1)));
  int id = 0;
  for (std::size_t k = kIdStart; k < kIdStart + kIdDigits; ++k) id = id * 10 + (text[k] - '0');
  heard.setId(id);
  heard.setRobotID(deCodeAscii(charAt(text, kRobotAt)));
  heard.setCost(deCodeFloat(text.substr(kCostAt, 2)));
  const Salt::Vector3f ball = deCodeBall(text.substr(kBallAt, 5));
  // A team-mate whose own fix has drifted far off the field still bids: only its ball is not
  // believed.
  if (isHeardBallOnField(ball)) heard.setBallPosition(ball);
  heard.setTime(time);
  heard.setDirection(NumberReader(sender).next());
  if (!isPossibleTeamMessage(heard, worldModel->getTime())) return;
  messenger->setHeardMessage(heard);
  messenger->setHeard(true);
}

bool Parser::isTeamPayload(std::string_view text) {
  if (text.size() != static_cast<std::size_t>(AgentCommunication::kPayloadLength)) return false;
  if (text[0] != MESSAGE_CYRPT) return false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < kFirstPrintable || u > kLastPrintable) return false;
  }
  for (std::size_t k = kIdStart; k < kIdStart + kIdDigits; ++k) {
    if (!isDigit(text[k])) return false;
  }
  return true;
}

bool Parser::isPossibleTeamMessage(const Message& message, float simTime) {
  const int robot = message.getRobotID();
  if (robot < 1 || robot > kHighestUniform) return false;
  const float cost = message.getCost();
  if (!(cost >= 0.0f && cost <= kHighestBid)) return false;
  // Counted from the server's start, so it holds for a team-mate that joined before us too;
  // once the count passes the id field's wrap, every id is possible.
  const double cycles = static_cast<double>(simTime) / kCycleSeconds;
  return static_cast<double>(message.getId()) <= cycles + kIdSlackCycles;
}

bool Parser::isHeardBallOnField(const Salt::Vector3f& ball) {
  return std::fabs(ball.x()) <= Half_X_Area + kHeardBallMargin &&
         std::fabs(ball.y()) <= Half_Y_Area + kHeardBallMargin;
}

int Parser::deCodeAscii(std::string_view s) {
  if (s.empty()) return 0;
  for (const AgentCommunication::SpecialCode& special : AgentCommunication::kSpecialCodes) {
    if (s[0] == special.code) return special.value;
  }
  return static_cast<unsigned char>(s[0]) - AgentCommunication::kCodeOffset;
}

float Parser::deCodeFloat(std::string_view s) {
  const float whole = static_cast<float>(deCodeAscii(charAt(s, 0)));
  const float hundredths = static_cast<float>(deCodeAscii(charAt(s, 1)));
  return whole + hundredths / 100.0f;
}

Salt::Vector3f Parser::deCodeBall(std::string_view s) {
  float x = deCodeFloat(s.substr(0, 2));
  const std::string_view rest = s.size() > 2 ? s.substr(2) : std::string_view();
  float y = deCodeFloat(rest.substr(0, 2));
  // A quadrant character that is not a digit counts as 0.
  const std::string_view digit = charAt(s, 4);
  const int quadrant = !digit.empty() && isDigit(digit[0]) ? digit[0] - '0' : 0;
  switch (quadrant) {
    case 0:
      x = -x;
      y = -y;
      break;
    case 1:
      x = -x;
      break;
    case 2:
      y = -y;
      break;
    default:
      break;
  }
  return Salt::Vector3f(x, y, 0.0f);
}

#include "AgentCommunication.h"

#include <cmath>

namespace {

// Whole hundredths of v >= 0 without losing one to float error: 1.05f lies just below 1.05, but
// it is the float nearest to 1.05 and must count as 105 hundredths, while 12.345f counts 1234.
// Whole units above the 87 cap are cut to it first, so the hundredths still come from v's own
// fraction and the count stays far from overflow.
long long wholeHundredths(float v) {
  if (!(v > 0.0f)) return 0;  // negative, zero and NaN
  if (std::isinf(v)) return 100LL * AgentCommunication::kMaxCoded;
  double value = static_cast<double>(v);
  const double whole = std::floor(value);
  if (whole > AgentCommunication::kMaxCoded) value = AgentCommunication::kMaxCoded + (value - whole);
  long long n = static_cast<long long>(std::floor(value * 100.0));
  if (static_cast<float>(static_cast<double>(n + 1) / 100.0) <= static_cast<float>(value)) ++n;
  return n;
}

}  // namespace

int AgentCommunication::enCodeAscii(int n) {
  if (n < 0) n = 0;
  if (n > kMaxCoded) n = kMaxCoded;
  for (const SpecialCode& s : kSpecialCodes) {
    if (s.value == n) return s.code;
  }
  return n + kCodeOffset;
}

std::string AgentCommunication::enCodeFloat(float v) {
  const long long hundredths = wholeHundredths(v);
  const long long whole = hundredths / 100;
  std::string code(2, '!');
  code[0] = static_cast<char>(enCodeAscii(static_cast<int>(whole > kMaxCoded ? kMaxCoded : whole)));
  code[1] = static_cast<char>(enCodeAscii(static_cast<int>(hundredths % 100)));
  return code;
}

std::string AgentCommunication::enCodeBall(const Salt::Vector3f& ball) {
  const float x = ball.x();
  const float y = ball.y();
  // Quadrant from each sign on its own, so that a zero coordinate keeps the other's sign.
  char quadrant;
  if (x < 0.0f) {
    quadrant = y < 0.0f ? '0' : '1';
  } else {
    quadrant = y < 0.0f ? '2' : '3';
  }
  std::string code = enCodeFloat(std::fabs(x));
  code += enCodeFloat(std::fabs(y));
  code += quadrant;
  return code;
}

void AgentCommunication::say(Message& message) {
  saidMessage = message;
  const std::int64_t id = counter;
  ++counter;
  message.setId(static_cast<int>(id % kIdModulus));
  char idText[8];
  int value = message.getId();
  for (int i = 4; i >= 0; --i) {
    idText[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  sayString.assign("(say ");
  sayString += message.getPrefix();
  sayString.append(idText, 5);
  sayString += static_cast<char>(enCodeAscii(message.getRobotID()));
  sayString += enCodeFloat(message.getCost());
  sayString += enCodeBall(message.getBallPosition());
  sayString += ')';
}

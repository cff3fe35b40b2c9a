/*
 * Translates between enum values, names, numbers and text. The enum-to-name functions index a
 * table through lookup, which returns a fallback outside it, so a table's order decides which
 * value gets which name. Number output runs through appendGeneral, which appends to the caller's
 * string. The two parsers skip leading white space, convert the longest numeric prefix, ignore
 * what follows and return 0 when there is no number.
 */
#include "Utility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

float Utility::serverTime = 0.0f;

namespace {

// These names go into the effector commands, one per joint number. The explicit size rejects an
// extra name at compile time, but a missing one would become a null pointer that lookup returns
// unchanged.
const char* const kJointNames[kJointCount] = {
    "he1",  "he2",  "rae1", "rae2", "rae3", "rae4", "lae1", "lae2", "lae3", "lae4", "rle1",
    "rle2", "rle3", "rle4", "rle5", "rle6", "lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};

const char* const kActionNames[] = {
    "WAIT",  "SEARCH", "GOALIEPOSITION", "WALKF",  "WALKB", "WALKS",     "WALKDF",
    "WALKDB", "STANDUPS", "STANDUPB",    "STANDUPF", "TURN", "TURNIN",   "TURNOUT",
    "ROTIN", "ROTOUT", "KICK",           "SHOOT",  "DIVE",  "SIDEKICK",  "STOP",
    "DSTOP", "TRACK",  "LOOKAHEAD",      "TAB",    "WATCH", "LOOKDOWN",  "TRANS"};

// Values 1 and 15 to 18 have no name of their own.
const char* const kBehaviourNames[] = {
    "MOVETOTARGET",     "NONE",           "TURNTOTARGET",       "SHOOTTOTARGET",
    "STOPBEHAVIOUR",    "ALIGNTOTARGET",  "STANDUPBEHAVIOUR",   "BARRICADE",
    "DRIBBLETOTARGET",  "DIVEBEHAVIOUR",  "GUARD",              "HEADSEARCHTARGET",
    "HEADTRACKTARGET",  "LOOKAHEADBEHAVIOUR", "LOOKDOWNBEHAVIOUR"};

// Each name ends in a space, which motionCaseToString passes on to its caller.
const char* const kMotionCaseNames[] = {
    "START_CASE ", "STATIC_CASE ", "CASE_2 ", "CASE_3 ", "CASE_4 ", "CASE_5 ", "CASE_6 ",
    "CASE_7 ",     "CASE_8 ",      "CASE_9 ", "CASE_10 ", "CASE_11 ", "CASE_12 "};

// stringToPlayMode returns the index in this table, so inserting or reordering names changes its
// results. The match is exact, including the mixed letter case.
const char* const kPlayModeNames[] = {
    "BeforeKickOff",    "KickOff_Left",      "KickOff_Right",  "PlayOn",
    "KickIn_Left",      "KickIn_Right",      "corner_kick_left", "corner_kick_right",
    "goal_kick_left",   "goal_kick_right",   "offside_left",   "offside_right",
    "GameOver",         "Goal_Left",         "Goal_Right",     "free_kick_left",
    "free_kick_right"};

// Takes the table by reference to its array type so that std::size can see the length; a pointer
// would lose it.
template <typename Table>
const char* lookup(const Table& table, int value, const char* missing) {
  const int n = static_cast<int>(std::size(table));
  return (value >= 0 && value < n) ? table[value] : missing;
}

}  // namespace

int Utility::stringToPlayMode(const std::string& text) {
  for (int i = 0; i < static_cast<int>(std::size(kPlayModeNames)); ++i) {
    if (text == kPlayModeNames[i]) return i;
  }
  return PlayModes::Unknown;
}

std::string Utility::jointTypeToString(const JointType& joint) { return jointName(joint); }
std::string Utility::jointTypeToString(int joint) { return jointName(joint); }
const char* Utility::jointName(int joint) { return lookup(kJointNames, joint, ""); }

// Any text other than exactly "left" gives SIDE_RIGHT, the empty string included.
Side Utility::stringToSide(const std::string& text) { return text == "left" ? SIDE_LEFT : SIDE_RIGHT; }

std::string Utility::behaviourTypeToString(const BehaviourType& type) {
  return lookup(kBehaviourNames, static_cast<int>(type), "NONE");
}

std::string Utility::actionTypeToString(const ActionType& type) {
  return lookup(kActionNames, static_cast<int>(type), "NONE");
}

std::string Utility::motionCaseToString(const CaseMotionInterface& motionCase) {
  return lookup(kMotionCaseNames, static_cast<int>(motionCase), "");
}

std::string Utility::intToPlayerNum(int num) {
  // Only a single digit can be built below: 7 gives "7", while 0, negatives and 10 give an empty
  // string.
  if (num < 1 || num > 9) return "";
  return std::string(1, static_cast<char>('0' + num));
}

void Utility::appendGeneral(std::string& out, double value, int digits) {
  // to_chars with a precision writes what printf's "%.<digits>g" writes, without the locale and
  // the format parsing, which made printf the largest cost of the effector text.
  char buf[kMaxGeneralChars];
  // The clamp also protects buf, whose 24 characters are sized for at most 17 significant digits.
  const int precision = std::clamp(digits, 1, kMaxGeneralDigits);
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, precision);
  // to_chars writes no terminator, so the length comes from r.ptr. On an error out is left as it
  // was.
  if (r.ec == std::errc()) out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void Utility::appendFloat(std::string& out, float value) {
  // 6 significant digits, fixed for exponents -4..5, trailing zeros dropped, signed zero, nan and
  // inf kept.
  constexpr int kFloatDigits = 6;
  // Widening to double is exact. Six digits hide the float's rounding error: 0.1f gives "0.1", and
  // 1234567 gives "1.23457e+06".
  appendGeneral(out, static_cast<double>(value), kFloatDigits);
}

std::string Utility::floatToString(float value) {
  std::string s;
  appendFloat(s, value);
  return s;
}

namespace {

// Longest prefix forming a decimal number, as stream extraction reads it; 0 when none.
size_t skipSpace(const std::string& text) {
  // The cast in the loop matters, since isspace is undefined for most negative char values. Blank
  // text returns its size, so callers check the bound before reading.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Scans for the end of the number first, then converts that part alone: " -1.5e3m" gives -1500.
// Hex, "nan" and "inf", which strtof would accept by itself, are therefore not read as such:
// "0x10" gives 0.
float Utility::stringToFloat(const std::string& text) {
  size_t i = skipSpace(text);
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." give 0.
  if (digits == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // j looks ahead and i moves only once an exponent digit is found, so "2e+" is read as 2.
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  // strtof on an exact copy of the prefix so it cannot read beyond what was validated.
  char buf[64];
  const size_t len = i - start;
  float value;
  // buf needs one byte for the terminator, so it takes at most 63 characters; a longer prefix goes
  // through a string.
  if (len >= sizeof(buf)) {
    const std::string prefix = text.substr(start, len);
    value = std::strtof(prefix.c_str(), nullptr);
  } else {
    text.copy(buf, len, start);
    buf[len] = '\0';
    value = std::strtof(buf, nullptr);
  }
  // Saturate like stream extraction does on overflow instead of giving an infinity.
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  return value;
}

int Utility::stringToInt(const std::string& text) {
  size_t i = skipSpace(text);
  bool negative = false;
  // The index steps past either sign, but only a minus sets negative.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return 0;
  // Saturate like stream extraction does on overflow instead of wrapping.
  long long value = 0;
  // One more than the largest int, which is the magnitude of the smallest.
  constexpr long long kLimit = 2147483648LL;
  while (i < text.size() && isDigit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    // Capping after each digit keeps the next multiplication within long long however long the
    // text is.
    if (value > kLimit) value = kLimit;
  }
  // A capped value negates to -2147483648, which still fits an int, so only the positive side
  // needs its own limit.
  if (negative) return static_cast<int>(-value);
  return value >= kLimit ? 2147483647 : static_cast<int>(value);
}

std::string Utility::intToString(int value) { return std::to_string(value); }

/*
 * Pins down the conversions between numbers, enum values and text, where the exact characters
 * matter. Number formatting is checked against fixed strings and then in bulk against snprintf,
 * while parsing is checked on prefixes, malformed text and values out of range. The name tables
 * are probed at their ends and just past them, because a value without a name must give a fixed
 * fallback instead of reading outside the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Utility.h"

TEST(Utility, FloatToStringGeneralNotationSixDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Six significant digits are kept. Notation stays fixed down to 0.0001 and turns to an exponent
  // below that or from a million up: 1234567 becomes 1.23457e+06. Negative zero keeps its sign.
  const Case cases[] = {
      {0.1f, "0.1"},          {-1.5f, "-1.5"},        {12.345678f, "12.3457"},
      {100.0f, "100"},        {2.0f / 3.0f, "0.666667"}, {0.0001f, "0.0001"},
      {0.00001234f, "1.234e-05"}, {1e-7f, "1e-07"},   {1234567.0f, "1.23457e+06"},
      {-0.0f, "-0"},          {0.0f, "0"},            {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const Case& c : cases) EXPECT_EQ(Utility::floatToString(c.value), c.text) << c.text;
  EXPECT_EQ(Utility::floatToString(std::nanf("")), "nan");
  // Text already in the string must survive, since a command is built up by appending to one line.
  std::string line = "(he1 ";
  Utility::appendFloat(line, -2.5f);
  EXPECT_EQ(line, "(he1 -2.5");
}

// The formatter writes exactly what printf's "%.<digits>g" writes: across magnitudes, at the
// float digits (6), the gait engine's (10) and a double's full 17, and for the special values.
TEST(Utility, GeneralFormatMatchesPrintf) {
  // Several values sit where rounding changes the notation. At six digits 9.99999949e-5 rounds up
  // to 0.0001 and 999999.5 to 1e+06, so the exponent has to be taken after rounding, not before.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                1e-4,
                                9.99999949e-5,
                                99999.95,
                                999999.5,
                                123456789.0,
                                0.1 + 0.2,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -1.2345678901234567e-308,
                                static_cast<double>(std::numeric_limits<float>::max()),
                                static_cast<double>(std::numeric_limits<float>::denorm_min()),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  // A fixed walk over many magnitudes and mantissas, both signs.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  // The unsigned state wraps modulo 2^64, which makes the sequence the same on every run. With the
  // 22 values above, the 40000 added here give 40022 values for each digit count.
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits divided by 2^53 give a mantissa from 0 up to but excluding 1, with no
    // rounding in the conversion.
    const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
    // The remainder 0 to 79 is shifted to a decimal exponent from -40 to 39.
    const int exponent = static_cast<int>((state >> 3) % 80) - 40;
    const double v = mantissa * std::pow(10.0, exponent);
    // Multiplier and increment are both odd, so the lowest bit flips at each step and the signs
    // alternate, starting with a positive value.
    values.push_back((state & 1) ? -v : v);
    values.push_back(static_cast<double>(static_cast<float>(v)));
  }
  std::size_t longest = 0;
  for (int digits : {6, 10, Utility::kMaxGeneralDigits}) {
    for (double v : values) {
      char expected[64];
      std::snprintf(expected, sizeof(expected), "%.*g", digits, v);
      // The leading x shows that the call appends instead of overwriting; it is taken off again
      // when the length is measured.
      std::string text = "x";
      Utility::appendGeneral(text, v, digits);
      ASSERT_EQ(std::string("x") + expected, text) << digits << " digits";
      // At 17 digits the largest negative double needs 24 characters: sign, 17 digits, point and
      // e+308. This maximum is what kMaxGeneralChars has to equal, so a change to the digit limit
      // must change that constant too.
      longest = std::max(longest, text.size() - 1);
    }
  }
  // The longest text fills the formatter's buffer exactly.
  EXPECT_EQ(Utility::kMaxGeneralChars, longest);
  for (float f : {0.1f, 2.0f / 3.0f, -1234567.0f, 1e-7f, 3.4e38f}) {
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%g", static_cast<double>(f));
    EXPECT_EQ(expected, Utility::floatToString(f));
  }
}

TEST(Utility, StringToNumbersReadLongestPrefix) {
  struct IntCase {
    const char* text;
    int value;
  };
  // Leading blanks and one sign are accepted, and reading stops at the first character that does
  // not fit: "3.9" gives 3. Text without digits gives 0, and values beyond int clamp to its
  // limits.
  const IntCase ints[] = {{"00042", 42}, {"x1", 0},     {"", 0},         {"  -17abc", -17},
                          {"+8", 8},     {"-", 0},      {"3.9", 3},      {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
  for (const IntCase& c : ints) EXPECT_EQ(Utility::stringToInt(c.text), c.value) << c.text;

  struct FloatCase {
    const char* text;
    float value;
  };
  // An exponent counts only when digits follow it, so "1e" reads as 1 while "2.5e-1x" reads as
  // 0.25. A digit is needed on just one side of the point, but "-." has none and gives 0.
  const FloatCase floats[] = {{" -3.5abc", -3.5f}, {"abc", 0.0f},  {".5", 0.5f},  {"1e3", 1000.0f},
                              {"1e", 1.0f},        {"2.5e-1x", 0.25f}, {"-.", 0.0f}, {"", 0.0f},
                              {"7.", 7.0f},
                              // Out of range saturates as stream extraction does, never inf.
                              {"1e999", std::numeric_limits<float>::max()},
                              {"-4e38x", -std::numeric_limits<float>::max()}};
  for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(Utility::stringToFloat(c.text), c.value) << c.text;
  EXPECT_EQ(Utility::intToString(-305), "-305");
  EXPECT_EQ(Utility::intToString(0), "0");
}

TEST(Utility, NameTables) {
  EXPECT_EQ(Utility::jointTypeToString(HE1), "he1");
  EXPECT_EQ(Utility::jointTypeToString(RAE1), "rae1");
  EXPECT_EQ(Utility::jointTypeToString(RLE1), "rle1");
  // Index 21 is the last named joint; 22 and -1 lie just outside on either side and give an empty
  // string.
  EXPECT_EQ(Utility::jointTypeToString(21), "lle6");
  EXPECT_EQ(Utility::jointTypeToString(22), "");
  EXPECT_EQ(Utility::jointTypeToString(-1), "");

  EXPECT_EQ(Utility::actionTypeToString(WAIT), "WAIT");
  EXPECT_EQ(Utility::actionTypeToString(TAB), "TAB");
  EXPECT_EQ(Utility::actionTypeToString(TRANS), "TRANS");
  EXPECT_EQ(Utility::actionTypeToString(NOACTION), "NONE");
  EXPECT_EQ(Utility::actionTypeToString(static_cast<ActionType>(-3)), "NONE");

  EXPECT_EQ(Utility::behaviourTypeToString(MOVETOTARGET), "MOVETOTARGET");
  // Not every behaviour has a text of its own: this one and those in the loop below share "NONE"
  // with the out-of-range value 19.
  EXPECT_EQ(Utility::behaviourTypeToString(WALKTOTARGET), "NONE");
  EXPECT_EQ(Utility::behaviourTypeToString(LOOKDOWNBEHAVIOUR), "LOOKDOWNBEHAVIOUR");
  for (BehaviourType t : {SIDEWALKBEHAVIOUR, BODYSEARCHTARGET, ALIGNTOBALL, DIVESTAYBEHAVIOUR,
                          static_cast<BehaviourType>(19)}) {
    EXPECT_EQ(Utility::behaviourTypeToString(t), "NONE") << t;
  }

  // Motion case names end in a blank, which belongs to the expected text.
  EXPECT_EQ(Utility::motionCaseToString(START_CASE), "START_CASE ");
  EXPECT_EQ(Utility::motionCaseToString(CASE_12), "CASE_12 ");
  EXPECT_EQ(Utility::motionCaseToString(static_cast<CaseMotionInterface>(13)), "");

  // Only 1 to 9 are shown to have a text; the neighbours 0 and 10 give an empty string.
  EXPECT_EQ(Utility::intToPlayerNum(1), "1");
  EXPECT_EQ(Utility::intToPlayerNum(9), "9");
  EXPECT_EQ(Utility::intToPlayerNum(0), "");
  EXPECT_EQ(Utility::intToPlayerNum(10), "");
}

TEST(Utility, PlayModesAndSides) {
  struct Case {
    const char* text;
    int mode;
  };
  // Matching is exact, including case: "PlayOn" is 3 but "playon" falls to 17, the same result as
  // for unknown or empty text.
  const Case cases[] = {{"BeforeKickOff", 0},  {"KickOff_Left", 1},       {"KickOff_Right", 2},
                        {"PlayOn", 3},         {"KickIn_Left", 4},        {"KickIn_Right", 5},
                        {"corner_kick_left", 6}, {"corner_kick_right", 7}, {"goal_kick_left", 8},
                        {"goal_kick_right", 9}, {"offside_left", 10},     {"offside_right", 11},
                        {"GameOver", 12},      {"Goal_Left", 13},         {"Goal_Right", 14},
                        {"free_kick_left", 15}, {"free_kick_right", 16},  {"unknown", 17},
                        {"playon", 17},        {"", 17}};
  for (const Case& c : cases) EXPECT_EQ(Utility::stringToPlayMode(c.text), c.mode) << c.text;

  EXPECT_EQ(Utility::stringToSide("left"), SIDE_LEFT);
  // There is no error result here: whatever is not exactly "left" in this list, even "Left" or
  // nothing, counts as right.
  for (const char* other : {"right", "", "Left"}) EXPECT_EQ(Utility::stringToSide(other), SIDE_RIGHT);
  // This is shared state read directly, so the check holds only while no earlier test in the same
  // process has written it.
  EXPECT_EQ(Utility::serverTime, 0.0f);
}

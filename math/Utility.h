// Name tables and number/text conversions used by the effector text, the parser and the debug
// output; holds the game clock serverTime, written only by the perception parser.
// Static functions only; never instantiated.
#pragma once

#include <cstddef>
#include <string>

#include "Common.h"

class Utility {
 public:
  Utility() = delete;

  // Game time of the last game-state perception, seconds; 0 until the first one.
  static float serverTime;

  static int stringToPlayMode(const std::string& text);
  static std::string jointTypeToString(const JointType& joint);
  static std::string jointTypeToString(int joint);
  // Cheap form for the per-cycle path: a static name, "" out of range.
  static const char* jointName(int joint);
  static Side stringToSide(const std::string& text);
  static std::string behaviourTypeToString(const BehaviourType& type);
  static std::string actionTypeToString(const ActionType& type);
  static std::string motionCaseToString(const CaseMotionInterface& motionCase);
  static std::string intToPlayerNum(int num);
  // Most significant digits appendGeneral writes (a double holds 17).
  static constexpr int kMaxGeneralDigits = 17;
  // Longest text appendGeneral can write: sign, digits, point, 'e', exponent sign and three
  // exponent digits ("-1.2345678901234567e-308").
  static constexpr std::size_t kMaxGeneralChars = 1 + kMaxGeneralDigits + 1 + 1 + 1 + 3;
  // Appends value in the C library's "%.<digits>g" form (digits 1..kMaxGeneralDigits; others are
  // clamped): general notation, trailing zeros dropped, "nan", "inf" and "-0" as printf writes them.
  static void appendGeneral(std::string& out, double value, int digits);
  // General notation, 6 significant digits ("%g").
  static std::string floatToString(float value);
  // Appends floatToString(value) to out without building a temporary.
  static void appendFloat(std::string& out, float value);
  static float stringToFloat(const std::string& text);
  static int stringToInt(const std::string& text);
  static std::string intToString(int value);
};

// Name tables and number/text conversions used by the effector text, the parser and the debug
// output; holds the game clock serverTime, written only by the perception parser.
// Static functions only; never instantiated.
#pragma once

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
  // General notation, 6 significant digits ("%g").
  static std::string floatToString(float value);
  // Appends floatToString(value) to out without building a temporary.
  static void appendFloat(std::string& out, float value);
  static float stringToFloat(const std::string& text);
  static int stringToInt(const std::string& text);
  static std::string intToString(int value);
};

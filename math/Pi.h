// The values of pi the agent uses, one name each, so that every line shows which one it takes.
// Read by the angle helpers, the vector library, Math's conversions, localisation, the sensing
// step, the world model and the motions. Each conversion keeps the value it was tuned with:
// swapping one for another moves bearings and joint speeds in the last bits.
#pragma once

// Pi rounded to double: the exact conversions (Rad2Deg/Deg2Rad, placing seen objects,
// localisation, the head angles, the motions' radian-to-degree speeds).
constexpr double kPiDouble = 3.141592653589793;
// Pi rounded to float, 3.14159274: Salt::gPI of the vector library.
constexpr float kPiFloat = 3.14159265358979323846f;
// Pi cut after four decimals, in float (3.1414999961853027): Math's DegToRad and RadToDeg.
constexpr float kPiFourDecimals = 3.1415f;

// Angle helpers in degrees (free functions on floats) and the planar geometry kit built on them.
// Pure functions and plain values, no state; used throughout the agent. Deg2Rad/Rad2Deg use the
// exact pi and are a pair of their own beside Salt::gDegToRad and DegToRad (pi = 3.1415).
// max/min/sign take floats: with std:: in scope a float call picks these (non-templates win),
// an int or double call picks the standard template.
#pragma once

// Sign of x: 1 when x > 0, otherwise -1 (0 gives -1).
int sign(float x);
// a when a > b, otherwise b.
float max(float a, float b);
// a when b > a, otherwise b.
float min(float a, float b);

float Rad2Deg(float rad);
float Deg2Rad(float deg);
float cosDeg(float deg);
float sinDeg(float deg);
float tanDeg(float deg);
float atanDeg(float x);
// Degrees; 0 when both arguments are within 0.0001 of 0.
float atan2Deg(float y, float x);
// Arguments outside [-1, 1] are clamped: acosDeg gives 0 or 180, asinDeg 90 or -90.
float acosDeg(float x);
float asinDeg(float x);
// Negative arguments are raised by 360 once; bounds are excluded unless the interval wraps.
bool isAngInInterval(float ang, float angMin, float angMax);
// Direction of the mean of the two unit vectors, in [-180, 180].
float getBisectorTwoAngles(float angMin, float angMax);

// How an angle wrapped by whole turns ends: [-180, 180] or (-180, 180].
enum class AngleRange { Closed, HalfOpen };
// Wraps ang (degrees) by whole turns into range. Ordinary angles wrap by adding or subtracting
// 360 step by step; huge ones are reduced first so that the loop always ends. A non-finite angle
// has no direction: the result is NaN.
float wrapAngleDeg(float ang, AngleRange range);

// Free conversions between degrees and radians (pi taken as 3.1415), polar and Cartesian
// coordinates, and rotation about a line. Pure functions, called by the parser, world model,
// localisation and motions. DegToRad/RadToDeg are not interchangeable with Salt::gDegToRad
// (exact pi) or Deg2Rad (angle helpers): each call site keeps the pair it was written for.
#pragma once

#include "Polar.h"
#include "Vector3f.h"

float DegToRad(float deg);
float RadToDeg(float rad);

// phi is the elevation above the horizontal plane, theta the bearing; degrees, result in metres.
Salt::Vector3f PtoC(const Polar& p);
// v holds (distance, theta, phi).
Salt::Vector3f PtoC(const Salt::Vector3f& v);
// theta measured from the vertical axis, phi the azimuth.
Salt::Vector3f PtoCRealWorld(const Polar& p);
// phi of the result is measured from the vertical axis, not the elevation: not the inverse of
// PtoC. Callers use distance and theta.
Polar CtoP(Salt::Vector3f v);
// p rotated by angle degrees about the line through a with direction u (u need not be unit).
Salt::Vector3f rotateAroundLine(Salt::Vector3f p, Salt::Vector3f u, float angle, Salt::Vector3f a);

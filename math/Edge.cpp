/*
 * Keeps two end points exactly as given, in order, without rejecting a zero-length pair.
 */
#include "Edge.h"

#include "Common.h"

Edge::Edge() : pointA(0.0f, Half_Y_Area, 0.0f), pointB(0.0f, -Half_Y_Area, 0.0f) {}

Edge::Edge(Salt::Vector3f a, Salt::Vector3f b) : pointA(a), pointB(b) {}

Edge::~Edge() = default;

void Edge::setEdge(Salt::Vector3f a, Salt::Vector3f b) {
  pointA = a;
  pointB = b;
}

// A segment between two field points (metres), used by the team-play layer. The default edge is
// the half-way line from (0, 7, 0) to (0, -7, 0). Plain value with a virtual destructor.
#pragma once

#include "Vector3f.h"

class Edge {
 public:
  Edge();
  Edge(Salt::Vector3f a, Salt::Vector3f b);
  Edge(const Edge&) = default;
  Edge& operator=(const Edge&) = default;
  virtual ~Edge();

  void setEdge(Salt::Vector3f a, Salt::Vector3f b);

  Salt::Vector3f pointA;
  Salt::Vector3f pointB;
};

// The goalie's dive to one side: 1 s of driving 20 body joints into the dive, then the end
// call marks the robot fallen (AgentModel::setFalls) and the body action finished.
// Reads the world model's clock and joint angles; writes joint speed commands and the self
// model's body-action flags and falls. Latches on the self model's body-action-started flag;
// the dispatcher calls act() once a cycle while the dive behaviour hands it in.
#pragma once

#include <string>

#include "Action.h"

class Dive : public Action {
 public:
  Dive(WorldModel* worldModel, AgentModel* agentModel);
  ~Dive() override;

  // Empty, with no effect, unless the side is SIDE_LEFT or SIDE_RIGHT.
  std::string act() override;

  void setSide(Side s) { diveSide = s; }
  Side getSide() const { return diveSide; }

 protected:
  // Clock, the angles of the side's joint order and the start latch. The side's order, or
  // nullptr (and nothing done) unless the side is SIDE_LEFT or SIDE_RIGHT.
  const JointType* beginDive();
  // Outside [0, lengthSeconds) of the run: marks the fall, finishes the body action and
  // returns true; the call then sends nothing.
  bool endDiveOutside(double lengthSeconds);

  Side diveSide = SIDE_NONE;
};

// Head sweep (type TRACK): head yaw and pitch speeds follow sines of period 2pi/10 s, a quarter
// period apart, whatever is seen. Keeps a target looked up as Track does (not used for the
// commands) and sets the self model's head-action started flag. Owned by head behaviours.
#pragma once

#include <string>
#include <utility>

#include "Action.h"
#include "Polar.h"

class SearchBallGoal : public Action {
 public:
  SearchBallGoal(WorldModel* worldModel, AgentModel* agentModel);
  SearchBallGoal(WorldModel* worldModel, AgentModel* agentModel, std::string object);

  std::string act() override;

  void setTarget(Polar p) { target = p; }
  void setObject(std::string name) { object = std::move(name); }
  std::string getObject() const { return object; }

 private:
  Polar target{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  std::string object;
};

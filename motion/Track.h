// Head tracking (TRACK): turns the head toward a target at half the bearing and elevation
// error per command (the seen polar is camera-relative). Looks the target up each cycle for
// the ball ("B") or a goal post (a name starting with 'G'); any other name keeps the last
// target set with setTarget. Sets the self model's head-action started flag. The dispatcher
// owns one on the ball; head behaviours own others.
#pragma once

#include <string>
#include <utility>

#include "Action.h"
#include "Polar.h"

class Track : public Action {
 public:
  Track(WorldModel* worldModel, AgentModel* agentModel);
  Track(WorldModel* worldModel, AgentModel* agentModel, std::string object);

  std::string act() override;

  void setTarget(Polar p) { target = p; }
  void setObject(std::string name) { object = std::move(name); }
  std::string getObject() const { return object; }

  // The polar of the ball or goal post named by object in the current frame; target itself
  // for any other name.
  static Polar lookUp(WorldModel* worldModel, const std::string& object, const Polar& target);

 private:
  Polar target{UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE};
  std::string object;
};

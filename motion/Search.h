// Head search (SEARCH): centres the head yaw, then sweeps it up to the 70-85 degree window and
// back below -80 degrees, over and over, while the pitch follows a target moving between -45
// and 0 degrees. Reads the head joint angles and the clock; sends he1/he2 speeds. The head
// search behaviour reads isSingleScanFinished(); the dispatcher owns one on the ball.
#pragma once

#include <string>
#include <utility>

#include "Action.h"

class Search : public Action {
 public:
  Search(WorldModel* worldModel, AgentModel* agentModel);
  Search(WorldModel* worldModel, AgentModel* agentModel, std::string object);

  std::string act() override;

  void setObject(std::string name) { object = std::move(name); }
  std::string getObject() const { return object; }
  void setSingleScanFinished(bool value) { singleScanFinished = value; }
  bool isSingleScanFinished() const { return singleScanFinished; }
  // true: the next sweep (once centred) goes toward decreasing yaw.
  void setHalfFinished(bool value) { half = value; }

 private:
  std::string object;  // what the owner searches for; the scan does not depend on it
  bool half = false;
  bool singleScanFinished = false;
  bool centred = false;
};

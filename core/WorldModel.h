// World state: frame history, identity, clocks. Written by the parser and the sensing step,
// read by every later layer.
#pragma once

#include <string>

#include "RobovizInterface.h"
#include "Vector3f.h"

class WorldModel {
 public:
  WorldModel();
  ~WorldModel();
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;

  void setMyNum(int num) { myNum = num; }
  int getMyNum() const { return myNum; }
  void setOurTeamName(const std::string& name) { ourTeamName = name; }
  const std::string& getOurTeamName() const { return ourTeamName; }
  RobovizInterface* getRi() { return &ri; }
  // Field frame, metres.
  Salt::Vector3f getMyPosition() const { return myPosition; }

 private:
  int myNum = 6;
  std::string ourTeamName = "Torvane";
  RobovizInterface ri;
  Salt::Vector3f myPosition;
};

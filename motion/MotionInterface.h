// Motion dispatcher: runs the body and head actions every cycle and collects the effector line.
#pragma once

#include <string>

class WorldModel;
class AgentModel;
class Action;

class MotionInterface {
 public:
  MotionInterface(WorldModel* worldModel, AgentModel* agentModel);
  ~MotionInterface();
  MotionInterface(const MotionInterface&) = delete;
  MotionInterface& operator=(const MotionInterface&) = delete;

  void setBodyAction(Action* action) { bodyAction = action; }
  void setHeadAction(Action* action) { headAction = action; }
  void doAction();
  // The cycle's effector line; clears it.
  std::string getActionString();

 private:
  WorldModel* worldModel;
  AgentModel* agentModel;
  Action* bodyAction = nullptr;
  Action* headAction = nullptr;
  std::string actionString;
};

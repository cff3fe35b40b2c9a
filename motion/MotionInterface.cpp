#include "MotionInterface.h"

#include <utility>

MotionInterface::MotionInterface(WorldModel* worldModel, AgentModel* agentModel)
    : worldModel(worldModel), agentModel(agentModel) {}

MotionInterface::~MotionInterface() = default;

void MotionInterface::doAction() {}

std::string MotionInterface::getActionString() {
  std::string line;
  std::swap(line, actionString);
  return line;
}

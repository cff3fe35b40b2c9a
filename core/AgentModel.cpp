#include "AgentModel.h"

AgentModel::AgentModel(WorldModel* worldModel, int myNum) : worldModel(worldModel), myNum(myNum) {}

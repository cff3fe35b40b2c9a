#include "ModelSensorInterface.h"

ModelSensorInterface::ModelSensorInterface(WorldModel* worldModel, AgentModel* agentModel,
                                           TeamStrategy* teamStrategy,
                                           MotionInterface* motionInterface)
    : worldModel(worldModel),
      agentModel(agentModel),
      teamStrategy(teamStrategy),
      motionInterface(motionInterface) {}

void ModelSensorInterface::sense() {}

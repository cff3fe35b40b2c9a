// Sensing step, once per cycle after parsing: play mode, beaming, fall check, localisation.
#pragma once

class WorldModel;
class AgentModel;
class TeamStrategy;
class MotionInterface;

class ModelSensorInterface {
 public:
  ModelSensorInterface(WorldModel* worldModel, AgentModel* agentModel, TeamStrategy* teamStrategy,
                       MotionInterface* motionInterface);
  ModelSensorInterface(const ModelSensorInterface&) = delete;
  ModelSensorInterface& operator=(const ModelSensorInterface&) = delete;

  void sense();

 private:
  WorldModel* worldModel;
  AgentModel* agentModel;
  TeamStrategy* teamStrategy;
  MotionInterface* motionInterface;
};

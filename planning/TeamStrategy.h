// Team formation: the start-up role and the kick-off beam poses.
// Reads the uniform numbers of the world model (server's) and the self model (command line);
// built once by the entry, asked by the sensing step every stopped cycle.
#pragma once

#include "Vector3f.h"

class WorldModel;
class AgentModel;

class TeamStrategy {
 public:
  // Sets the self model's role from the world model's (command-line) uniform number.
  TeamStrategy(WorldModel* worldModel, AgentModel* agentModel);
  ~TeamStrategy();
  TeamStrategy(const TeamStrategy&) = delete;
  TeamStrategy& operator=(const TeamStrategy&) = delete;

  // Kick-off pose by the command-line number: x, y in metres (own team's frame), z the beam
  // rotation in degrees.
  Salt::Vector3f getBeamPositionIN() const;
  // The same table by the command-line number, except that the server's numbers 6 and 9 take
  // their own rotated poses.
  Salt::Vector3f getBeamPositionOUT() const;

 private:
  AgentModel* agentModel;  // command-line number picks the pose; receives the start-up role
  WorldModel* worldModel;  // its number picks the start-up role and the OUT poses of 6 and 9
};

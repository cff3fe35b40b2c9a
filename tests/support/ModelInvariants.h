// What must hold of the world and self models after every cycle: positions and velocities
// finite, confidence 0..100, the ball finite or the -1000 sentinel, every joint reading finite
// or -1000. Reads both models through their getters only; the replays call it after each cycle.
#pragma once

#include <string>

class AgentModel;
class WorldModel;

namespace testsupport {

// Empty when every invariant holds; otherwise one line per broken invariant.
std::string modelInvariantViolations(WorldModel& worldModel, const AgentModel& agentModel);

}  // namespace testsupport

// The entry's ten long-lived objects, its cycle and its per-cycle role picture. The entry
// (main) owns one set; the whole-cycle benchmark drives the same cycle without a server.
#pragma once

#include <functional>
#include <string>

class AgentCommunication;
class AgentModel;
class BehaviourInterface;
class ModelSensorInterface;
class MotionInterface;
class Parser;
class Planner;
class RobovizInterface;
class ServerCommunication;
class TeamStrategy;
class WorldModel;

struct AgentObjects {
  WorldModel* worldModel = nullptr;
  ServerCommunication* server = nullptr;
  AgentCommunication* messenger = nullptr;
  Parser* parser = nullptr;
  AgentModel* agentModel = nullptr;
  MotionInterface* motion = nullptr;
  BehaviourInterface* behaviours = nullptr;
  TeamStrategy* formation = nullptr;
  ModelSensorInterface* sensing = nullptr;
  Planner* roleAssigner = nullptr;
};

// Creates the nine objects that follow the world model (which must exist and hold the
// command-line number), each once, in their binding order.
void createAgentObjects(AgentObjects& agent);
// Deletes all ten objects in teardown order.
void deleteAgentObjects(AgentObjects& agent);
// Per-step time of runCycle, nanoseconds, summed over the cycles it was handed to (the benchmark's
// per-step shares).
struct CycleStepTimes {
  enum Step { kParse, kSense, kPlan, kBehave, kDraw, kAct, kText, kStepCount };
  static constexpr const char* kNames[kStepCount] = {"parse", "sense", "plan", "behave",
                                                     "draw",  "act",   "text"};
  long long nanoseconds[kStepCount] = {};
};

// Runs one cycle on a server message, from parsing to the outgoing text (effector line and say
// text) left in outgoing.
void runCycle(AgentObjects& agent, const std::string& message, std::string& outgoing);
// The same, adding each step's time to times.
void runCycle(AgentObjects& agent, const std::string& message, std::string& outgoing,
              CycleStepTimes* times);
// After sending: a heard team message counts for one cycle and a say text is sent once.
void endCycle(AgentObjects& agent);

void drawRoles(RobovizInterface* ri, WorldModel* worldModel, AgentModel* agentModel);

// The whole agent: options, objects, handshake and the cycle loop; main's exit status. A test
// tool may hand in replacePlanner: called once the objects exist, a planner it returns takes the
// role assigner's place in the cycle (and is deleted with the objects).
using PlannerReplacement = std::function<Planner*(AgentObjects& agent)>;
int runAgent(int argc, char** argv, const PlannerReplacement& replacePlanner);

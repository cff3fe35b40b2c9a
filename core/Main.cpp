// Entry of the agent: reads the command line, builds the ten long-lived objects in their
// binding order, performs the handshake and runs one cycle per server message until the link
// is lost; then deletes the objects in teardown order.
#include <netdb.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "Main.h"
#include "ModelSensorInterface.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "RobovizInterface.h"
#include "RoleAssigner.h"
#include "ServerCommunication.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr std::uint16_t kDefaultPort = 3100;
constexpr int kDefaultNum = 6;
constexpr const char* kDefaultTeamName = "Torvane";
constexpr const char* kSceneMessage = "(scene rsg/agent/nao/nao.rsg)";

constexpr const char* kProgramName = kVariant ? "soccer_agent_variant" : "soccer_agent";

constexpr int kExitBadArgument = -1;
constexpr int kExitNoServer = 1;

// The server reads the team name as one bare word of at most this many characters; anything
// else (a blank, a parenthesis) would change the init message's meaning.
constexpr std::size_t kMaxTeamNameLength = 31;
// Uniform numbers the server takes (0 lets it choose); any other number stops it.
constexpr long kLowestNum = 0;
constexpr long kHighestNum = 11;
constexpr long kLowestPort = 1;
constexpr long kHighestPort = 65535;
// Wall time from the connect to the server's first message, seconds: a server that never
// answers must not hold the process for ever.
constexpr int kFirstMessageWait = 10;

void printUsage() {
  std::cerr << "usage: " << kProgramName << " [--num N (" << kDefaultNum << ")] [--name TEAM ("
            << kDefaultTeamName << ")] [--ip HOST (" << kDefaultHost << ")] [--port PORT ("
            << kDefaultPort << ")], N " << kLowestNum << " to " << kHighestNum << ", PORT "
            << kLowestPort << " to " << kHighestPort << "\n";
}

// A whole number of decimal digits only, within lowest..highest; false otherwise. Options read
// this way, so "5x" is refused rather than read as 5.
bool readWholeNumber(const char* text, long lowest, long highest, long& value) {
  long read = 0;
  if (*text == '\0') return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    read = read * 10 + (*c - '0');
    if (read > highest) return false;
  }
  if (read < lowest) return false;
  value = read;
  return true;
}

// Letters, digits, '_' and '-' only, 1 to kMaxTeamNameLength characters.
bool isValidTeamName(const std::string& name) {
  if (name.empty() || name.size() > kMaxTeamNameLength) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Reads "--num", "--name", "--port" and "--ip", each with one value, left to right; false on
// anything else, including "--help", an option without its value, and a number or port that
// readWholeNumber refuses.
bool readOptions(int argc, char** argv, WorldModel* worldModel, std::string& host,
                 std::uint16_t& port) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const char* option = argv[i];
    const char* value = argv[i + 1];
    long number = 0;
    if (std::strcmp(option, "--num") == 0) {
      if (!readWholeNumber(value, kLowestNum, kHighestNum, number)) return false;
      worldModel->setMyNum(static_cast<int>(number));
    } else if (std::strcmp(option, "--name") == 0) {
      worldModel->setOurTeamName(value);
    } else if (std::strcmp(option, "--port") == 0) {
      if (!readWholeNumber(value, kLowestPort, kHighestPort, number)) return false;
      port = static_cast<std::uint16_t>(number);
    } else if (std::strcmp(option, "--ip") == 0) {
      host = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// The cycle's picture of this player's role cost: a bar along the upper touch line at height
// n - 1 (n the uniform number) as long as cost / 5 metres, and a vertical bar above the player.
// The variant writes the player's x and y above it instead, red for the attacker.
void drawRoles(RobovizInterface* ri, WorldModel* worldModel, AgentModel* agentModel) {
  const int n = worldModel->getMyNum();
  const float cost = agentModel->getMyRoleCost();
  const std::string set = "rol2" + Utility::intToString(n);
  if (kVariant) {
    Salt::Vector3f at = worldModel->getMyPosition();
    at.setZ(0.75f);
    // Kept only for its storage, so that the text costs no allocation per cycle; cleared on
    // every call.
    static std::string text;
    text.clear();
    Utility::appendFloat(text, at.x());
    text += ' ';
    Utility::appendFloat(text, at.y());
    text += ' ';
    const float red = agentModel->getRole() == ATTACKER ? 255.0f : 1.0f;
    ri->drawAnnotation(text, at, red, 1, 1, set);
    ri->swapBuffers(set);
    return;
  }
  const float height = static_cast<float>(n - 1);
  Salt::Vector3f a(-Half_X_Area, Half_Y_Area, height);
  const Salt::Vector3f b(cost / 5.0f - Half_X_Area, Half_Y_Area, height);
  const bool attacker = agentModel->getRole() == ATTACKER;
  if (cost < 0.0f) {
    ri->drawLine(a, b, 6, 50, 0, 0, set);
  } else if (attacker) {
    ri->drawAnnotation(Utility::intToString(n), a, 250, 0, 250, set);
    a.setX(-10.0f);
    ri->drawLine(a, b, 6, 250, 0, 250, set);
  } else {
    const float r = 255.0f - 20.0f * static_cast<float>(n);
    ri->drawAnnotation(Utility::intToString(n), a, r, 50, 10, set);
    a.setX(-10.0f);
    ri->drawLine(a, b, 6, r, 50, 10, set);
  }
  Salt::Vector3f c = worldModel->getMyPosition();
  c.setZ(0.75f);
  Salt::Vector3f d = c;
  d.setZ(cost / 5.0f + 0.75f);
  if (attacker) {
    ri->drawLine(c, d, 6, 255, 1, 1, set);
  } else {
    ri->drawLine(c, d, 6, 1, 1, 1, set);
  }
  ri->swapBuffers(set);
}

void createAgentObjects(AgentObjects& agent) {
  WorldModel* worldModel = agent.worldModel;
  // Binding order: later constructors overwrite the role the earlier ones set.
  agent.server = new ServerCommunication();
  agent.messenger = new AgentCommunication();
  agent.parser = new Parser(worldModel, agent.messenger);
  agent.agentModel = new AgentModel(worldModel, worldModel->getMyNum());
  agent.motion = new MotionInterface(worldModel, agent.agentModel);
  agent.behaviours = new BehaviourInterface(agent.motion);
  agent.formation = new TeamStrategy(worldModel, agent.agentModel);
  agent.sensing =
      new ModelSensorInterface(worldModel, agent.agentModel, agent.formation, agent.motion);
  agent.roleAssigner = new RoleAssigner(worldModel, agent.behaviours, agent.agentModel,
                                        agent.formation, agent.messenger);
}

void deleteAgentObjects(AgentObjects& agent) {
  delete agent.roleAssigner;
  delete agent.formation;
  delete agent.sensing;
  delete agent.behaviours;
  delete agent.motion;
  delete agent.messenger;
  delete agent.agentModel;
  delete agent.parser;
  delete agent.server;
  delete agent.worldModel;
  agent = AgentObjects();
}

namespace {

// Adds the time since the previous lap to the step's sum; does nothing without a sum to fill, so
// the entry's cycle reads no clock.
class StepClock {
 public:
  explicit StepClock(CycleStepTimes* times) : times(times) {
    if (times != nullptr) last = std::chrono::steady_clock::now();
  }
  void lap(CycleStepTimes::Step step) {
    if (times == nullptr) return;
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    times->nanoseconds[step] +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
    last = now;
  }

 private:
  CycleStepTimes* times;
  std::chrono::steady_clock::time_point last;
};

}  // namespace

void runCycle(AgentObjects& agent, const std::string& message, std::string& outgoing) {
  runCycle(agent, message, outgoing, nullptr);
}

void runCycle(AgentObjects& agent, const std::string& message, std::string& outgoing,
              CycleStepTimes* times) {
  StepClock clock(times);
  // The order matters: each step reads what the previous ones wrote into the world and self
  // models.
  agent.parser->parse(message);
  clock.lap(CycleStepTimes::kParse);
  agent.sensing->sense();
  clock.lap(CycleStepTimes::kSense);
  agent.roleAssigner->plan();
  clock.lap(CycleStepTimes::kPlan);
  agent.behaviours->doBehaviour();
  clock.lap(CycleStepTimes::kBehave);
  drawRoles(agent.worldModel->getRi(), agent.worldModel, agent.agentModel);
  clock.lap(CycleStepTimes::kDraw);
  agent.motion->doAction();
  clock.lap(CycleStepTimes::kAct);
  // Copied into outgoing's kept storage: no allocation in a steady cycle.
  agent.motion->takeActionString(outgoing);
  outgoing += agent.messenger->getSayString();
  clock.lap(CycleStepTimes::kText);
}

void endCycle(AgentObjects& agent) {
  agent.messenger->setHeard(false);
  agent.messenger->setSayString("");
}

int runAgent(int argc, char** argv, const PlannerReplacement& replacePlanner) {
  AgentObjects agent;
  agent.worldModel = new WorldModel();
  std::string host = kDefaultHost;
  std::uint16_t port = kDefaultPort;
  agent.worldModel->setMyNum(kDefaultNum);
  agent.worldModel->setOurTeamName(kDefaultTeamName);

  if (!readOptions(argc, argv, agent.worldModel, host, port)) {
    printUsage();
    delete agent.worldModel;
    return kExitBadArgument;
  }
  if (!isValidTeamName(agent.worldModel->getOurTeamName())) {
    std::cerr << kProgramName << ": team name must be 1 to " << kMaxTeamNameLength
              << " letters, digits, '_' or '-'\n";
    delete agent.worldModel;
    return kExitBadArgument;
  }
  createAgentObjects(agent);
  if (replacePlanner) {
    if (Planner* planner = replacePlanner(agent)) {
      delete agent.roleAssigner;
      agent.roleAssigner = planner;
    }
  }
  ServerCommunication* server = agent.server;

  // Connect and first message share one deadline; play itself waits for the server as long as
  // it takes.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kFirstMessageWait);
  std::string message;
  bool connected = false;
  try {
    const rcss::net::Addr address(port, host);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    connected = server->Connect(address, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    // A send on a connect still under way would wait for it past the deadline.
    if (!connected) throw SocketException("no connection");
    server->Send(kSceneMessage);
    server->setReceiveDeadline(deadline);
    server->Receive(message);
    server->clearReceiveDeadline();
    server->Send("(init (unum " + Utility::intToString(agent.worldModel->getMyNum()) +
                 ")(teamname " + agent.worldModel->getOurTeamName() + "))");
  } catch (const rcss::net::HostNotFound& e) {
    if (e.err() == EAI_FAMILY) {
      std::cerr << kProgramName << ": IPv6 addresses are not supported: '" << host << "'\n";
    } else {
      std::cerr << kProgramName << ": cannot resolve server host '" << host << "'\n";
    }
    deleteAgentObjects(agent);
    return kExitNoServer;
  } catch (const SocketException&) {
    if (server->receiveTimedOut() || server->getSocket().connectTimedOut()) {
      std::cerr << kProgramName << ": no message from a server at " << host << ":" << port
                << " within " << kFirstMessageWait << " s\n";
    } else if (connected) {
      std::cerr << kProgramName << ": server at " << host << ":" << port
                << " closed the connection before its first message\n";
    } else {
      std::cerr << kProgramName << ": no server at " << host << ":" << port << "\n";
    }
    deleteAgentObjects(agent);
    return kExitNoServer;
  }

  // One cycle per server message; the server paces the agent.
  std::string outgoing;
  try {
    while (server->getSocket().isConnected()) {
      server->Receive(message);
      runCycle(agent, message, outgoing);
      server->Send(outgoing);
      endCycle(agent);
    }
  } catch (const SocketException&) {
    // The server went away: tear down normally.
  }
  deleteAgentObjects(agent);
  return 0;
}

int main(int argc, char** argv) { return runAgent(argc, argv, nullptr); }

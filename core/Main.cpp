// Entry of the agent: reads the command line, builds the ten long-lived objects in their
// binding order, performs the handshake and runs one cycle per server message until the link
// is lost; then deletes the objects in teardown order.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "ModelSensorInterface.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "RobovizInterface.h"
#include "RoleAssigner.h"
#include "ServerCommunication.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr std::uint16_t kDefaultPort = 3100;
constexpr int kDefaultNum = 6;
constexpr const char* kDefaultTeamName = "Torvane";
constexpr const char* kSceneMessage = "(scene rsg/agent/nao/nao.rsg)";

constexpr int kExitBadArgument = -1;
constexpr int kExitNoServer = 1;

// Reads "--num", "--name", "--port" and "--ip", each with one value, left to right; false on
// anything else, including an option without its value.
bool readOptions(int argc, char** argv, WorldModel* worldModel, std::string& host,
                 std::uint16_t& port) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const char* option = argv[i];
    const char* value = argv[i + 1];
    if (std::strcmp(option, "--num") == 0) {
      worldModel->setMyNum(Utility::stringToInt(value));
    } else if (std::strcmp(option, "--name") == 0) {
      worldModel->setOurTeamName(value);
    } else if (std::strcmp(option, "--port") == 0) {
      port = static_cast<std::uint16_t>(Utility::stringToInt(value));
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
void drawRoles(RobovizInterface* ri, WorldModel* worldModel, AgentModel* agentModel) {
  const int n = worldModel->getMyNum();
  const float cost = agentModel->getMyRoleCost();
  const std::string set = "rol2" + Utility::intToString(n);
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

int main(int argc, char** argv) {
  WorldModel* worldModel = new WorldModel();
  std::string host = kDefaultHost;
  std::uint16_t port = kDefaultPort;
  worldModel->setMyNum(kDefaultNum);
  worldModel->setOurTeamName(kDefaultTeamName);

  if (!readOptions(argc, argv, worldModel, host, port)) {
    delete worldModel;
    return kExitBadArgument;
  }

  // Binding order: later constructors overwrite the role the earlier ones set.
  ServerCommunication* server = new ServerCommunication();
  AgentCommunication* messenger = new AgentCommunication();
  Parser* parser = new Parser(worldModel, messenger);
  AgentModel* agentModel = new AgentModel(worldModel, worldModel->getMyNum());
  MotionInterface* motion = new MotionInterface(worldModel, agentModel);
  BehaviourInterface* behaviours = new BehaviourInterface(motion);
  TeamStrategy* formation = new TeamStrategy(worldModel, agentModel);
  ModelSensorInterface* sensing = new ModelSensorInterface(worldModel, agentModel, formation, motion);
  Planner* roleAssigner = new RoleAssigner(worldModel, behaviours, agentModel, formation, messenger);

  auto teardown = [&]() {
    delete roleAssigner;
    delete formation;
    delete sensing;
    delete behaviours;
    delete motion;
    delete messenger;
    delete agentModel;
    delete parser;
    delete server;
    delete worldModel;
  };

  std::string message;
  try {
    server->Connect(rcss::net::Addr(port, host));
    server->Send(kSceneMessage);
    server->Receive(message);
    server->Send("(init (unum " + Utility::intToString(worldModel->getMyNum()) + ")(teamname " +
                 worldModel->getOurTeamName() + "))");
  } catch (const rcss::net::HostNotFound& e) {
    std::cerr << "soccer_agent: cannot resolve server host '" << host << "'\n";
    teardown();
    return kExitNoServer;
  } catch (const SocketException& e) {
    std::cerr << "soccer_agent: no server at " << host << ":" << port << "\n";
    teardown();
    return kExitNoServer;
  }
  RobovizInterface* ri = worldModel->getRi();

  // One cycle per server message; the steps run in this order because each reads what the
  // previous one wrote into the world and self models.
  std::string outgoing;
  try {
    while (server->getSocket().isConnected()) {
      server->Receive(message);
      parser->parse(message);
      sensing->sense();
      roleAssigner->plan();
      behaviours->doBehaviour();
      drawRoles(ri, worldModel, agentModel);
      motion->doAction();
      outgoing = motion->getActionString();
      outgoing += messenger->getSayString();
      server->Send(outgoing);
      messenger->setHeard(false);
      messenger->setSayString("");
    }
  } catch (const SocketException&) {
    // The server went away: tear down normally.
  }
  teardown();
  return 0;
}

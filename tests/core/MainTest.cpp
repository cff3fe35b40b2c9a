// The agent binary against the fake server: handshake, one answer per message, exit statuses.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer.h"

using testsupport::AgentProcess;
using testsupport::FakeServer;

namespace {

constexpr int kExitBadArgument = 255;
constexpr int kExitNoServer = 1;
const char* const kScene = "(scene rsg/agent/nao/nao.rsg)";

std::vector<std::string> argsFor(const FakeServer& server, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--ip", "127.0.0.1", "--port", std::to_string(server.port())};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Connects, checks the scene message, answers it and returns the init message.
std::string handshake(FakeServer& server) {
  EXPECT_TRUE(server.accept());
  std::string text;
  EXPECT_TRUE(server.receive(text));
  EXPECT_EQ(text, kScene);
  EXPECT_TRUE(server.send("(time (now 0.00))(GS (t 0.00) (pm BeforeKickOff))"));
  EXPECT_TRUE(server.receive(text));
  return text;
}

std::string lengthField(std::uint32_t n) {
  const std::uint32_t be = htonl(n);
  return std::string(reinterpret_cast<const char*>(&be), 4);
}

}  // namespace

TEST(Agent, HandshakeUsesCommandLineIdentity) {
  struct Case {
    std::vector<std::string> extra;
    std::string init;
  };
  const Case cases[] = {
      {{}, "(init (unum 6)(teamname Torvane))"},
      {{"--num", "3", "--name", "Blue", "--num", "5"}, "(init (unum 5)(teamname Blue))"},
      {{"--name", "--num"}, "(init (unum 6)(teamname --num))"},
      {{"--num", "x7"}, "(init (unum 0)(teamname Torvane))"},
  };
  for (const Case& c : cases) {
    FakeServer server;
    AgentProcess agent(argsFor(server, c.extra));
    EXPECT_EQ(handshake(server), c.init);
    server.closeConnection();
    EXPECT_EQ(agent.wait(), 0);
  }
}

TEST(Agent, HandshakeBytesOnTheWire) {
  FakeServer server;
  AgentProcess agent(argsFor(server, {"--num", "2"}));
  handshake(server);
  const std::string init = "(init (unum 2)(teamname Torvane))";
  EXPECT_EQ(server.received(), testsupport::frame(kScene) + testsupport::frame(init));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

TEST(Agent, AnswersEveryMessageOnceUntilTheServerCloses) {
  FakeServer server;
  AgentProcess agent(argsFor(server));
  handshake(server);
  const std::vector<std::string> messages = {
      "(time (now 0.02))(GS (t 0.00) (pm BeforeKickOff))", "", "garbage (((", std::string(30001, 'x'),
      "(time (now 0.06))"};
  for (const std::string& m : messages) {
    ASSERT_TRUE(server.send(m));
    std::string answer;
    ASSERT_TRUE(server.receive(answer)) << "no answer to a message of " << m.size() << " bytes";
  }
  std::string extra;
  EXPECT_FALSE(server.receive(extra, 200)) << "an answer nobody asked for";
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

TEST(Agent, ReplaysRecordedSessionsOneAnswerPerMessage) {
  for (const char* file : {"server-session-left.txt", "server-session-right.txt"}) {
    const std::vector<std::string> lines = testsupport::readFixtureLines(file);
    ASSERT_GT(lines.size(), 100u) << file;
    FakeServer server;
    AgentProcess agent(argsFor(server));
    ASSERT_TRUE(server.accept());
    std::string answer;
    ASSERT_TRUE(server.receive(answer));
    ASSERT_TRUE(server.send(lines[0]));
    ASSERT_TRUE(server.receive(answer));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      ASSERT_TRUE(server.send(lines[i]));
      ASSERT_TRUE(server.receive(answer)) << file << " line " << i + 1;
    }
    server.closeConnection();
    EXPECT_EQ(agent.wait(), 0) << file;
  }
}

TEST(Agent, HostileLengthFieldAfterInitEndsCleanly) {
  FakeServer server;
  AgentProcess agent(argsFor(server));
  handshake(server);
  ASSERT_TRUE(server.sendRaw(lengthField(0xFFFFFFFFu) + std::string(5000, 'x')));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

TEST(Agent, HostileLengthFieldAsFirstMessageIsALostLink) {
  FakeServer server;
  AgentProcess agent(argsFor(server));
  ASSERT_TRUE(server.accept());
  std::string scene;
  ASSERT_TRUE(server.receive(scene));
  ASSERT_TRUE(server.sendRaw(lengthField(0xFFFFFFFFu)));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), kExitNoServer);
}

TEST(Agent, BadArgumentsEndAtOnceWithoutConnecting) {
  const std::vector<std::vector<std::string>> cases = {
      {"--nmu", "3"}, {"--num"}, {"--num", "3", "extra"}, {"-num", "3"}};
  for (const auto& extra : cases) {
    FakeServer server;
    AgentProcess agent(argsFor(server, extra));
    EXPECT_EQ(agent.wait(), kExitBadArgument) << extra[0];
    EXPECT_FALSE(server.accept(100));
  }
}

TEST(Agent, FailuresBeforeTheLoopExitWithStatusOneAndAMessage) {
  std::uint16_t freePort;
  {
    FakeServer probe;
    freePort = probe.port();
  }
  {
    AgentProcess agent({"--ip", "127.0.0.1", "--port", std::to_string(freePort)});
    EXPECT_EQ(agent.wait(), kExitNoServer);
    EXPECT_NE(agent.errorOutput().find("no server"), std::string::npos);
  }
  {
    AgentProcess agent({"--ip", "no-such-host.invalid"});
    EXPECT_EQ(agent.wait(), kExitNoServer);
    EXPECT_NE(agent.errorOutput().find("no-such-host.invalid"), std::string::npos);
  }
}

TEST(Agent, PortIsTakenModulo65536) {
  std::unique_ptr<FakeServer> server;
  try {
    server = std::make_unique<FakeServer>(4464);
  } catch (const std::exception&) {
    GTEST_SKIP() << "port 4464 is busy";
  }
  AgentProcess agent({"--port", "70000"});
  EXPECT_TRUE(server->accept());
  server->closeConnection();
  EXPECT_NE(agent.wait(), -1);
}

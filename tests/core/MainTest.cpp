// The agent binary against the fake server: handshake, one answer per message, exit statuses.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "Variant.h"

using testsupport::AgentProcess;
using testsupport::FakeServer;

namespace {

// Each test starts the agent as a child process against a FakeServer that the test drives step by
// step, then checks the text on the wire, the exit status and standard error. argsFor points the
// agent at the server's port, and handshake plays the opening exchange: accept, scene message,
// first server message, init message. After that the agent answers what it receives until the test
// closes the connection, so tests that expect status 0 call closeConnection before wait. Tests
// that expect a refusal call wait first and then check that no connection was made.
constexpr int kExitBadArgument = 255;
constexpr int kExitNoServer = 1;
const char* const kScene = "(scene rsg/agent/nao/nao.rsg)";
// The usage line starts with the program's own name, so the expected prefix has to follow the
// build that is being tested.
const std::string kProgram = kVariant ? "soccer_agent_variant" : "soccer_agent";

// The extra words come last, after a valid address. An option repeated there overrides the earlier
// one, which lets a test replace the port, and a refusal can only be due to the extra words.
std::vector<std::string> argsFor(const FakeServer& server, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--ip", "127.0.0.1", "--port", std::to_string(server.port())};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Connects, checks the scene message, answers it and returns the init message.
std::string handshake(FakeServer& server) {
  // The checks here are EXPECT, not ASSERT, because a fatal gtest assertion can only be used in a
  // function that returns void. After a failed step the helper goes on and still returns what text
  // holds.
  EXPECT_TRUE(server.accept());
  std::string text;
  EXPECT_TRUE(server.receive(text));
  EXPECT_EQ(text, kScene);
  // The init message is read only after this send, since the agent holds it back until the server
  // has spoken once.
  EXPECT_TRUE(server.send("(time (now 0.00))(GS (t 0.00) (pm BeforeKickOff))"));
  EXPECT_TRUE(server.receive(text));
  return text;
}

// Builds the four-byte length in network byte order: 1 becomes the bytes 00 00 00 01. The explicit
// size 4 matters, because a string made from the pointer alone would end at the first zero byte.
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
  // The rows cover the defaults, a repeated option and an option-like value. With --num given as 3
  // and then 5 the last one wins, and the word after --name is taken as the name even when it is
  // --num.
  const Case cases[] = {
      {{}, "(init (unum 6)(teamname Torvane))"},
      {{"--num", "3", "--name", "Blue", "--num", "5"}, "(init (unum 5)(teamname Blue))"},
      {{"--name", "--num"}, "(init (unum 6)(teamname --num))"},
  };
  for (const Case& c : cases) {
    FakeServer server;
    AgentProcess agent(argsFor(server, c.extra));
    EXPECT_EQ(handshake(server), c.init);
    // The close is what ends the agent's loop; waiting for the exit first would leave both sides
    // waiting.
    server.closeConnection();
    EXPECT_EQ(agent.wait(), 0);
  }
}

TEST(Agent, HandshakeBytesOnTheWire) {
  FakeServer server;
  AgentProcess agent(argsFor(server, {"--num", "2"}));
  handshake(server);
  const std::string init = "(init (unum 2)(teamname Torvane))";
  // This compares the whole byte stream so far, so a stray byte before, between or after the two
  // framed messages fails the test, which the text checks in handshake might not notice.
  EXPECT_EQ(server.received(), testsupport::frame(kScene) + testsupport::frame(init));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

TEST(Agent, AnswersEveryMessageOnceUntilTheServerCloses) {
  FakeServer server;
  AgentProcess agent(argsFor(server));
  handshake(server);
  // An empty message, one that does not parse and one of 30001 bytes must each get an answer too.
  // The ordinary message at the end shows that the agent still works after them.
  const std::vector<std::string> messages = {
      "(time (now 0.02))(GS (t 0.00) (pm BeforeKickOff))", "", "garbage (((", std::string(30001, 'x'),
      "(time (now 0.06))"};
  for (const std::string& m : messages) {
    ASSERT_TRUE(server.send(m));
    std::string answer;
    ASSERT_TRUE(server.receive(answer)) << "no answer to a message of " << m.size() << " bytes";
  }
  // An agent that answered one message twice would pass the loop, because each receive would still
  // find something to read. The surplus answer would then be left over and show up here.
  std::string extra;
  EXPECT_FALSE(server.receive(extra, 200)) << "an answer nobody asked for";
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

TEST(Agent, ReplaysRecordedSessionsOneAnswerPerMessage) {
  for (const char* file : {"server-session-left.txt", "server-session-right.txt"}) {
    const std::vector<std::string> lines = testsupport::readFixtureLines(file);
    // A fixture that is empty or cut short would let the loop below pass without testing much. The
    // check also makes lines[0] valid.
    ASSERT_GT(lines.size(), 100u) << file;
    FakeServer server;
    AgentProcess agent(argsFor(server));
    // The opening exchange is written out instead of calling handshake, because the first message
    // from the server has to be the first recorded line.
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
  // The length announces 4294967295 bytes but only 5000 follow. sendRaw is used because send would
  // put a correct length in front. Past the handshake the agent must treat this as the end of the
  // session, with status 0.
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
  // The same length field arrives before any complete server message, so the agent never got a
  // session and the expected status is 1 instead of 0.
  ASSERT_TRUE(server.sendRaw(lengthField(0xFFFFFFFFu)));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), kExitNoServer);
}

// Each refusal writes exactly one line to standard error and never connects.
TEST(Agent, BadArgumentsPrintOneUsageLineAndEndWithoutConnecting) {
  // A misspelt option, a missing value, a stray word and a single dash are all refused. --help has
  // no special treatment and ends with the same status as the others.
  const std::vector<std::vector<std::string>> cases = {
      {"--nmu", "3"}, {"--num"}, {"--num", "3", "extra"}, {"-num", "3"}, {"--help"}, {"--name"}};
  for (const auto& extra : cases) {
    FakeServer server;
    AgentProcess agent(argsFor(server, extra));
    EXPECT_EQ(agent.wait(), kExitBadArgument) << extra[0];
    // The process has already ended, so no connect can still be on its way and a short wait is
    // enough to show that there was none.
    EXPECT_FALSE(server.accept(100)) << extra[0];
    const std::string err = agent.errorOutput();
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(err.rfind("usage: " + kProgram + " ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    for (const char* shown : {"--num N (6)", "--name TEAM (Torvane)", "--ip HOST (127.0.0.1)",
                              "--port PORT (3100)", "N 0 to 11", "PORT 1 to 65535"}) {
      EXPECT_NE(err.find(shown), std::string::npos) << shown << " missing from: " << err;
    }
  }
}

// A number the server does not take (it stopped on 12 and -3) and a port that is not a whole
// number from 1 to 65535 end the process with the usage line before any connect; the ends of
// each range are taken. Both are read as digits only.
TEST(Agent, NumbersAndPortsOutsideTheirRangesAreRefused) {
  struct Case {
    std::string option;
    std::string value;
    bool accepted;
  };
  // 11 and 12 lie on either side of the upper limit for numbers, and 65536 is one past the last
  // port. The long values do not fit 32 bits (99999999999) or 64 bits (the twenty-digit port), so
  // a conversion that wraps round would be caught. No row has an accepted port, as the agent must
  // reach the port the fake server really has.
  const Case cases[] = {
      {"--num", "12", false}, {"--num", "-3", false}, {"--num", "-1", false},
      {"--num", "99999999999", false}, {"--num", "0", true}, {"--num", "11", true},
      {"--num", "5x", false}, {"--num", "x7", false},
      {"--port", "0", false}, {"--port", "65536", false}, {"--port", "99999", false},
      {"--port", "abc", false}, {"--port", "-1", false}, {"--port", "3100x", false},
      {"--port", "", false}, {"--port", " 3100", false}, {"--port", "+3100", false},
      {"--port", "99999999999999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " '" + c.value + "'");
    FakeServer server;
    AgentProcess agent(argsFor(server, {c.option, c.value}));
    if (!c.accepted) {
      EXPECT_EQ(agent.wait(), kExitBadArgument);
      EXPECT_FALSE(server.accept(100));
      const std::string err = agent.errorOutput();
      EXPECT_EQ(err.rfind("usage: " + kProgram + " ", 0), 0u) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      // A refused agent never connects, so the handshake below would have nobody to talk to.
      continue;
    }
    EXPECT_EQ(handshake(server), "(init (unum " + c.value + ")(teamname Torvane))");
    server.closeConnection();
    EXPECT_EQ(agent.wait(), 0);
  }
  // Leading zeros still make a whole number.
  FakeServer server;
  // argsFor is not used here because the port itself has to be spelled differently.
  AgentProcess agent({"--ip", "127.0.0.1", "--port", "00" + std::to_string(server.port())});
  EXPECT_EQ(handshake(server), "(init (unum 6)(teamname Torvane))");
  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0);
}

// The name goes into the init message as it is: anything that could close the expression or
// split the word is refused, and so is a name the server would not take.
TEST(Agent, TeamNameIsOneShortWordOrRefused) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // The first name would turn the init message into "(init (unum 6)(teamname a)(beam 0 0 0))", a
  // well-formed message with an extra command. The length limit lies between 31 characters,
  // accepted, and 32, refused; the name with bytes outside ASCII is refused as well.
  const Case cases[] = {
      {"a)(beam 0 0 0", false}, {"two words", false}, {"", false}, {"tab\tname", false},
      {std::string(32, 'x'), false}, {"caf\xc3\xa9", false}, {std::string(31, 'x'), true},
      {"Team_07-b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    FakeServer server;
    AgentProcess agent(argsFor(server, {"--name", c.name}));
    if (!c.accepted) {
      EXPECT_EQ(agent.wait(), kExitBadArgument);
      EXPECT_FALSE(server.accept(100));
      const std::string err = agent.errorOutput();
      EXPECT_NE(err.find("team name"), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      continue;
    }
    EXPECT_EQ(handshake(server), "(init (unum 6)(teamname " + c.name + "))");
    server.closeConnection();
    EXPECT_EQ(agent.wait(), 0);
  }
}

TEST(Agent, FailuresBeforeTheLoopExitWithStatusOneAndSayWhy) {
  std::uint16_t freePort;
  {
    // The inner block destroys probe before any agent starts, which leaves a port number that was
    // free a moment ago and should have no listener.
    FakeServer probe;
    freePort = probe.port();
  }
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Names under .invalid are reserved and never resolve. The IPv6 rows check that brackets and
  // zone suffixes are recognised and that the message quotes the host exactly as it was given.
  const Case cases[] = {
      {{"--ip", "127.0.0.1", "--port", std::to_string(freePort)},
       "no server at 127.0.0.1:" + std::to_string(freePort)},
      {{"--ip", "no-such-host.invalid"}, "cannot resolve server host 'no-such-host.invalid'"},
      {{"--ip", "::1"}, "IPv6 addresses are not supported: '::1'"},
      {{"--ip", "[::1]"}, "IPv6 addresses are not supported: '[::1]'"},
      {{"--ip", "fe80::1%lo"}, "IPv6 addresses are not supported: 'fe80::1%lo'"},
      {{"--ip", "[fe80::1%lo]"}, "IPv6 addresses are not supported: '[fe80::1%lo]'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    AgentProcess agent(c.args);
    EXPECT_EQ(agent.wait(), kExitNoServer);
    const std::string err = agent.errorOutput();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST(Agent, ServerClosingBeforeItsFirstMessageIsReportedAsSuch) {
  FakeServer server;
  AgentProcess agent(argsFor(server));
  ASSERT_TRUE(server.accept());
  std::string scene;
  ASSERT_TRUE(server.receive(scene));
  server.closeConnection();
  EXPECT_EQ(agent.wait(), kExitNoServer);
  const std::string err = agent.errorOutput();
  EXPECT_NE(err.find("closed the connection before its first message"), std::string::npos) << err;
  // A failed connect also ends with status 1, so only the text tells the two cases apart.
  EXPECT_EQ(err.find("no server"), std::string::npos) << err;
}

// A server that takes the connection and says nothing, and one whose queue of connections is
// full so the connect itself hangs: each agent gives up after its 10 s wait with one line and
// status 1. Meanwhile a third agent, past its first message, outlasts a server that pauses for
// longer than that wait. All run at once, so the test takes one wait.
TEST(Agent, SilentServerEndsTheWaitAfterTenSeconds) {
  FakeServer silent;
  // A listener with room for one pending connection, taken by a connect nobody accepts.
  const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(full, 0);
  // The zeroed address leaves the port at 0, which lets the system choose a free one; getsockname
  // then reads back which it was.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(full, 0), 0);
  socklen_t len = sizeof(addr);
  ::getsockname(full, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::uint16_t fullPort = ntohs(addr.sin_port);
  std::vector<int> fillers;
  // The sockets are non-blocking so that connect returns at once, even for the one that finds the
  // queue full. They stay open until both agents have given up.
  for (int i = 0; i < 2; ++i) {
    const int f = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    fillers.push_back(f);
  }

  FakeServer pausing;
  // The clock starts before the agents do, so the measured time cannot be shorter than an agent's
  // own wait.
  const auto start = std::chrono::steady_clock::now();
  AgentProcess quiet(argsFor(silent));
  AgentProcess unanswered({"--ip", "127.0.0.1", "--port", std::to_string(fullPort)});
  AgentProcess patient(argsFor(pausing));
  handshake(pausing);
  ASSERT_TRUE(silent.accept());
  std::string scene;
  EXPECT_TRUE(silent.receive(scene));
  // Both runs are timed from the same start. If the agents waited one after the other, the second
  // would end at about 20 s and break the 15 s limit.
  const struct {
    AgentProcess* agent;
    std::uint16_t port;
  } runs[] = {{&quiet, silent.port()}, {&unanswered, fullPort}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.port);
    EXPECT_EQ(r.agent->wait(20000), kExitNoServer);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 9.5);
    EXPECT_LT(seconds, 15.0);
    const std::string err = r.agent->errorOutput();
    EXPECT_NE(err.find("no message from a server at 127.0.0.1:" + std::to_string(r.port) +
                       " within 10 s"),
              std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  for (const int f : fillers) ::close(f);
  ::close(full);

  // More than 9.5 s have passed since the pausing server last spoke. An answer now shows that the
  // 10 s limit applies only to the wait for the first message.
  ASSERT_TRUE(pausing.send("(time (now 0.02))(GS (t 0.00) (pm BeforeKickOff))"));
  std::string answer;
  EXPECT_TRUE(pausing.receive(answer));
  pausing.closeConnection();
  EXPECT_EQ(patient.wait(), 0);
}

// The entry's cycle on the entry's own objects: the outgoing text, what endCycle clears, and the
// heap use of a steady cycle. The server messages are the recorded session's.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "Main.h"
#include "Message.h"
#include "Variant.h"
#include "WorldModel.h"

// The entry's source compiled in for its objects and cycle; its main renamed, so that the test
// library's main runs.
#define main agentMain
#include "Main.cpp"  // by the include path: each program's tests take its own entry
#undef main

// Every operator new of this test program is counted, so a test can see what a cycle allocates.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr const char* kSession = "server-session-left.txt";
constexpr int kUniformNumber = 2;  // the recorded left player
constexpr const char* kTeamName = "Probe";

// The session's cycles (its first line answers the scene message).
std::vector<std::string> sessionCycles() {
  std::ifstream in(std::string(FIXTURES_DIR) + "/" + kSession);
  EXPECT_TRUE(in.good()) << kSession;
  std::vector<std::string> lines;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!first && !line.empty()) lines.push_back(line);
    first = false;
  }
  return lines;
}

class CycleTest : public ::testing::Test {
 protected:
  CycleTest() {
    agent.worldModel = new WorldModel();
    agent.worldModel->setMyNum(kUniformNumber);
    agent.worldModel->setOurTeamName(kTeamName);
    createAgentObjects(agent);
  }
  ~CycleTest() override { deleteAgentObjects(agent); }

  void cycle(const std::string& message) {
    runCycle(agent, message, outgoing);
    endCycle(agent);
  }

  AgentObjects agent;
  std::string outgoing;
  const std::vector<std::string> session = sessionCycles();
};

// A team payload as another player of the team says it.
std::string teamPayload() {
  AgentCommunication speaker;
  Message m;
  m.setPrefix(std::string(1, MESSAGE_CYRPT));
  m.setRobotID(3);
  m.setCost(1.5f);
  m.setBallPosition(Salt::Vector3f(0.5f, -0.25f, 0.0f));
  speaker.say(m);
  const std::string& said = speaker.getSayString();  // "(say <payload>)"
  return said.substr(5, said.size() - 6);
}

TEST_F(CycleTest, SayTextGoesOutOnceAndHeardCountsForOneCycle) {
  ASSERT_GT(session.size(), 10u);
  const std::string& quiet = session[5];
  ASSERT_EQ(std::string::npos, quiet.find("(hear ")) << quiet;
  for (int i = 0; i < 5; ++i) cycle(session[i]);

  // Before kick-off the cycle count stands at 0, so number 2 says its bid in every cycle.
  const std::string heard = quiet + "(hear Probe 0.10 -30.00 " + teamPayload() + ")";
  runCycle(agent, heard, outgoing);
  const std::string say = agent.messenger->getSayString();
  if (kVariant) {
    // The variant stays silent until the game clock runs; the heard flag still lasts one cycle.
    EXPECT_EQ("", say);
    EXPECT_EQ(std::string::npos, outgoing.find("(say ")) << outgoing;
    EXPECT_TRUE(agent.messenger->isHeard());
    endCycle(agent);
    EXPECT_FALSE(agent.messenger->isHeard());
    return;
  }
  ASSERT_EQ(0u, say.rfind("(say ", 0)) << say;
  // The say text follows the effector line directly.
  ASSERT_GE(outgoing.size(), say.size());
  EXPECT_EQ(say, outgoing.substr(outgoing.size() - say.size()));
  EXPECT_TRUE(agent.messenger->isHeard());
  EXPECT_EQ(3, agent.messenger->getHeardMessage().getRobotID());
  endCycle(agent);
  EXPECT_FALSE(agent.messenger->isHeard());
  EXPECT_EQ("", agent.messenger->getSayString());

  runCycle(agent, quiet, outgoing);
  // Sent once: this cycle's text is a new message (the next id), not the last one again.
  EXPECT_EQ(outgoing.find("(say "), outgoing.rfind("(say ")) << outgoing;
  EXPECT_EQ(std::string::npos, outgoing.find(say)) << outgoing;
  EXPECT_FALSE(agent.messenger->isHeard());
  // The effector line was emptied by the previous cycle: this one holds only its own commands.
  const std::string line = outgoing;
  endCycle(agent);
  runCycle(agent, quiet, outgoing);
  EXPECT_EQ(line.size(), outgoing.size());
}

// After one lap has settled every buffer, a steady PlayOn cycle allocates nothing but the body
// motion's command text, which a motion's act() hands over as a new string.
TEST_F(CycleTest, SteadyPlayOnCycleAllocatesOnlyTheMotionText) {
  std::vector<const std::string*> playOn;
  for (const std::string& m : session) {
    if (m.find("(pm PlayOn)") != std::string::npos) playOn.push_back(&m);
  }
  ASSERT_GT(playOn.size(), 30u);
  for (const std::string& m : session) cycle(m);
  for (const std::string* m : playOn) cycle(*m);
  long worst = 0;
  for (const std::string* m : playOn) {
    const long before = gAllocations.load();
    cycle(*m);
    worst = std::max(worst, gAllocations.load() - before);
  }
  EXPECT_LE(worst, 1);
}

// Both recorded sides of a nine-a-side match (a crowd in view, team messages, set plays): after
// one pass has settled every buffer, a second pass with the clocks moved on makes no allocation
// in any PlayOn cycle.
struct CrowdedSide {
  const char* file;
  int uniformNumber;
  const char* teamName;
};

// The number after marker moved on by offset, written back in place of the old one.
std::string shifted(const std::string& text, const std::string& marker, double offset) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return text;
  const std::size_t begin = at + marker.size();
  const std::size_t end = text.find(')', begin);
  if (end == std::string::npos) return text;
  const double value = std::strtod(text.c_str() + begin, nullptr) + offset;
  return text.substr(0, begin) + std::to_string(value) + text.substr(end);
}

double numberAfter(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + marker.size(), nullptr);
}

TEST(CrowdedMatchCycle, SteadyPlayOnCycleAllocatesNothing) {
  const CrowdedSide sides[] = {{"crowded-match-left.txt", 5, "Torvane"},
                               {"crowded-match-right.txt", 5, "Rival"}};
  for (const CrowdedSide& side : sides) {
    std::vector<std::string> first;
    {
      std::ifstream in(std::string(FIXTURES_DIR) + "/" + side.file);
      ASSERT_TRUE(in.good()) << side.file;
      std::string line;
      bool answer = true;  // the first line answers the scene message
      while (std::getline(in, line)) {
        if (!answer && !line.empty()) first.push_back(line);
        answer = false;
      }
    }
    double lastNow = 0.0;
    double lastGameTime = 0.0;
    for (const std::string& m : first) {
      lastNow = std::max(lastNow, numberAfter(m, "(now "));
      lastGameTime = std::max(lastGameTime, numberAfter(m, "(t "));
    }
    std::vector<std::string> second;
    for (const std::string& m : first) {
      second.push_back(shifted(shifted(m, "(now ", lastNow + 0.02), "(t ", lastGameTime + 0.02));
    }

    AgentObjects agent;
    agent.worldModel = new WorldModel();
    agent.worldModel->setMyNum(side.uniformNumber);
    agent.worldModel->setOurTeamName(side.teamName);
    createAgentObjects(agent);
    std::string outgoing;
    for (const std::string& m : first) {
      runCycle(agent, m, outgoing);
      endCycle(agent);
    }
    int playOn = 0;
    int allocating = 0;
    long total = 0;
    for (const std::string& m : second) {
      const bool counted = m.find("(pm PlayOn)") != std::string::npos;
      const long before = gAllocations.load();
      runCycle(agent, m, outgoing);
      endCycle(agent);
      if (!counted) continue;
      const long made = gAllocations.load() - before;
      ++playOn;
      total += made;
      if (made > 0) ++allocating;
    }
    deleteAgentObjects(agent);
    std::printf("%s: %d PlayOn cycles, %d of them allocate, %ld allocations\n", side.file, playOn,
                allocating, total);
    EXPECT_GT(playOn, 1000) << side.file;
    EXPECT_EQ(0, total) << side.file;
  }
}

}  // namespace

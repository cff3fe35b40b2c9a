// The entry's objects and cycle in process over the recorded sessions and over a soak-style
// match (rising clocks, play modes switching between stopped and running phases), with the model
// invariants checked after every cycle. The socket replays and the soak drive the binary and
// cannot see the models; these loops can.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AgentModel.h"
#include "Common.h"
#include "Fixtures.h"
#include "Main.h"
#include "ModelInvariants.h"
#include "Utility.h"
#include "WorldModel.h"

// The entry's source compiled in for its objects and cycle; its main renamed.
#define main agentMain
#include "Main.cpp"  // by the include path: each program's tests take its own entry
#undef main

namespace {

constexpr int kSoakCycles = 30000;   // 10 minutes of play at 20 ms a cycle
constexpr int kPhaseCycles = 250;    // cycles per play-mode phase
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const char* const kPhases[] = {"BeforeKickOff", "KickOff_Left", "PlayOn", "Goal_Left", "PlayOn",
                               "unknown",       "PlayOn",       "Goal_Right", "PlayOn"};

// The text with the group value after marker (e.g. "(now ") replaced.
std::string replaceValue(const std::string& text, const std::string& marker,
                         const std::string& value) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return text;
  const std::size_t begin = at + marker.size();
  const std::size_t end = text.find(')', begin);
  if (end == std::string::npos) return text;
  return text.substr(0, begin) + value + text.substr(end);
}

class ModelReplay {
 public:
  explicit ModelReplay(int uniformNumber) {
    agent.worldModel = new WorldModel();
    agent.worldModel->setMyNum(uniformNumber);
    agent.worldModel->setOurTeamName("Probe");
    createAgentObjects(agent);
  }
  ~ModelReplay() { deleteAgentObjects(agent); }
  ModelReplay(const ModelReplay&) = delete;
  ModelReplay& operator=(const ModelReplay&) = delete;

  // One cycle, then the invariants; false (with a failure) at the first broken one.
  bool cycle(const std::string& message, const std::string& where) {
    runCycle(agent, message, outgoing);
    endCycle(agent);
    const std::string broken =
        testsupport::modelInvariantViolations(*agent.worldModel, *agent.agentModel);
    EXPECT_EQ("", broken) << where;
    return broken.empty();
  }

  AgentObjects agent;
  std::string outgoing;
};

TEST(ModelReplayTest, RecordedSessionsKeepTheInvariantsEveryCycle) {
  const struct {
    const char* file;
    int number;
  } sessions[] = {{"server-session-left.txt", 2}, {"server-session-right.txt", 2}};
  for (const auto& s : sessions) {
    const std::vector<std::string> lines = testsupport::readFixtureLines(s.file);
    ASSERT_GT(lines.size(), 100u) << s.file;
    ModelReplay replay(s.number);
    // The first line answers the scene message; the loop never sees it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!replay.cycle(lines[i], std::string(s.file) + " line " + std::to_string(i + 1))) break;
    }
  }
}

TEST(ModelReplayTest, SoakMatchKeepsTheInvariantsEveryCycle) {
  std::vector<std::string> lines = testsupport::readFixtureLines("server-session-left.txt");
  ASSERT_GT(lines.size(), 100u);
  lines.erase(lines.begin());
  ModelReplay replay(2);
  const int phases = static_cast<int>(sizeof(kPhases) / sizeof(kPhases[0]));
  for (int i = 0; i < kSoakCycles; ++i) {
    const std::string clock = Utility::floatToString(0.02f * static_cast<float>(i + 1));
    std::string message = lines[static_cast<std::size_t>(i) % lines.size()];
    message = replaceValue(message, "(now ", clock);
    message = replaceValue(message, "(t ", clock);
    message = replaceValue(message, "(pm ", kPhases[(i / kPhaseCycles) % phases]);
    if (!replay.cycle(message, "soak cycle " + std::to_string(i))) break;
  }
}

// The check itself: each broken invariant is named, the sentinels pass.
TEST(ModelReplayTest, CheckNamesEachBrokenInvariant) {
  ModelReplay replay(2);
  WorldModel& wm = *replay.agent.worldModel;
  const AgentModel& am = *replay.agent.agentModel;
  EXPECT_EQ("", testsupport::modelInvariantViolations(wm, am));
  wm.setBallPosition(Salt::Vector3f(UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE));
  EXPECT_EQ("", testsupport::modelInvariantViolations(wm, am));

  const struct {
    const char* name;
    void (*breakIt)(WorldModel&);
    const char* expected;
  } cases[] = {
      {"position", [](WorldModel& w) { w.setMyPosition(Salt::Vector3f(kNan, 0, 0)); },
       "own position"},
      {"velocity", [](WorldModel& w) { w.setMyVelocity(Salt::Vector3f(0, kInf, 0)); },
       "own velocity"},
      {"confident position",
       [](WorldModel& w) { w.setLastConfidentPosition(Salt::Vector3f(0, 0, kNan)); },
       "last confident position"},
      {"confidence high", [](WorldModel& w) { w.setConfidence(101); }, "confidence 101"},
      {"confidence low", [](WorldModel& w) { w.setConfidence(-1); }, "confidence -1"},
      {"ball", [](WorldModel& w) { w.setBallPosition(Salt::Vector3f(kNan, 1, 0)); },
       "ball position"},
      {"ball half sentinel",
       [](WorldModel& w) { w.setBallPosition(Salt::Vector3f(UNKNOWN_VALUE, kInf, 0)); },
       "ball position"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelReplay fresh(2);
    c.breakIt(*fresh.agent.worldModel);
    const std::string broken =
        testsupport::modelInvariantViolations(*fresh.agent.worldModel, *fresh.agent.agentModel);
    EXPECT_NE(std::string::npos, broken.find(c.expected)) << broken;
  }
}

}  // namespace

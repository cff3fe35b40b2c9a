// A whole match's length (30000 cycles) of the agent binary against the fake server, as fast as
// the agent answers: the recorded session looped with rising clocks and play modes switching
// between stopped and running phases. No crash, one answer per message, a beam only when a
// stopped phase starts, memory flat, and exit status 0 when the server closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer.h"
#include "Utility.h"

using testsupport::AgentProcess;
using testsupport::FakeServer;

namespace {

constexpr int kCycles = 30000;        // 10 minutes of play at 20 ms a cycle
constexpr int kPhaseCycles = 250;     // cycles per play-mode phase
constexpr int kWarmUpCycles = 2000;   // RSS baseline taken after this many
constexpr long kMaxGrowthKiB = 1024;  // allowed RSS growth after the warm-up

// Stopped phases (no started game) beam; the others do not.
struct Phase {
  const char* mode;
  bool stopped;
};
const Phase kSchedule[] = {{"BeforeKickOff", true}, {"KickOff_Left", false}, {"PlayOn", false},
                           {"Goal_Left", true},     {"PlayOn", false},       {"unknown", true},
                           {"PlayOn", false},       {"Goal_Right", true},    {"PlayOn", false}};
constexpr int kPhases = sizeof(kSchedule) / sizeof(kSchedule[0]);

// The text with the group value after marker (e.g. "(now ") replaced.
std::string replaceValue(const std::string& text, const std::string& marker, const std::string& value) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return text;
  const std::size_t begin = at + marker.size();
  const std::size_t end = text.find(')', begin);
  if (end == std::string::npos) return text;
  return text.substr(0, begin) + value + text.substr(end);
}

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

}  // namespace

TEST(Soak, AWholeMatchOfCyclesWithSwitchingPlayModes) {
  std::vector<std::string> lines = testsupport::readFixtureLines("server-session-left.txt");
  ASSERT_GT(lines.size(), 100u);
  const std::string greeting = lines.front();
  lines.erase(lines.begin());  // answers the scene message; the loop never sees it

  FakeServer server;
  AgentProcess agent({"--ip", "127.0.0.1", "--port", std::to_string(server.port()), "--num", "2",
                      "--name", "Probe"});
  ASSERT_TRUE(server.accept());
  std::string answer;
  ASSERT_TRUE(server.receive(answer));
  ASSERT_TRUE(server.send(greeting));
  ASSERT_TRUE(server.receive(answer));  // init

  long baselineKiB = -1;
  int beamingAnswers = 0;
  int stoppedPhases = 0;
  for (int i = 0; i < kCycles; ++i) {
    const Phase& phase = kSchedule[(i / kPhaseCycles) % kPhases];
    if (i % kPhaseCycles == 0 && phase.stopped) ++stoppedPhases;
    const std::string clock = Utility::floatToString(0.02f * static_cast<float>(i + 1));
    std::string message = lines[static_cast<std::size_t>(i) % lines.size()];
    message = replaceValue(message, "(now ", clock);
    message = replaceValue(message, "(t ", clock);
    message = replaceValue(message, "(pm ", phase.mode);
    ASSERT_TRUE(server.send(message)) << "cycle " << i;
    ASSERT_TRUE(server.receive(answer)) << "no answer in cycle " << i;
    if (answer.find("(beam ") != std::string::npos) ++beamingAnswers;
    if (i + 1 == kWarmUpCycles) baselineKiB = agent.residentKiB();
  }
  std::string extra;
  EXPECT_FALSE(server.receive(extra, 200)) << "an answer nobody asked for";
  const long endKiB = agent.residentKiB();
  RecordProperty("rss_after_warm_up_kib", std::to_string(baselineKiB));
  RecordProperty("rss_at_end_kib", std::to_string(endKiB));
  RecordProperty("beaming_answers", std::to_string(beamingAnswers));
  RecordProperty("stopped_phases", std::to_string(stoppedPhases));

  // One beam per stopped phase, and one more when the side and number arrive in the first.
  EXPECT_GE(beamingAnswers, stoppedPhases);
  EXPECT_LE(beamingAnswers, stoppedPhases + 1);

  ASSERT_GT(baselineKiB, 0);
  ASSERT_GT(endKiB, 0);
  // Freed memory sits in the address sanitizer's quarantine; its leak check at exit stands in.
  if (!sanitized()) {
    EXPECT_LE(endKiB - baselineKiB, kMaxGrowthKiB) << baselineKiB << " KiB -> " << endKiB << " KiB";
  }

  server.closeConnection();
  EXPECT_EQ(agent.wait(), 0) << agent.errorOutput();
}

// The real agent binary over the recorded sessions, through the fake server: every answer is a
// sequence of well-formed commands with finite values, no effector twice; before the kick-off
// the stop posture and the ball tracking command all 22 joints in every answer after the first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Common.h"
#include "FakeServer.h"
#include "Utility.h"

namespace {

using testsupport::AgentProcess;
using testsupport::FakeServer;

constexpr size_t kSayPayload = 14;

// Reads count finite numbers separated by single blanks from text[pos..]; pos ends after them.
bool readNumbers(const std::string& text, size_t& pos, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ' ') return false;
      ++pos;
    }
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start || !std::isfinite(value)) return false;
    pos += static_cast<size_t>(end - start);
  }
  return true;
}

// Checks one answer; returns the joint effectors it commands. Adds a failure for any fault.
std::set<std::string> checkAnswer(const std::string& answer, const std::string& where) {
  std::set<std::string> joints;
  size_t pos = 0;
  while (pos < answer.size()) {
    if (answer.compare(pos, 5, "(say ") == 0) {
      // The say message comes last: a fixed-size payload.
      EXPECT_EQ(pos + 5 + kSayPayload + 1, answer.size()) << where << ": " << answer;
      EXPECT_EQ(')', answer.back()) << where;
      break;
    }
    const size_t blank = answer.find(' ', pos);
    if (answer[pos] != '(' || blank == std::string::npos) {
      ADD_FAILURE() << where << ": malformed at " << pos << ": " << answer;
      break;
    }
    const std::string name = answer.substr(pos + 1, blank - pos - 1);
    size_t p = blank + 1;
    bool ok;
    if (name == "beam") {
      ok = readNumbers(answer, p, 3);
    } else {
      bool known = false;
      for (int j = 0; j < kJointCount; ++j) known = known || name == Utility::jointName(j);
      EXPECT_TRUE(known) << where << ": unknown effector " << name;
      EXPECT_TRUE(joints.insert(name).second) << where << ": " << name << " twice: " << answer;
      ok = readNumbers(answer, p, 1);
    }
    if (!ok || p >= answer.size() || answer[p] != ')') {
      ADD_FAILURE() << where << ": bad command " << name << ": " << answer;
      break;
    }
    pos = p + 1;
  }
  return joints;
}

TEST(AgentReplayTest, EveryAnswerHoldsWellFormedCommands) {
  for (const char* file : {"server-session-left.txt", "server-session-right.txt"}) {
    const std::vector<std::string> lines = testsupport::readFixtureLines(file);
    ASSERT_GT(lines.size(), 100u) << file;
    // The right player's first cycle comes after the 0.7 s of the start-up stop posture, so
    // every later answer before the kick-off holds the whole pose; the left player's start-up
    // posture ends in one of its early cycles with a cycle without body commands.
    const bool wholePose = std::string(file) == "server-session-right.txt";
    FakeServer server;
    AgentProcess agent({"--ip", "127.0.0.1", "--port", std::to_string(server.port())});
    ASSERT_TRUE(server.accept());
    std::string answer;
    ASSERT_TRUE(server.receive(answer));
    ASSERT_TRUE(server.send(lines[0]));
    ASSERT_TRUE(server.receive(answer));
    int checkedWhole = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
      ASSERT_TRUE(server.send(lines[i]));
      ASSERT_TRUE(server.receive(answer)) << file << " line " << i + 1;
      const std::string where = std::string(file) + " line " + std::to_string(i + 1);
      const std::set<std::string> joints = checkAnswer(answer, where);
      const bool beforeKickOff = lines[i].find("(pm BeforeKickOff)") != std::string::npos;
      if (wholePose && beforeKickOff && i >= 2) {
        EXPECT_EQ(static_cast<size_t>(kJointCount), joints.size()) << where << ": " << answer;
        ++checkedWhole;
      }
    }
    if (wholePose) {
      EXPECT_GT(checkedWhole, 100);
    }
    server.closeConnection();
    EXPECT_EQ(0, agent.wait()) << file;
  }
}

}  // namespace

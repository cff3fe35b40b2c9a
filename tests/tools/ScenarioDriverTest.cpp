// The scenario driver's script and planner: which words it takes, and the agent's own cycle with
// the scenario planner in the role assigner's place over a recorded session, whose every answer
// must be a well-formed command text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "AlignToBall.h"
#include "Behaviour.h"
#include "BehaviourInterface.h"
#include "DiagonalWalkBehaviour.h"
#include "DiveBehaviour.h"
#include "Fixtures.h"
#include "GoalieMoveToTarget.h"
#include "KickToTarget.h"
#include "Main.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "Scenario.h"
#include "ScenarioPlanner.h"
#include "SideWalkBehaviour.h"
#include "StopBehaviour.h"
#include "TurnToTarget.h"
#include "WorldModel.h"

// The entry's source compiled in for its objects and cycle; its main renamed.
#define main agentMain
#include "../../core/Main.cpp"
#undef main

namespace {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text) {
    if (c == ' ') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

// ---------------------------------------------------------------------------------------------
// The words.

struct GoodScript {
  const char* words;
  std::vector<Scenario::StepKind> kinds;
  float stopAfter;
};

TEST(ScenarioWords, AcceptedScriptsGiveTheirSteps) {
  using K = Scenario::StepKind;
  const GoodScript cases[] = {
      {"walk-to 3 0", {K::WalkTo}, -1.0f},
      {"diagonal-to -2.5 1e0", {K::DiagonalTo}, -1.0f},
      {"side-step -1", {K::SideStep}, -1.0f},
      {"face-ball go-to-ball kick-to-goal", {K::FaceBall, K::GoToBall, K::KickToGoal}, -1.0f},
      {"dive left get-up", {K::Dive, K::GetUp}, -1.0f},
      {"wait 2 walk-to 1 1 stop-after 4.5", {K::Wait, K::WalkTo}, 4.5f},
      {"stop-after 0 goalie-line", {K::GoalieLine}, 0.0f},
      {"wait 1 plan attacker", {K::Wait, K::Plan}, -1.0f},
      {"plan goalie", {K::Plan}, -1.0f},
      {"plan supporter", {K::Plan}, -1.0f},
      {"log-motion side-step 2", {K::SideStep}, -1.0f},
  };
  for (const GoodScript& c : cases) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(s.parse(split(c.words), error)) << c.words << ": " << error;
    ASSERT_EQ(s.getSteps().size(), c.kinds.size()) << c.words;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(s.getSteps()[i].kind, c.kinds[i]) << c.words;
    EXPECT_EQ(s.getStopAfter(), c.stopAfter) << c.words;
    const bool logged = std::string(c.words).find("log-motion") != std::string::npos;
    EXPECT_EQ(s.getLogMotion(), logged) << c.words;
  }
  Scenario s;
  std::string error;
  ASSERT_TRUE(s.parse(split("walk-to -3.5 2 dive right side-step 0.25 wait 1.5"), error));
  const std::vector<Scenario::Step>& steps = s.getSteps();
  EXPECT_FLOAT_EQ(steps[0].x, -3.5f);
  EXPECT_FLOAT_EQ(steps[0].y, 2.0f);
  EXPECT_EQ(steps[1].side, SIDE_RIGHT);
  EXPECT_FLOAT_EQ(steps[2].y, 0.25f);
  EXPECT_FLOAT_EQ(steps[3].seconds, 1.5f);
}

TEST(ScenarioWords, RefusedScriptsNameTheirFault) {
  const char* cases[][2] = {
      {"", "no step"},
      {"stop-after 3", "no step"},
      {"run-to 3 0", "unknown word 'run-to'"},
      {"walk-to 3", "'walk-to' needs 2"},
      {"walk-to 3 y", "'walk-to' needs 2"},
      {"walk-to nan 0", "'walk-to' needs 2"},
      {"walk-to inf 0", "'walk-to' needs 2"},
      {"walk-to 1e999 0", "'walk-to' needs 2"},
      {"walk-to 3m 0", "'walk-to' needs 2"},
      {"side-step", "'side-step' needs 1"},
      {"wait -1", "at least 0"},
      {"stop-after", "'stop-after' needs 1"},
      {"dive", "'dive' needs left or right"},
      {"dive up", "'dive' needs left or right"},
      {"plan", "'plan' needs"},
      {"plan keeper", "'plan' needs"},
      {"plan attacker face-ball", "nothing may follow"},
      {"WALK-TO 3 0", "unknown word"},
  };
  for (const auto& c : cases) {
    Scenario s;
    std::string error;
    EXPECT_FALSE(s.parse(split(c[0]), error)) << "'" << c[0] << "'";
    EXPECT_NE(error.find(c[1]), std::string::npos) << "'" << c[0] << "': " << error;
  }
}

// ---------------------------------------------------------------------------------------------
// The cycle over a recorded session.

bool finiteNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v);
}

bool isJoint(const std::string& name) {
  static const char* const joints[] = {"he1",  "he2",  "lae1", "lae2", "lae3", "lae4", "rae1",
                                       "rae2", "rae3", "rae4", "lle1", "lle2", "lle3", "lle4",
                                       "lle5", "lle6", "rle1", "rle2", "rle3", "rle4", "rle5",
                                       "rle6"};
  for (const char* j : joints) {
    if (name == j) return true;
  }
  return false;
}

// Only known commands, each a flat list with sound arguments: joint speeds, beam x y rotation,
// syn, and say with one printable word. "" (nothing to send) counts as well formed.
bool wellFormed(const std::string& text, std::string& why) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] != '(') {
      why = "text outside a command at " + std::to_string(i);
      return false;
    }
    const std::size_t close = text.find(')', i);
    const std::size_t nested = text.find('(', i + 1);
    if (close == std::string::npos || (nested != std::string::npos && nested < close)) {
      why = "unbalanced or nested command at " + std::to_string(i);
      return false;
    }
    const std::vector<std::string> items = split(text.substr(i + 1, close - i - 1));
    if (items.empty()) {
      why = "empty command";
      return false;
    }
    const std::string& name = items[0];
    const std::size_t args = items.size() - 1;
    bool ok = false;
    if (isJoint(name)) {
      ok = args == 1 && finiteNumber(items[1]);
    } else if (name == "beam") {
      ok = args == 3 && finiteNumber(items[1]) && finiteNumber(items[2]) && finiteNumber(items[3]);
    } else if (name == "syn") {
      ok = args == 0;
    } else if (name == "say") {
      ok = args == 1;
      for (char c : items.size() > 1 ? items[1] : std::string()) ok = ok && c > ' ' && c <= '~';
    }
    if (!ok) {
      why = "bad command '" + text.substr(i, close - i + 1) + "'";
      return false;
    }
    i = close + 1;
  }
  return true;
}

constexpr const char* kSession = "server-session-left.txt";
constexpr int kUniformNumber = 2;  // the recorded left player
constexpr const char* kTeamName = "Probe";

// The agent's objects, as the entry builds them, with a scenario planner swapped in as the
// driver's entry does.
class ScenarioReplay : public ::testing::Test {
 protected:
  void build(const char* words) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.parse(split(words), error)) << error;
    agent.worldModel = new WorldModel();
    agent.worldModel->setMyNum(kUniformNumber);
    agent.worldModel->setOurTeamName(kTeamName);
    createAgentObjects(agent);
    delete agent.roleAssigner;
    planner = new ScenarioPlanner(agent.worldModel, agent.behaviours, agent.agentModel,
                                  agent.formation, agent.messenger, scenario);
    agent.roleAssigner = planner;
  }
  ~ScenarioReplay() override {
    if (agent.worldModel != nullptr) deleteAgentObjects(agent);
  }

  // Replays the session (its first line answers the scene message); every answer must be well
  // formed. Returns the body behaviours handed over in play, in order, one entry per change.
  std::vector<const std::type_info*> replay(int* beams) {
    std::vector<const std::type_info*> bodies;
    const std::vector<std::string> lines = testsupport::readFixtureLines(kSession);
    std::string outgoing;
    *beams = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      runCycle(agent, lines[i], outgoing);
      std::string why;
      EXPECT_TRUE(wellFormed(outgoing, why)) << "cycle " << i << ": " << why << "\n" << outgoing;
      if (outgoing.find("(beam ") != std::string::npos) ++*beams;
      endCycle(agent);
      const Behaviour* body = agent.behaviours->getBodyBehaviour();
      if (agent.worldModel->isStarted() && body != nullptr &&
          (bodies.empty() || *bodies.back() != typeid(*body))) {
        bodies.push_back(&typeid(*body));
      }
    }
    return bodies;
  }

  AgentObjects agent;
  ScenarioPlanner* planner = nullptr;  // owned by agent
};

struct ReplayCase {
  const char* words;
  const std::type_info* firstBody;  // the body behaviour the first step hands over in play
};

TEST_F(ScenarioReplay, EveryScriptAnswersWellFormedCommandsAndRunsItsFirstStep) {
  const ReplayCase cases[] = {
      {"walk-to 3 0", &typeid(MoveToTarget)},
      {"diagonal-to -4 2", &typeid(DiagonalWalkBehaviour)},
      {"side-step 2", &typeid(SideWalkBehaviour)},
      {"face-ball", &typeid(TurnToTarget)},
      {"go-to-ball", &typeid(MoveToBall)},
      {"kick-to-goal", &typeid(MoveToBall)},
      {"dive right get-up", &typeid(DiveBehaviour)},
      {"goalie-line", &typeid(GoalieMoveToTarget)},
      {"wait 1 walk-to 5 5", &typeid(StopBehaviour)},
      {"plan attacker", nullptr},
      {"plan goalie", nullptr},
      {"plan supporter", nullptr},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.words);
    build(c.words);
    int beams = 0;
    const std::vector<const std::type_info*> bodies = replay(&beams);
    // Before kick-off the sensing step beams as the agent's does.
    EXPECT_GE(beams, 1);
    ASSERT_FALSE(bodies.empty());
    if (c.firstBody != nullptr) {
      EXPECT_EQ(*bodies.front(), *c.firstBody) << bodies.front()->name();
    }
    deleteAgentObjects(agent);
  }
}

TEST_F(ScenarioReplay, WaitThenWalkStartsWalkingAfterItsWait) {
  // The session plays on for about 3 s: a 1 s wait gives way to the walk, a stop-after at 2 s
  // to standing.
  build("wait 1 walk-to 5 5 stop-after 2");
  int beams = 0;
  const std::vector<const std::type_info*> bodies = replay(&beams);
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(*bodies[0], typeid(StopBehaviour));
  EXPECT_EQ(*bodies[1], typeid(MoveToTarget));
  EXPECT_EQ(*bodies[2], typeid(StopBehaviour));
  EXPECT_EQ(planner->getStepIndex(), 1u);
}

TEST_F(ScenarioReplay, TheMotionLogNamesEachChangeOfTheBodyMotionOnce) {
  // Standing before play, then the side step: one line each; without the word, no line.
  build("log-motion side-step 2");
  int beams = 0;
  testing::internal::CaptureStderr();
  replay(&beams);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("motion "), 0u) << log;
  const std::size_t side = log.find(" WALKS\n");
  ASSERT_NE(side, std::string::npos) << log;
  EXPECT_EQ(log.find(" WALKS\n", side + 1), std::string::npos) << log;
  EXPECT_NE(log.find(" STOP\n"), std::string::npos) << log;
  deleteAgentObjects(agent);

  build("side-step 2");
  testing::internal::CaptureStderr();
  replay(&beams);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("motion "), std::string::npos);
}

TEST_F(ScenarioReplay, AReachedPointEndsTheScriptStanding) {
  // The recorded player stands at (-1, 0) of its own frame all session.
  build("walk-to -1 0");
  int beams = 0;
  const std::vector<const std::type_info*> bodies = replay(&beams);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(*bodies[0], typeid(StopBehaviour));
  EXPECT_EQ(planner->getStepIndex(), 1u);
}

}  // namespace

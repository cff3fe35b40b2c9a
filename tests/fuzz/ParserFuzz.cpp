// libFuzzer target: arbitrary bytes as server messages (one per line) into a fresh world model,
// then the self model's checks on what was parsed, and the same bytes through the say-message
// decoder. Any crash, sanitizer report, out-of-bounds read or endless loop is a bug.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "Parser.h"
#include "SExpression.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr int kMaxMessages = 16;

void exerciseWorld(WorldModel& world, AgentModel& agent) {
  agent.checkIfFall();
  agent.getFalls();
  world.getBallTheta();
  world.getBallDistance();
  world.isGoalAtFront();
  world.getNumberOfOurPlayersInOurPenaltyArea();
  for (Player& p : world.getCurrentFrame().getSeenOppPlayers()) world.isPlayerFall(p);
  for (Player& p : world.getCurrentFrame().getSeenOurPlayers()) world.isPlayerFall(p);
  agent.isBallAlone();
  agent.isFacingFreeSpace();
  agent.isFacingGoal();
  agent.isPlayerBetweenBallAndMe();
  agent.isInBeamArea();
}

void decodeTeamMessage(std::string_view text) {
  Parser::deCodeAscii(text);
  Parser::deCodeFloat(text);
  Parser::deCodeBall(text);
  if (Parser::isTeamPayload(text)) {
    // A payload in the team format holds only printable characters, so each coded value is
    // 0 to 87; which of them a team-mate can say is checked on hearing (below).
    const int robot = Parser::deCodeAscii(text.substr(6, 1));
    if (robot < 0 || robot > AgentCommunication::kMaxCoded) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Utility::serverTime = 0.0f;
  WorldModel world;
  world.setOurTeamName("Probe");
  world.setMyNum(2);
  world.setConfidence(100);
  AgentCommunication messenger;
  Parser parser(&world, &messenger);
  AgentModel agent(&world, 2);

  size_t start = 0;
  for (int n = 0; n < kMaxMessages && start <= input.size(); ++n) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    parser.parse(input.substr(start, end - start));
    world.setStarted(n % 2 == 1);
    exerciseWorld(world, agent);
    start = end + 1;
  }

  // The decoder on its own, and heard through the parser in both hear forms.
  decodeTeamMessage(input);
  SExpression four(std::string("hear"), "Other 1.0 -30 " + input);
  parser.parseHeard(four);
  SExpression three(std::string("hear"), "1.0 -30 " + input);
  parser.parseHeard(three);
  if (messenger.isHeard()) {
    // A message taken names a uniform number that indexes a team table safely.
    const int robot = messenger.getHeardMessage().getRobotID();
    if (robot < 1 || robot > 11) __builtin_trap();
    Message echo = messenger.getHeardMessage();
    AgentCommunication speaker;
    speaker.say(echo);
    if (speaker.getSayString().size() != 20) __builtin_trap();
  }
  return 0;
}

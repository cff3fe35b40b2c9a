/*
 * Finds the built-in attacking situation nearest to what the agent sees now. CBRRun takes the seen
 * players from the newest frame, counts those with an id and passes both to CheckCaseBase, which
 * goes through the cases in table order. For each one it measures the attacker and ball distances,
 * pairs seen players with the case's slots, and weighs the four costs into a rank, the lowest of
 * which wins. The steps hand results on through members such as supporterSlots and supporterRank,
 * so their order matters.
 */
#include "CaseBase.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "Frame.h"
#include "GeometryUtility.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToTarget.h"
#include "StopBehaviour.h"
#include "TurnToTarget.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// Team-mate and opponent lists hold nine entries; unused ones carry the end marker.
constexpr std::size_t kListEntries = 9;
// countSlots compares z with the same float constant exactly, so a marker must be written from it
// and not computed.
const Salt::Vector3f kEndMarker(0, 0, Case::kSlotEnd);

// The payload every built-in case carries.
constexpr int kPlayType = 3;
constexpr int kSupporterRole = 3;
constexpr int kAttackerMove = 2;
const std::vector<int> kSupporterMoves = {4, 4, 10, 10, 10, 10, 10, 10, 10};

// Weights of the case rank: the attacker's and the ball's distance, the opponent and the
// team-mate costs.
constexpr float kAttackerWeight = 5;
constexpr float kBallWeight = 5;
constexpr float kOpponentWeight = 3;
constexpr float kSupporterWeight = 4;

struct Point {
  float x, y, z;
};

// The lists only refer to arrays that live as long as the kCases table, so rows are read in place
// by reference.
struct CaseRow {
  Point attacker;
  Point ball;
  std::initializer_list<Point> teammates;
  std::initializer_list<Point> opponents;
};

// Field frame, metres.
const CaseRow kCases[] = {
    {{6, 0, 0}, {6.5f, 0, 0}, {}, {}},
    {{3, 0, 0}, {4, 0, 0}, {{2, 1, 0}}, {{8, 0, 0}, {6, 2, 0}, {6, -2, 0}}},
    {{6, 0, 0}, {6.5f, 0, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{4, 5, 0}, {4.5f, 4.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{2, 5, 0}, {2.5f, 4.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{0, 5, 0}, {0.5f, 4.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{6, 3, 0}, {6.5f, 2.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{8, 3, 0}, {8.5f, 2.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{4, 3, 0}, {4.5f, 2.5f, 0}, {{2, 1, 0}}, {{8, 0, 0}}},
    {{2, 3, 0}, {2.5f, 2.5f, 0}, {}, {{8, 0, 0}}},
    {{0, 3, 0}, {0.5f, 2.5f, 0}, {}, {{8, 0, 0}}},
    {{2, 0, 0}, {4, 0, 0}, {{0.5f, 0, 0}}, {{6.1f, 0, 0}}},
    {{-1.05f, 0, 0}, {0, 0, 0}, {{-2, -2, 0}, {-2, 2.01f, 0}, {-3, 0, 0}}, {}},
    {{2, 5, 0}, {2.5f, 4.5f, 0}, {{4.5f, 4.5f, 0}}, {}},
    {{2, -3, 0}, {2.5f, -3, 0}, {}, {{4, -1.5f, 0}}},
    {{2, -4, 0}, {3, -4, 0}, {{3.5f, -2.5f, 0}}, {{4.5f, -2, 0}}},
    {{1, 5, 0}, {1.5f, 4.5f, 0}, {{0, 3, 0}, {-2, 0, 0}, {-3, -2, 0}, {-5, -4, 0}}, {}},
    {{6.5f, 2, 0}, {6.75f, 1.75f, 0}, {{6, -2, 0}}, {{8, 0, 0}}},
    {{1, 2.5f, 0}, {1, 2.25f, 0}, {{1, -1, 0}}, {}},
    {{2, 2, 0}, {1, 1, 0}, {{3, -2, 0}}, {{3.5f, 0, 0}}},
    // z = 31 is not the end marker: this case has one opponent.
    {{7, 0, 0}, {7.25f, 0, 0}, {}, {{0, 0, 31}}},
    {{-2, -3, 0},
     {3, -2, 0},
     {{-1, -2, 0}, {-3, 2, 0}, {-5, -1, 0}},
     {{-4, 0, 0}, {-0.5f, 0.5f, 0}, {1, -1.5f, 0}, {5, -2, 0}}},
    {{-5, 7.25f, 0},
     {-4.75f, 7, 0},
     {{5, 0, 0}, {-3, 3, 0}, {-1, 2, 0}, {-7, 2, 0}},
     {{-1, 5, 0}, {0.5f, 2, 0}, {-0.5f, 0, 0}, {7, 0, 0}}},
    {{10.75f, 7.25f, 0},
     {10.5f, 7, 0},
     {{7, 4, 0}, {6, 2, 0}, {5, -1, 0}, {8, 0, 0}},
     {{10, 0, 0}, {9, 1.5f, 0}, {8, 1, 0}, {8, -1, 0}, {7, 0, 0}}},
    {{-8.75f, -2, 0},
     {-8.5f, -2, 0},
     {{-10, 0, 0}, {-7, 2, 0}, {-5, -6, 0}, {-5, -1, 0}, {-1, 3, 0}, {1.5f, -5, 0}},
     {}},
    {{-5, 1.5f, 0},
     {-5, -0.5f, 0},
     {{-10, 0, 0}, {-8, 2, 0}, {-8, -1, 0}, {-4, -3, 0}, {-1.5f, 0, 0}},
     {{-4.5f, -0.5f, 0}, {-6, -3, 0}, {-0.5f, 0, 0}}},
};

Salt::Vector3f vec(const Point& p) { return Salt::Vector3f(p.x, p.y, p.z); }

// Pads with end markers up to nine entries: three points give three entries and six markers. A
// longer list keeps its full length and gets no marker, and countSlots then stops at the end of
// the list.
std::vector<Salt::Vector3f> slotList(std::initializer_list<Point> points) {
  std::vector<Salt::Vector3f> list;
  for (const Point& p : points) list.push_back(vec(p));
  list.resize(std::max(list.size(), kListEntries), kEndMarker);
  return list;
}

// Entries before the first end marker.
int countSlots(const std::vector<Salt::Vector3f>& list) {
  int n = 0;
  while (n < static_cast<int>(list.size()) && list[n].z() != Case::kSlotEnd) ++n;
  return n;
}

int countWithId(const std::vector<Player>& players) {
  int n = 0;
  for (const Player& p : players) {
    if (!p.idRef().empty()) ++n;
  }
  return n;
}

// The sum over the slots up to the first one without a match.
float matchedSum(const std::vector<float>& distances) {
  float sum = 0;
  // Distances 1.5, 2, -1, 3 give 3.5: the sum stops at the -1, and the 3 behind it is not added.
  for (float d : distances) {
    if (d == static_cast<float>(Case::kNoMatch)) break;
    sum += d;
  }
  return sum;
}

}  // namespace

CaseBase::CaseBase(WorldModel* worldModel, AgentModel* agentModel,
                   MotionInterface* motionInterface, Message* message)
    : message(message),
      worldModel(worldModel),
      agentModel(agentModel),
      motionInterface(motionInterface),
      opponentCount(0),
      teammateCount(0),
      supporterSlots(0),
      opponentSlots(0),
      attackerDistance(0),
      ballDistance(0),
      bestRank(kNoRank),
      supporterRank(0),
      opponentRank(0),
      moveToTarget(new MoveToTarget(worldModel, agentModel, worldModel->getBallPolar())),
      turnToTarget(new TurnToTarget(worldModel, agentModel, worldModel->getBallPolar())),
      stop(new StopBehaviour(worldModel, agentModel)),
      headTrack(new HeadTrackTarget(worldModel, agentModel)),
      lookAhead(new LookAheadBehaviour(worldModel, agentModel)) {
  moveToTarget->setTarget(worldModel->getBallPosition());
  buildCases();
}

CaseBase::~CaseBase() {
  delete moveToTarget;
  delete turnToTarget;
  delete stop;
  delete headTrack;
  delete lookAhead;
}

// Ids follow the row order. A second call would append the rows again with repeated ids, so it
// runs once, from the constructor.
void CaseBase::buildCases() {
  const std::vector<int> supporterRoles(kListEntries, kSupporterRole);
  int id = 0;
  for (const CaseRow& row : kCases) {
    Case c;
    c.setCase(id++, vec(row.attacker), slotList(row.teammates), slotList(row.opponents),
              vec(row.ball), kPlayType, supporterRoles, kSupporterMoves, kAttackerMove);
    cases.push_back(c);
  }
}

Case CaseBase::CBRRun() {
  Frame& frame = worldModel->getCurrentFrame();
  seenTeammates = frame.getSeenOurPlayers();
  seenOpponents = frame.getSeenOppPlayers();
  opponentCount = countWithId(seenOpponents);
  teammateCount = countWithId(seenTeammates);
  chosenCase = CheckCaseBase(opponentCount, teammateCount, seenOpponents, seenTeammates);
  return chosenCase;
}

// Both numbers must count the players with an id in the lists that come with them, since they
// decide how many slots are matched and how many players are extra.
Case CaseBase::CheckCaseBase(int opponentNumber, int teammateNumber,
                             std::vector<Player> opponents, std::vector<Player> teammates) {
  opponentCount = opponentNumber;
  teammateCount = teammateNumber;
  bestRank = kNoRank;
  for (Case& c : cases) {
    // Matching blanks the id of each player it takes, so every case needs fresh copies; otherwise
    // later cases would find the players already gone.
    candidateTeammates = teammates;
    candidateOpponents = opponents;
    supporterDistances.assign(Case::kMatchSlots, static_cast<float>(Case::kNoMatch));
    opponentDistances.assign(Case::kMatchSlots, static_cast<float>(Case::kNoMatch));

    attackerDistance = AttackerDistance(c.attackerPosition);
    c.lastMatchPosition = worldModel->getMyPosition();
    ballDistance = BallDistance(c.ballPosition);
    c.lastMatchBallPosition = worldModel->getBallPosition();

    // The slot count has to be set before the matching call, which reads it from the member and
    // leaves its cost in supporterRank.
    supporterSlots = countSlots(c.supporterPositions);
    matchTeammates(c);
    opponentSlots = countSlots(c.opponentPositions);
    matchOpponents(c);

    c.rank = CaseRank(attackerDistance, ballDistance, opponentRank, supporterRank);
    // Strictly lower: on equal ranks the earlier case stays.
    if (c.rank < bestRank) {
      bestRank = c.rank;
      // Copied after the rank and the matched ids are written, so the kept case carries its own
      // bookkeeping.
      bestCase = c;
    }
  }
  return bestCase;
}

// Greedy in slot order: each slot takes the nearest player still free, even if another pairing
// would cost less. With slots at x = 0 and 1 and team-mates at 0.6 and -1, the first slot takes
// the one at 0.6 and the second is left with 2 m, 2.6 in all, where the other pairing gives 1.4.
void CaseBase::matchTeammates(Case& c) {
  if (supporterSlots == 0) {
    supporterRank = 0;
    return;
  }
  // Too few team-mates gives the flat cost of 100 with no pairing; weighted by 4 it adds 400 to
  // the rank.
  if (teammateCount < supporterSlots) {
    supporterRank = kMissingTeammates;
    return;
  }
  // The distance and id lists have seven entries, so both limits stop at seven even if the case or
  // the frame holds more.
  const int slots = std::min(supporterSlots, Case::kMatchSlots);
  const std::size_t scanned =
      std::min(candidateTeammates.size(), static_cast<std::size_t>(Case::kMatchSlots));
  for (int j = 0; j < slots; ++j) {
    float best = kMatchRadius;
    for (std::size_t k = 0; k < scanned; ++k) {
      const Player& p = candidateTeammates[k];
      if (p.idRef().empty()) continue;
      const float d = SupporterDistance(c.supporterPositions[j], p.getPosition());
      if (d < best) {
        c.matchedSupporterIds[j] = Utility::stringToInt(p.getId());
        best = d;
        supporterDistances[j] = d;
      }
    }
    // A slot without a match keeps its earlier id, and that id is taken out all the same.
    const std::string matched = Utility::intToString(c.matchedSupporterIds[j]);
    // Blanking the id instead of erasing the entry keeps the indexes and the scan length valid for
    // the next slot.
    for (std::size_t k = 0; k < scanned; ++k) {
      if (candidateTeammates[k].idRef() == matched) candidateTeammates[k].setId("");
    }
  }
  supporterRank = SupRank(supporterDistances, teammateCount - supporterSlots);
}

// Unlike with team-mates, too few opponents do not end the matching: only as many slots are tried
// as opponents are seen, and the difference passed to OpRank turns negative.
void CaseBase::matchOpponents(Case& c) {
  const int slots = std::min({opponentCount, opponentSlots, Case::kMatchSlots});
  const std::size_t scanned =
      std::min(candidateOpponents.size(), static_cast<std::size_t>(Case::kMatchSlots));
  for (int j = 0; j < slots; ++j) {
    float best = kMatchRadius;
    // The scan ends at the first entry without an id, a matched one included.
    for (const Player& p : candidateOpponents) {
      if (p.idRef().empty()) break;
      const float d = OpponentDistance(c.opponentPositions[j], p.getPosition());
      if (d < best) {
        c.matchedOpponentIds[j] = Utility::stringToInt(p.getId());
        best = d;
        opponentDistances[j] = d;
      }
    }
    const std::string matched = Utility::intToString(c.matchedOpponentIds[j]);
    for (std::size_t k = 0; k < scanned; ++k) {
      if (candidateOpponents[k].idRef() == matched) candidateOpponents[k].setId("");
    }
  }
  opponentRank = OpRank(opponentDistances, opponentCount - opponentSlots);
}

float CaseBase::AttackerDistance(Salt::Vector3f position) {
  return GeometryUtility::getDistanceBetweenTwoPoints(worldModel->getMyPosition(), position);
}

float CaseBase::BallDistance(Salt::Vector3f position) {
  return GeometryUtility::getDistanceBetweenTwoPoints(worldModel->getBallPosition(), position);
}

float CaseBase::SupporterDistance(Salt::Vector3f a, Salt::Vector3f b) {
  return GeometryUtility::getDistanceBetweenTwoPoints(a, b);
}

float CaseBase::OpponentDistance(Salt::Vector3f a, Salt::Vector3f b) {
  return GeometryUtility::getDistanceBetweenTwoPoints(a, b);
}

// Extra team-mates lower the cost: distances adding up to 5 with two extra players give 5 - 4 = 1,
// and a sum of 3 gives -1, which becomes 0.
float CaseBase::SupRank(const std::vector<float>& distances, int n) {
  const float rank = matchedSum(distances) - kExtraPlayerCost * n;
  return rank < 0 ? 0 : rank;
}

// Here extras raise the cost: a sum of 3 with two extra opponents gives 7. A negative n lowers it,
// so 3 with n = -2 gives -1, which becomes 0.
float CaseBase::OpRank(const std::vector<float>& distances, int n) {
  const float rank = matchedSum(distances) + kExtraPlayerCost * n;
  return rank < 0 ? 0 : rank;
}

// An attacker 1 m off, a ball 2 m off, opponent cost 3 and team-mate cost 0.5 give 5 + 10 + 9 + 2
// = 26.
float CaseBase::CaseRank(float attacker, float ball, float opponent, float supporter) {
  return kAttackerWeight * attacker + kBallWeight * ball + kOpponentWeight * opponent +
         kSupporterWeight * supporter;
}

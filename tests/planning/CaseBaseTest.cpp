// The case base: ranks of the built-in cases against a frame whose players come through the
// parser, the slot matching, ties, the rank helpers and the case value itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "CaseBase.h"
#include "Message.h"
#include "Parser.h"
#include "Utility.h"
#include "VisionInterfaces.h"
#include "WorldModel.h"

namespace {

constexpr const char* kTeam = "Torvane";

// A world fed by the parser; player polars as seen from the agent's pose facing 0.
struct Scene {
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 7};
  VisionInterfaces vision{&world, &agent};
  Message message;
  CaseBase caseBase{&world, &agent, nullptr, &message};

  Scene() {
    Utility::serverTime = 0.0f;
    world.setMyNum(7);
    world.setOurTeamName(kTeam);
    agent.setMyDirection(0.0f);
  }
  ~Scene() { Utility::serverTime = 0.0f; }

  void see(const std::string& players, const Salt::Vector3f& me, const Salt::Vector3f& ball) {
    parser.parse("(time (now 100))(GS (t 5) (pm PlayOn))(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))"
                 "(See (B (pol 1 0 0))" +
                 players + ")");
    world.setMyPosition(me);
    Frame& f = world.getCurrentFrame();
    for (Player& p : f.getSeenOurPlayers()) vision.predictPlayer(p);
    for (Player& p : f.getSeenOppPlayers()) vision.predictPlayer(p);
    world.setBallPosition(ball);
  }
};

// A player seen at the given polar; an empty id leaves the id out of the text.
std::string player(const char* team, const char* id, const char* polar) {
  std::string text = std::string(" (P (team ") + team + ")";
  if (*id) text += std::string(" (id ") + id + ")";
  return text + " (head (pol " + polar + ")))";
}

float planar(float x, float y) { return std::hypot(x, y); }

}  // namespace

TEST(CaseBase, BuiltInCases) {
  Scene s;
  const std::vector<Case>& cases = s.caseBase.getCases();
  ASSERT_EQ(cases.size(), 26u);
  struct Row {
    int id;
    int teammates;
    int opponents;
  };
  // Slot counts up to the end marker; case 20's opponent has z = 31 and counts.
  const Row rows[] = {{0, 0, 0}, {1, 1, 3}, {12, 3, 0}, {20, 0, 1}, {21, 3, 4}, {23, 4, 5},
                      {24, 6, 0}, {25, 5, 3}};
  for (const Row& r : rows) {
    const Case& c = cases[r.id];
    EXPECT_EQ(c.id, r.id);
    ASSERT_EQ(c.supporterPositions.size(), 9u);
    ASSERT_EQ(c.opponentPositions.size(), 9u);
    EXPECT_EQ(c.supporterPositions[r.teammates].z(), Case::kSlotEnd) << r.id;
    EXPECT_EQ(c.opponentPositions[r.opponents].z(), Case::kSlotEnd) << r.id;
    for (int k = 0; k < r.teammates; ++k) EXPECT_NE(c.supporterPositions[k].z(), Case::kSlotEnd);
    for (int k = 0; k < r.opponents; ++k) EXPECT_NE(c.opponentPositions[k].z(), Case::kSlotEnd);
    EXPECT_EQ(c.matchedSupporterIds, std::vector<int>(7, -1));
    EXPECT_EQ(c.matchedOpponentIds, std::vector<int>(7, -1));
    EXPECT_EQ(c.playType, 3);
    EXPECT_EQ(c.supporterRoles, std::vector<int>(9, 3));
    EXPECT_EQ(c.supporterMoves, (std::vector<int>{4, 4, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(c.attackerMove, 2);
  }
  EXPECT_EQ(cases[23].attackerPosition, Salt::Vector3f(10.75f, 7.25f, 0));
  EXPECT_EQ(cases[22].ballPosition, Salt::Vector3f(-4.75f, 7, 0));
  EXPECT_EQ(cases[20].opponentPositions[0], Salt::Vector3f(0, 0, 31));
}

TEST(CaseBase, NoPlayersSeen) {
  // Agent at (6, 0), ball at (6.5, 0): case 0 fits exactly; cases with team-mates cost 400 more.
  Scene s;
  s.see("", Salt::Vector3f(6, 0, 0), Salt::Vector3f(6.5f, 0, 0));
  const Case best = s.caseBase.CBRRun();
  EXPECT_EQ(best.id, 0);
  EXPECT_EQ(best.rank, 0.0f);
  const std::vector<Case>& cases = s.caseBase.getCases();
  EXPECT_FLOAT_EQ(cases[2].rank, 400.0f);
  // Case 9: attacker (2, 3), ball (2.5, 2.5), opponents only: no team-mate part, no opponent
  // part (one missing opponent lowers a zero cost).
  EXPECT_FLOAT_EQ(cases[9].rank, 5 * planar(4, -3) + 5 * planar(4, -2.5f));
  EXPECT_FLOAT_EQ(cases[16].rank, 5 * planar(5, -5) + 5 * planar(5, -4.5f) + 400);
  for (const Case& c : cases) {
    EXPECT_EQ(c.lastMatchPosition, Salt::Vector3f(6, 0, 0));
    EXPECT_EQ(c.lastMatchBallPosition, Salt::Vector3f(6.5f, 0, 0));
  }
}

TEST(CaseBase, EqualRanksKeepTheLowerId) {
  // Case 0 (6, 0)/(6.5, 0) and case 20 (7, 0)/(7.25, 0) both lie 0.5 m and 0.375 m away.
  Scene s;
  s.see("", Salt::Vector3f(6.5f, 0, 0), Salt::Vector3f(6.875f, 0, 0));
  Case best = s.caseBase.CBRRun();
  EXPECT_EQ(s.caseBase.getCases()[0].rank, s.caseBase.getCases()[20].rank);
  EXPECT_EQ(best.id, 0);
  s.see("", Salt::Vector3f(6.6f, 0, 0), Salt::Vector3f(6.875f, 0, 0));
  best = s.caseBase.CBRRun();
  EXPECT_EQ(best.id, 20);
}

TEST(CaseBase, MatchesSeenPlayersToSlots) {
  // Agent and ball of case 1, with its team-mate (2, 1) and its opponents (8, 0), (6, 2) and
  // (6, -2) seen from (3, 0), the opponent at (8, 0) listed last.
  Scene s;
  s.see(player(kTeam, "9", "1.41421 135 0") + player("Other", "4", "3.60555 33.6901 0") +
            player("Other", "5", "3.60555 -33.6901 0") + player("Other", "1", "5 0 0"),
        Salt::Vector3f(3, 0, 0), Salt::Vector3f(4, 0, 0));
  const Case best = s.caseBase.CBRRun();
  EXPECT_EQ(best.id, 1);
  EXPECT_NEAR(best.rank, 0.0f, 1e-3f);
  EXPECT_EQ(best.matchedSupporterIds[0], 9);
  // Slot (8, 0) takes number 1, slot (6, 2) number 4; then the first entry has lost its id and
  // the scan for slot (6, -2) ends at once.
  EXPECT_EQ(best.matchedOpponentIds, (std::vector<int>{1, 4, -1, -1, -1, -1, -1}));

  // Case 11, one slot of each: the one team-mate fills its slot, the nearest opponent with an id
  // takes the opponent slot, and the two extra opponents raise its cost by 2 each.
  const Case& c11 = s.caseBase.getCases()[11];
  const float attacker = 1.0f;              // (3, 0) to (2, 0); the ball lies on (4, 0)
  const float teammate = planar(1.5f, 1);   // (0.5, 0) to (2, 1)
  const float opponent = 1.9f;              // (6.1, 0) to (8, 0)
  EXPECT_EQ(c11.matchedSupporterIds[0], 9);
  EXPECT_EQ(c11.matchedOpponentIds[0], 1);
  EXPECT_NEAR(c11.rank, 5 * attacker + 3 * (opponent + 2 * 2) + 4 * teammate, 1e-3f);

  // One team-mate more than the case's one slot lowers its cost by 2 (here to the floor of 0);
  // the extra one, at (8, 3), is far from the slot and is not matched.
  Scene extra;
  extra.see(player(kTeam, "9", "1.41421 135 0") + player(kTeam, "10", "5.83095 30.9638 0") +
                player("Other", "4", "3.60555 33.6901 0") +
                player("Other", "5", "3.60555 -33.6901 0") + player("Other", "1", "5 0 0"),
            Salt::Vector3f(3, 0, 0), Salt::Vector3f(4, 0, 0));
  extra.caseBase.CBRRun();
  const Case& e11 = extra.caseBase.getCases()[11];
  EXPECT_EQ(e11.matchedSupporterIds[0], 9);
  EXPECT_NEAR(e11.rank, 5 * attacker + 3 * (opponent + 2 * 2) + 4 * 0.0f, 1e-3f);
}

TEST(CaseBase, PlayersWithoutIdAreNeitherCountedNorMatched) {
  Scene named;
  named.see(player(kTeam, "9", "4.12311 165.964 0"), Salt::Vector3f(6, 0, 0),
            Salt::Vector3f(6.5f, 0, 0));
  named.caseBase.CBRRun();
  const Case& withId = named.caseBase.getCases()[2];
  EXPECT_EQ(withId.matchedSupporterIds[0], 9);
  EXPECT_NEAR(withId.rank, 0.0f, 1e-3f);

  Scene anonymous;
  anonymous.see(player(kTeam, "", "4.12311 165.964 0"), Salt::Vector3f(6, 0, 0),
                Salt::Vector3f(6.5f, 0, 0));
  anonymous.caseBase.CBRRun();
  const Case& without = anonymous.caseBase.getCases()[2];
  EXPECT_EQ(without.matchedSupporterIds[0], -1);
  EXPECT_FLOAT_EQ(without.rank, 400.0f);
}

TEST(CaseBase, NothingBelowAThousandKeepsTheLastBest) {
  Scene s;
  Case best = s.caseBase.CBRRun();  // fresh world: the agent's position is unknown (-1000)
  EXPECT_EQ(best.id, -1);
  s.see("", Salt::Vector3f(6, 0, 0), Salt::Vector3f(6.5f, 0, 0));
  EXPECT_EQ(s.caseBase.CBRRun().id, 0);
  s.see("", Salt::Vector3f(-1000, -1000, -1000), Salt::Vector3f(6.5f, 0, 0));
  best = s.caseBase.CBRRun();
  EXPECT_EQ(best.id, 0);
  EXPECT_EQ(best.rank, 0.0f);
}

TEST(CaseBase, RankHelpers) {
  Scene s;
  CaseBase& b = s.caseBase;
  struct Row {
    std::vector<float> distances;
    int n;
    float sup;
    float op;
  };
  const Row rows[] = {
      {{1, 2, -1, 5}, 1, 1, 5},   // the sum stops at the first unmatched slot
      {{1, -1}, 3, 0, 7},         // never below 0
      {{0.5f, -1}, -2, 4.5f, 0},  // missing opponents lower the cost, to 0 at most
      {{-1, 4}, 0, 0, 0},
      {{}, 2, 0, 4},
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(b.SupRank(r.distances, r.n), r.sup);
    EXPECT_FLOAT_EQ(b.OpRank(r.distances, r.n), r.op);
  }
  EXPECT_FLOAT_EQ(b.CaseRank(1, 2, 3, 4), 40.0f);
  EXPECT_FLOAT_EQ(b.SupporterDistance(Salt::Vector3f(0, 0, 5), Salt::Vector3f(3, 4, 0)), 5.0f);
  EXPECT_FLOAT_EQ(b.OpponentDistance(Salt::Vector3f(1, 1, 0), Salt::Vector3f(1, -2, 9)), 3.0f);
}

TEST(Case, DefaultSetAndCopy) {
  Case c;
  EXPECT_TRUE(c.supporterPositions.empty());
  EXPECT_TRUE(c.matchedSupporterIds.empty());
  EXPECT_TRUE(c.label.empty());
  EXPECT_EQ(c.flagWord, 0);
  EXPECT_FALSE(c.finished);
  EXPECT_TRUE(c.active);

  c.setCase(4, Salt::Vector3f(1, 2, 0), {Salt::Vector3f(3, 4, 0)}, {}, Salt::Vector3f(5, 6, 0), 8,
            {1, 2}, {3}, 9);
  c.rank = 2.5f;
  const Case before = c;
  c.addCase();
  const Case copy = c;
  for (const Case* k : {static_cast<const Case*>(&c), &copy}) {
    EXPECT_EQ(k->id, 4);
    EXPECT_EQ(k->attackerPosition, before.attackerPosition);
    EXPECT_EQ(k->supporterPositions, before.supporterPositions);
    EXPECT_EQ(k->ballPosition, Salt::Vector3f(5, 6, 0));
    EXPECT_EQ(k->playType, 8);
    EXPECT_EQ(k->supporterRoles, (std::vector<int>{1, 2}));
    EXPECT_EQ(k->supporterMoves, std::vector<int>{3});
    EXPECT_EQ(k->attackerMove, 9);
    EXPECT_EQ(k->rank, 2.5f);
    EXPECT_EQ(k->matchedSupporterIds, std::vector<int>(7, -1));
    EXPECT_EQ(k->matchedOpponentIds, std::vector<int>(7, -1));
  }
}

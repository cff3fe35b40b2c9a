// One remembered attacking situation (field frame, metres): where the attacker, the ball, the
// team-mates and the opponents stood, with the bookkeeping of its last ranking. Built once by
// the case base, which writes the match fields on every check; plain value, copied freely.
#pragma once

#include <string>
#include <vector>

#include "Vector3f.h"

class Case {
 public:
  // z of the entry that ends a team-mate or opponent list.
  static constexpr float kSlotEnd = 30.0f;
  // Entries of the matched-id lists.
  static constexpr int kMatchSlots = 7;
  static constexpr int kNoMatch = -1;

  Case();
  Case(const Case&) = default;
  Case& operator=(const Case&) = default;
  virtual ~Case();

  // The payload values are carried with the case and read by nothing.
  void setCase(int id, Salt::Vector3f attackerPosition,
               std::vector<Salt::Vector3f> supporterPositions,
               std::vector<Salt::Vector3f> opponentPositions, Salt::Vector3f ballPosition,
               int playType, std::vector<int> supporterRoles, std::vector<int> supporterMoves,
               int attackerMove);
  // Does nothing.
  void addCase();

  Salt::Vector3f attackerPosition;
  std::vector<Salt::Vector3f> supporterPositions;  // up to the first entry with z = kSlotEnd
  std::vector<Salt::Vector3f> opponentPositions;   // the same
  Salt::Vector3f ballPosition;
  int playType;
  std::vector<int> supporterRoles;
  std::vector<int> supporterMoves;
  int attackerMove;
  int id;      // 0 to 25 for the built-in cases, kNoMatch for a default case
  float rank;  // matching cost of the last check, lower is better
  int flagWord;
  std::string label;
  bool applied;
  bool finished;
  bool active;
  std::vector<int> matchedSupporterIds;  // uniform numbers per team-mate slot
  std::vector<int> matchedOpponentIds;   // uniform numbers per opponent slot
  Salt::Vector3f lastMatchPosition;      // the agent's position at the last ranking
  Salt::Vector3f lastMatchBallPosition;  // the ball's position at the last ranking
  std::vector<Salt::Vector3f> supporterTargets;
  std::vector<Salt::Vector3f> opponentTargets;
};

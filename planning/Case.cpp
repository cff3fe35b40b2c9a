/*
 * Fills the plain record that the case base ranks. A default case has id -1 and empty lists, so
 * its matched-id lists have no entries to index until setCase has sized them. setCase replaces the
 * situation but leaves the rank, the label and the last-match positions as they were.
 */
#include "Case.h"

#include <utility>

Case::Case()
    : attackerPosition(0, 0, 0),
      ballPosition(0, 0, 0),
      playType(0),
      attackerMove(0),
      id(kNoMatch),
      rank(0),
      flagWord(0),
      applied(false),
      finished(false),
      active(true),
      lastMatchPosition(0, 0, 0),
      lastMatchBallPosition(0, 0, 0) {}

Case::~Case() = default;

void Case::setCase(int id, Salt::Vector3f attackerPosition,
                   std::vector<Salt::Vector3f> supporterPositions,
                   std::vector<Salt::Vector3f> opponentPositions, Salt::Vector3f ballPosition,
                   int playType, std::vector<int> supporterRoles,
                   std::vector<int> supporterMoves, int attackerMove) {
  this->id = id;
  this->attackerPosition = attackerPosition;
  this->supporterPositions = std::move(supporterPositions);
  this->opponentPositions = std::move(opponentPositions);
  this->ballPosition = ballPosition;
  this->playType = playType;
  this->supporterRoles = std::move(supporterRoles);
  this->supporterMoves = std::move(supporterMoves);
  this->attackerMove = attackerMove;
  // Every slot starts at -1, so ids from an earlier situation cannot be read as matches.
  matchedSupporterIds.assign(kMatchSlots, kNoMatch);
  matchedOpponentIds.assign(kMatchSlots, kNoMatch);
}

void Case::addCase() {}

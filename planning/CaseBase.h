// Recogniser of attacking situations: ranks 26 built-in cases against the newest frame (the
// agent's own position as the attacker's, the ball, the seen team-mates and opponents) and
// keeps the best. Reads the world model only; writes the cases' match bookkeeping. Nothing
// runs it at present; whoever builds it calls CBRRun when it wants a case.
#pragma once

#include <vector>

#include "Case.h"
#include "Player.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;
class MotionInterface;
class Message;
class MoveToTarget;
class TurnToTarget;
class StopBehaviour;
class HeadTrackTarget;
class LookAheadBehaviour;

class CaseBase {
 public:
  // Rank of a case before any is found; a case must rank below it to be chosen.
  static constexpr float kNoRank = 1000.0f;
  // Metres: a slot takes no player farther than this.
  static constexpr float kMatchRadius = 50.0f;
  // Team-mate cost when fewer team-mates are seen than the case has.
  static constexpr float kMissingTeammates = 100.0f;
  // Cost per seen player more (team-mates: less) than the case has.
  static constexpr float kExtraPlayerCost = 2.0f;

  CaseBase(WorldModel* worldModel, AgentModel* agentModel, MotionInterface* motionInterface,
           Message* message);
  virtual ~CaseBase();
  CaseBase(const CaseBase&) = delete;
  CaseBase& operator=(const CaseBase&) = delete;

  // Ranks every case against the newest frame's seen players; the best, also kept as
  // chosenCase.
  Case CBRRun();
  Case CheckCaseBase(int opponentNumber, int teammateNumber, std::vector<Player> opponents,
                     std::vector<Player> teammates);

  // Planar distances, metres: from the agent, from the ball, and between two points.
  float AttackerDistance(Salt::Vector3f position);
  float BallDistance(Salt::Vector3f position);
  float SupporterDistance(Salt::Vector3f a, Salt::Vector3f b);
  float OpponentDistance(Salt::Vector3f a, Salt::Vector3f b);
  // Sum of the distances up to the first unmatched slot (-1), less (SupRank) or plus (OpRank)
  // two per extra seen player n; never below 0.
  float SupRank(const std::vector<float>& distances, int n);
  float OpRank(const std::vector<float>& distances, int n);
  float CaseRank(float attacker, float ball, float opponent, float supporter);

  // The built-in cases with the bookkeeping of the last check, in id order.
  const std::vector<Case>& getCases() const { return cases; }

 private:
  void buildCases();
  void matchTeammates(Case& c);
  void matchOpponents(Case& c);

  Case bestCase;
  std::vector<Case> cases;
  Case chosenCase;
  // The collaborators every planner holds; matching cases reads only the world model.
  [[maybe_unused]] Message* message;
  WorldModel* worldModel;
  [[maybe_unused]] AgentModel* agentModel;
  [[maybe_unused]] MotionInterface* motionInterface;
  std::vector<Player> seenTeammates;
  std::vector<Player> seenOpponents;
  std::vector<Player> candidateTeammates;  // matched ones get an empty id
  std::vector<Player> candidateOpponents;
  int opponentCount;  // seen, with an id
  int teammateCount;
  int supporterSlots;  // of the case being ranked
  int opponentSlots;
  float attackerDistance;  // metres
  float ballDistance;      // metres
  float bestRank;
  float supporterRank;
  float opponentRank;
  std::vector<float> supporterDistances;  // metres per slot, -1 unmatched
  std::vector<float> opponentDistances;
  // Owned; none of the operations here uses them.
  MoveToTarget* moveToTarget;
  TurnToTarget* turnToTarget;
  StopBehaviour* stop;
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
};

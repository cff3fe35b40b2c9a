// Role assigner: once per cycle right after the sensing step, exchanges cost bids with team-mates
// through say messages (even cycle counts), chooses this player's role, handles falls, set plays,
// a crowded ball and the goalie's clearing run, and runs that role's planner. Reads the world and
// self models and the last heard message; writes the self model's role and role cost, the say
// text and the behaviour runner's slots. Built last by the entry; owns its planners and behaviours.
#pragma once

#include <map>
#include <vector>

#include "Message.h"
#include "Planner.h"
#include "Player.h"

class Attacker;
class RunnerAttacker;
class Supporter;
class Defender;
class GoaliePlanner;
class Behaviour;
class StopBehaviour;
class LookAheadBehaviour;
class HeadTrackTarget;
class StandUpBehaviour;
class HeadSearchTarget;
class MoveToTarget;

class RoleAssigner : public Planner {
 public:
  // Period of the bid exchange, cycles.
  static constexpr double sayCycle = 2.0;
  // A heard bid counts for this long after its hear time, seconds of game time: a team-mate
  // that stops speaking must not hold the attacker role away from the others.
  static constexpr float kBidLifetime = 2.0f;
  // Ball sightings older than this (seconds, game time) make the bid MAXROLECOST.
  static constexpr float kBallRecent = 1.0f;
  // Penalty on the bid with a player between the ball and the agent, seconds.
  static constexpr float kBlockedPenalty = 2.0f;
  // Attacker counter: set on the best bid, set when no team-mate has a real bid.
  static constexpr int kCounterBest = 12;
  static constexpr int kCounterUncontested = 9;
  // Localisation confidence (0 to 100) above which team-mates' distances are compared.
  static constexpr int kCompareConfidence = 90;
  // Heard best bid start value (above any bid) and the tolerances of the counter step.
  static constexpr int kNoHeardBid = 100;
  static constexpr double kBestBidSlack = 0.01;  // seconds
  static constexpr double kNoBidSlack = 0.05;    // seconds
  // Speakers: numbers 2 to 9 in turn, one per even cycle.
  static constexpr int kFirstSpeaker = 2;
  static constexpr int kSpeakers = 8;
  // Goalie clearing run, field metres and seen degrees (all comparisons strict).
  static constexpr double kBehindBallMaxY = 2.1;
  static constexpr double kClearMaxDistance = 1.5;
  static constexpr double kClearMaxX = -8.5;
  static constexpr double kClearMaxY = 2.5;
  static constexpr double kClearMaxBearing = 20.0;
  static constexpr double kClearCloseDistance = 0.3;

  RoleAssigner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
               AgentModel* agentModel, TeamStrategy* teamStrategy,
               AgentCommunication* agentCommunication);
  ~RoleAssigner() override;

  void plan() override;
  void init() override;

  void checkRole();
  void receiveMessage();
  void receiveBallPos();
  void calcAndSendCost(long cycle);
  void sendRole(float cost, long cycle);
  // Nothing calls it at present: the bid of a player that gives up the ball while down.
  void checkFallRole();

  // Whether the agent speaks at cycle count `cycle`.
  static bool isSpeaker(int num, long cycle);
  // Whether a stored message still counts at game time `now` (seconds).
  static bool isFresh(const Message& message, float now);

  Planner* getCurrentPlanner() const { return currentPlanner; }
  Role getDispatchedRole() const { return role; }
  int getAttackerCounter() const { return attackerCounter; }
  void setAttackerCounter(int c) { attackerCounter = c; }
  bool isNobodyNearer() const { return nobodyNearer; }
  Behaviour* getFallBehaviour() const { return fallBehaviour; }
  const std::map<int, Message>& getMessages() const { return messages; }

  // Owned, in creation order; public so tests can inspect them.
  Attacker* attacker;  // created, never run
  RunnerAttacker* runnerAttacker;
  Supporter* supporter;
  Defender* defender;  // no rule assigns its role
  GoaliePlanner* goaliePlanner;
  StopBehaviour* stopBehaviour;  // no rule uses it
  LookAheadBehaviour* lookAheadBehaviour;
  HeadTrackTarget* headTrackBehaviour;
  StandUpBehaviour* standUpBehaviour;
  HeadSearchTarget* headSearchBehaviour;
  MoveToTarget* holdBehaviour;

 private:
  // The goalie's clearing run: number 1 plays the attacker planner.
  bool goalieShouldClear();
  bool standUpInProgress() const;
  // Resets the attacker planner when it is the one being left (set plays, the hold, a new role).
  void leaveAttacker();
  // Runs `next` from now on, leaving the planner that ran before.
  void takeUp(Planner* next);

  bool nobodyNearer = false;
  Planner* currentPlanner = nullptr;  // not owned
  Role role = GOALIE;
  std::map<int, Message> messages;   // by sender's uniform number
  int attackerCounter = 0;
  Behaviour* fallBehaviour = nullptr;  // not owned
  // Simulation time at construction, seconds.
  float startTime;
};

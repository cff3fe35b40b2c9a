// Earlier attacker planner: kick, search, turn toward the ball, circle it or walk to it, the
// localisation confidence deciding whether position rules or the ball distance alone start a
// circling. Reads the world and self models; writes the self model's aligning, aligning-to-target
// and ok-to-kick flags and the behaviour runner's slots. The role assigner builds one and destroys
// it; nothing calls plan() or init() in play. The goalie planner runs the same tree on its own
// behaviours through planOver().
#pragma once

#include "AttackerTree.h"
#include "Case.h"
#include "Planner.h"

class MoveToTarget;
class TurnToTarget;
class StopBehaviour;
class DynamicStopBehaviour;
class ShootToTarget;
class HeadSearchBallGoal;
class LookDownBehaviour;

class Attacker : public Planner {
 public:
  // Kick window: ball within kKickDistance metres and kKickBearing degrees, exactly facing the
  // opponent goal, gait slower than kKickGain.
  static constexpr double kKickDistance = 0.3;
  static constexpr double kKickBearing = 15.0;
  static constexpr double kKickGain = 0.035;
  // A seen ball wider than kTurnBearing degrees and nearer than the align distance: turn to it.
  static constexpr float kTurnBearing = 35.0f;
  // Above kConfidenceBound (0-100) the position rules pick circling; at or below it the ball
  // distance alone does.
  static constexpr int kConfidenceBound = 50;
  // Field x (metres) splitting "facing the goal is enough" from "facing it exactly".
  static constexpr double kDeepX = 4.0;
  static constexpr double kAlignBearing = 35.0;  // degrees

  // The tree's differences from the live attacker's: stand-up first (turn latch only), no ball
  // sample, a turn only within one align distance, circling allowed while aligning, and the
  // circling latch never cleared. The aligned-turn bearing equals the turn bearing, so that
  // alternative adds nothing.
  static constexpr TreeRow kRow{TreeRow::StandUp::ClearTurnLatchOnly, kTurnBearing, 1.0f,
                                kTurnBearing, false, false, false};

  Attacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface, AgentModel* agentModel,
           TeamStrategy* teamStrategy, AgentCommunication* agentCommunication);
  ~Attacker() override;

  void plan() override;
  void init() override;

  // One cycle of this tree over a host's behaviours; confidenceBound as kConfidenceBound (the
  // goalie uses its own). The averages in behaviours are left untouched.
  static void planOver(WorldModel* worldModel, AgentModel* agentModel,
                       BehaviourInterface* behaviourInterface, const AttackerBehaviours& behaviours,
                       int confidenceBound);

  // Owned behaviours, in declaration order; public so tests can compare the runner's slots.
  MoveToTarget* moveToTarget;  // never chosen
  MoveToBall* moveToBall;      // also the object of the goal-facing predicates
  TurnToTarget* turnToTarget;  // never chosen
  BodySearchTarget* bodySearch;
  StopBehaviour* stop;                // never chosen
  DynamicStopBehaviour* dynamicStop;  // never chosen
  ShootToTarget* shootToTarget;       // never chosen
  KickToTarget* kickToTarget;
  StandUpBehaviour* standUp;
  AlignToTarget* alignToTarget;
  AlignToBall* alignToBall;
  HeadSearchTarget* headSearch;
  HeadSearchBallGoal* headSearchBallGoal;  // never chosen
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
  LookDownBehaviour* lookDown;  // never chosen
  Case caseRecord;              // held empty; nothing reads or writes it
};

// The scenario driver's planner, in the role assigner's place in the agent's cycle: once play
// has started it runs the scenario's steps one after the other, each a head and a body behaviour
// of its own (the kick step the attacker planner's tree, until one kick has ended), and stands
// when they are done. A fallen robot first gets up. Reads the world and self models; writes the
// behaviour runner's slots, and (when the script asks) each change of the body motion's type to
// standard error as "motion <time> <TYPE>", and each start and end of its own get-ups' runs as
// "getup <time> start|end-upright|end-lying". plan() runs once per cycle from the cycle.
#pragma once

#include <cstddef>

#include "Planner.h"
#include "Scenario.h"

class Behaviour;
class DiagonalWalkBehaviour;
class DiveBehaviour;
class GoalieMoveToTarget;
class HeadSearchTarget;
class HeadTrackTarget;
class LookAheadBehaviour;
class MoveToBall;
class MoveToTarget;
class RunnerAttacker;
class SideWalkBehaviour;
class StandUpBehaviour;
class StopBehaviour;
class TurnToTarget;

class ScenarioPlanner : public Planner {
 public:
  // Arrival, metres: a walk to a point ends this near it, a side step this near its y, a walk to
  // the ball this near the ball.
  static constexpr double kPointReached = 0.2;
  static constexpr double kLineReached = 0.15;
  static constexpr double kBallReached = 0.35;
  // The goalie's band along x behind and before its line, and the line's y limits (a post is at
  // 1 m), field metres.
  static constexpr double kGoalieBackX = -10.3;
  static constexpr double kGoalieFrontX = -9.7;
  static constexpr double kGoalieLineX = -10.0;
  static constexpr double kGoalieMaxY = 0.8;
  // A forced dive: the ball is put this far to the chosen side, metres.
  static constexpr float kDiveBallOffset = 1.0f;

  ScenarioPlanner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                  AgentModel* agentModel, TeamStrategy* teamStrategy,
                  AgentCommunication* agentCommunication, const Scenario& scenario);
  ~ScenarioPlanner() override;

  void plan() override;
  void init() override;

  // Index of the running step; the step count once all are done.
  std::size_t getStepIndex() const { return stepIndex; }

 private:
  // Runs the current step this cycle; true once it has ended.
  bool runStep(const Scenario::Step& step);
  bool runKickToGoal();
  void startStep();
  void set(Behaviour* head, Behaviour* body);
  double distanceTo(double x, double y) const;  // metres, from the agent

  Scenario scenario;
  std::size_t stepIndex = 0;
  float stepStart = 0.0f;  // s of simulation time
  float playStart = -1.0f;  // s of simulation time; < 0 before play
  bool stepFresh = true;    // the step has not run yet
  bool kickEnded = false;   // a kick motion has run to its end in this step
  int loggedMotion = -1;    // ActionType last written by the motion log; -1 before any
  bool getUpRunning = false;  // the own get-up's run was under way at the last log

  Planner* rolePlanner = nullptr;  // owned; the Plan step's
  // Owned; the kick step runs its tree with its own kick and align tests, so that the step
  // decides afresh each cycle as the attacker does.
  RunnerAttacker* attacker;

  // Owned behaviours.
  StopBehaviour* stop;
  StandUpBehaviour* standUp;
  MoveToTarget* moveToTarget;
  DiagonalWalkBehaviour* diagonalWalk;
  SideWalkBehaviour* sideWalk;
  TurnToTarget* turnToTarget;
  MoveToBall* moveToBall;
  DiveBehaviour* dive;
  GoalieMoveToTarget* goalieMove;
  HeadSearchTarget* headSearch;
  HeadTrackTarget* headTrack;
  LookAheadBehaviour* lookAhead;
};

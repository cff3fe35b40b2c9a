#include "ScenarioPlanner.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "DiagonalWalkBehaviour.h"
#include "DiveBehaviour.h"
#include "GoalieMoveToTarget.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "RunnerAttacker.h"
#include "Samples.h"
#include "SideWalkBehaviour.h"
#include "Supporter.h"
#include "StandUp.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "TurnToTarget.h"
#include "Utility.h"
#include "WorldModel.h"

ScenarioPlanner::ScenarioPlanner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                                 AgentModel* agentModel, TeamStrategy* teamStrategy,
                                 AgentCommunication* agentCommunication, const Scenario& scenario)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication),
      scenario(scenario),
      attacker(new RunnerAttacker(worldModel, behaviourInterface, agentModel, teamStrategy,
                                  agentCommunication)),
      stop(new StopBehaviour(worldModel, agentModel)),
      standUp(new StandUpBehaviour(worldModel, agentModel)),
      moveToTarget(new MoveToTarget(worldModel, agentModel, Polar())),
      diagonalWalk(new DiagonalWalkBehaviour(worldModel, agentModel)),
      sideWalk(new SideWalkBehaviour(worldModel, agentModel)),
      turnToTarget(new TurnToTarget(worldModel, agentModel, Polar())),
      moveToBall(new MoveToBall(worldModel, agentModel, Polar())),
      dive(new DiveBehaviour(worldModel, agentModel)),
      goalieMove(new GoalieMoveToTarget(worldModel, agentModel, Polar())),
      headSearch(new HeadSearchTarget(worldModel, agentModel)),
      headTrack(new HeadTrackTarget(worldModel, agentModel)),
      lookAhead(new LookAheadBehaviour(worldModel, agentModel)) {
  goalieMove->setBackX(kGoalieBackX);
  goalieMove->setFrontX(kGoalieFrontX);
}

ScenarioPlanner::~ScenarioPlanner() {
  // The runner may still point at these; it runs no more after the planner goes.
  behaviourInterface->setBehaviour(nullptr, nullptr);
  delete rolePlanner;
  delete attacker;
  delete stop;
  delete standUp;
  delete moveToTarget;
  delete diagonalWalk;
  delete sideWalk;
  delete turnToTarget;
  delete moveToBall;
  delete dive;
  delete goalieMove;
  delete headSearch;
  delete headTrack;
  delete lookAhead;
}

void ScenarioPlanner::init() {
  stepIndex = 0;
  playStart = -1.0f;
  stepFresh = true;
}

void ScenarioPlanner::set(Behaviour* head, Behaviour* bodyBehaviour) {
  behaviourInterface->setBehaviour(head, bodyBehaviour);
}

double ScenarioPlanner::distanceTo(double x, double y) const {
  return std::hypot(worldModel->getMyX() - x, worldModel->getMyY() - y);
}

void ScenarioPlanner::startStep() {
  stepStart = worldModel->getTime();
  stepFresh = false;
  kickEnded = false;
  for (Behaviour* b : {static_cast<Behaviour*>(moveToTarget), static_cast<Behaviour*>(diagonalWalk),
                       static_cast<Behaviour*>(sideWalk), static_cast<Behaviour*>(turnToTarget),
                       static_cast<Behaviour*>(moveToBall), static_cast<Behaviour*>(dive),
                       static_cast<Behaviour*>(goalieMove)}) {
    b->init();
  }
  dive->sideChosen = false;
  // Clears the aligning, turning and ok-to-kick flags, the kick and both side latches.
  attacker->init();
  const std::vector<Scenario::Step>& steps = scenario.getSteps();
  if (stepIndex < steps.size() && steps[stepIndex].kind == Scenario::StepKind::Plan &&
      rolePlanner == nullptr) {
    switch (steps[stepIndex].role) {
      case Scenario::Role::Goalie:
        rolePlanner = new GoaliePlanner(worldModel, behaviourInterface, agentModel, teamStrategy,
                                        agentCommunication);
        break;
      case Scenario::Role::Supporter:
        rolePlanner = new Supporter(worldModel, behaviourInterface, agentModel, teamStrategy,
                                    agentCommunication);
        break;
      case Scenario::Role::Attacker:
        rolePlanner = new RunnerAttacker(worldModel, behaviourInterface, agentModel, teamStrategy,
                                         agentCommunication);
        break;
    }
    rolePlanner->init();
  }
}

void ScenarioPlanner::plan() {
  if (scenario.getLogMotion()) {
    // The type the dispatcher recorded for the body motion handed in last cycle.
    const ActionType type = agentModel->getLastActionType();
    if (type != loggedMotion) {
      loggedMotion = type;
      std::cerr << "motion " << worldModel->getTime() << ' ' << Utility::actionTypeToString(type)
                << '\n';
    }
    // Each run of the driver's own get-ups: its start, and its end with the stand-up flag, so a
    // test can time a lying end against the next start (the type log misses a repeated type).
    const Action* current = standUp->getCurrentStandUp();
    const bool running =
        current != nullptr && StandUpBehaviour::isActionTypeFall(current->getType()) &&
        static_cast<const StandUp*>(current)->isUnderWay(worldModel->getTime());
    if (running != getUpRunning) {
      getUpRunning = running;
      const char* what = running                            ? "start"
                         : agentModel->isStandUpSucceed() ? "end-upright"
                                                          : "end-lying";
      std::cerr << "getup " << worldModel->getTime() << ' ' << what << '\n';
    }
  }
  // Before play the sensing step beams; the robot stands and looks round to localise.
  if (!worldModel->isStarted()) {
    set(headSearch, stop);
    return;
  }
  const float now = worldModel->getTime();
  if (playStart < 0.0f) playStart = now;
  const std::vector<Scenario::Step>& steps = scenario.getSteps();
  const bool planning = stepIndex < steps.size() && steps[stepIndex].kind == Scenario::StepKind::Plan;
  const bool kicking =
      stepIndex < steps.size() && steps[stepIndex].kind == Scenario::StepKind::KickToGoal;
  if (!planning && !kicking) {
    // Some behaviours read the smoothed ball; the planners and the attacker tree of the kick step
    // sample it themselves, once per cycle.
    Samples* samples = worldModel->getSamples();
    samples->addSamples(static_cast<float>(worldModel->getBallDistance()),
                        static_cast<float>(worldModel->getBallTheta()), now);
  }

  // A dive ends with the fall it causes, before the fall sends the robot to get up.
  if (stepIndex < steps.size() && steps[stepIndex].kind == Scenario::StepKind::Dive && !stepFresh &&
      agentModel->getFalls()) {
    ++stepIndex;
    stepFresh = true;
  }
  // The goalie's and the supporter's planners get up by themselves; the attacker's leaves falls
  // to the role assigner, whose place this planner takes.
  const bool plannerGetsUp = planning && steps[stepIndex].role != Scenario::Role::Attacker;
  if (!plannerGetsUp &&
      (agentModel->getFalls() || (standUp->isStarted() && !standUp->isFinished()))) {
    if (kicking) {
      // As the role assigner does for the attacker: after getting up the tree starts afresh.
      attacker->init();
    }
    set(lookAhead, standUp);
    return;
  }
  const float stopAfter = scenario.getStopAfter();
  if (stopAfter >= 0.0f && now - playStart >= stopAfter) {
    set(headSearch, stop);
    return;
  }
  // At most one step ends per cycle, so each runs at least once.
  while (stepIndex < steps.size()) {
    if (stepFresh) startStep();
    if (!runStep(steps[stepIndex])) return;
    ++stepIndex;
    stepFresh = true;
  }
  set(headSearch, stop);
}

bool ScenarioPlanner::runStep(const Scenario::Step& step) {
  const float now = worldModel->getTime();
  switch (step.kind) {
    case Scenario::StepKind::Wait:
      set(headSearch, stop);
      return now - stepStart >= step.seconds;
    case Scenario::StepKind::WalkTo:
    case Scenario::StepKind::DiagonalTo: {
      if (distanceTo(step.x, step.y) < kPointReached) return true;
      Behaviour* walk = step.kind == Scenario::StepKind::WalkTo
                            ? static_cast<Behaviour*>(moveToTarget)
                            : static_cast<Behaviour*>(diagonalWalk);
      walk->setTarget(Salt::Vector3f(step.x, step.y, 0.0f));
      set(headSearch, walk);
      return false;
    }
    case Scenario::StepKind::SideStep:
      if (std::fabs(worldModel->getMyY() - step.y) < kLineReached) return true;
      sideWalk->setTarget(Salt::Vector3f(static_cast<float>(worldModel->getMyX()), step.y, 0.0f));
      set(headSearch, sideWalk);
      return false;
    case Scenario::StepKind::FaceBall:
      // Ends on the turn's own bound, read from the ball's body-relative bearing.
      if (worldModel->isBallSeen() &&
          std::fabs(worldModel->getBallTheta()) < TurnToTarget::kDoneBearing && now > stepStart) {
        return true;
      }
      turnToTarget->setTarget(worldModel->getBallPolar());
      set(headTrack, turnToTarget);
      return false;
    case Scenario::StepKind::GoToBall:
      if (worldModel->isBallSeen() && worldModel->getBallDistance() < kBallReached) return true;
      moveToBall->setTarget(worldModel->getBallPolar());
      set(headTrack, moveToBall);
      return false;
    case Scenario::StepKind::KickToGoal:
      return runKickToGoal();
    case Scenario::StepKind::Dive:
      if (!dive->sideChosen) {
        // The dive goes to the side where the ball's path crosses the agent: a lone sample
        // beside the agent gives no path, so the dive takes that sample's side.
        const float x = static_cast<float>(worldModel->getMyX());
        const float y = static_cast<float>(worldModel->getMyY());
        std::fill(std::begin(dive->ballX), std::end(dive->ballX), DiveBehaviour::kNoSample);
        std::fill(std::begin(dive->ballY), std::end(dive->ballY), DiveBehaviour::kNoSample);
        dive->ballX[0] = x;
        dive->ballY[0] = step.side == SIDE_LEFT ? y + kDiveBallOffset : y - kDiveBallOffset;
      }
      set(lookAhead, dive);
      return false;
    case Scenario::StepKind::GetUp:
      // Lying robots get up before any step runs: reaching here means standing.
      return true;
    case Scenario::StepKind::GoalieLine: {
      const double y = std::clamp(worldModel->getBallY(), -kGoalieMaxY, kGoalieMaxY);
      goalieMove->setTarget(Salt::Vector3f(static_cast<float>(kGoalieLineX), static_cast<float>(y), 0.0f));
      set(headTrack, goalieMove);
      return false;
    }
    case Scenario::StepKind::Plan:
      rolePlanner->plan();
      return false;
  }
  return true;
}

bool ScenarioPlanner::runKickToGoal() {
  // The kick's end was seen last cycle, and the kick behaviour has let go of it since.
  if (kickEnded) return true;
  // Read before the tree runs: its reset of the kick marks the body action finished. A kick
  // motion that has run to its end leaves itself the last motion, finished; one given up while
  // still settling hands over a walk instead, and the step goes on.
  kickEnded = behaviourInterface->getBodyBehaviour() == attacker->kickToTarget &&
              agentModel->getLastActionType() == KICK && agentModel->getBodyActionFinished();
  attacker->plan();
  return false;
}

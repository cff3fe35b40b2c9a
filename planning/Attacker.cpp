#include "Attacker.h"

#include <cmath>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "BodySearchTarget.h"
#include "DynamicStopBehaviour.h"
#include "HeadSearchBallGoal.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "LookDownBehaviour.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "ShootToTarget.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "TurnToTarget.h"
#include "WorldModel.h"

namespace {

// What the two tests of this tree read; lives on the stack for one planOver() call.
struct EarlierHost {
  WorldModel* worldModel;
  AgentModel* agentModel;
  MoveToBall* moveToBall;
  int confidenceBound;
};

bool earlierShouldKick(void* h) {
  const EarlierHost& host = *static_cast<EarlierHost*>(h);
  if (host.agentModel->isOkToKick()) return true;  // a kick under way runs to its end
  return host.worldModel->isBallSeen() &&
         host.worldModel->getBallDistance() < Attacker::kKickDistance &&
         std::fabs(host.worldModel->getBallTheta()) < Attacker::kKickBearing &&
         host.moveToBall->isExactlyFacingGoal() && host.agentModel->engineGain < Attacker::kKickGain;
}

// Called only with the ball seen and aligning-to-target clear; a false result walks to the ball
// and is never given while aligning is set.
bool earlierShouldAlign(void* h) {
  const EarlierHost& host = *static_cast<EarlierHost*>(h);
  WorldModel* world = host.worldModel;
  MoveToBall* ball = host.moveToBall;
  if (host.agentModel->isAligning()) return true;
  const double align = host.agentModel->alignDistance;  // metres
  const double distance = world->getBallDistance();
  // A confidence equal to the bound trusts only the distance, like a lower one.
  if (world->getConfidence() <= host.confidenceBound) return distance < align;

  const double x = world->getMyX();
  const double absBearing = std::fabs(world->getBallTheta());
  const bool facing = ball->isFacingGoal();
  const bool exactly = ball->isExactlyFacingGoal();
  // Near and not well faced: short of kDeepX any facing will do, beyond it only exact facing.
  const bool nearBadlyFaced = distance <= align && (!facing || x >= Attacker::kDeepX) &&
                              (!exactly || x <= Attacker::kDeepX);
  if (!nearBadlyFaced) return false;
  const bool close = distance < align && absBearing < Attacker::kAlignBearing;
  return (x < Attacker::kDeepX && close && !facing) || (x > Attacker::kDeepX && close && !exactly) ||
         (distance < align && ball->isFacingMyGoal());
}

}  // namespace

Attacker::Attacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                   AgentModel* agentModel, TeamStrategy* teamStrategy,
                   AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication) {
  // The stand-up behaviour is built before the kick, unlike the field order.
  moveToTarget = new MoveToTarget(worldModel, agentModel, worldModel->getBallPolar());
  moveToBall = new MoveToBall(worldModel, agentModel, worldModel->getBallPolar());
  turnToTarget = new TurnToTarget(worldModel, agentModel, worldModel->getBallPolar());
  bodySearch = new BodySearchTarget(worldModel, agentModel);
  stop = new StopBehaviour(worldModel, agentModel);
  dynamicStop = new DynamicStopBehaviour(worldModel, agentModel);
  shootToTarget = new ShootToTarget(worldModel, agentModel);
  standUp = new StandUpBehaviour(worldModel, agentModel);
  kickToTarget = new KickToTarget(worldModel, agentModel);
  alignToTarget = new AlignToTarget(worldModel, agentModel, worldModel->getBallPolar());
  alignToBall = new AlignToBall(worldModel, agentModel, worldModel->getBallPolar());
  headSearch = new HeadSearchTarget(worldModel, agentModel);
  headSearchBallGoal = new HeadSearchBallGoal(worldModel, agentModel);
  headTrack = new HeadTrackTarget(worldModel, agentModel);
  lookAhead = new LookAheadBehaviour(worldModel, agentModel);
  lookDown = new LookDownBehaviour(worldModel, agentModel);
}

Attacker::~Attacker() {
  delete moveToTarget;
  delete moveToBall;
  delete turnToTarget;
  delete bodySearch;
  delete stop;
  delete dynamicStop;
  delete shootToTarget;
  delete kickToTarget;
  delete standUp;
  delete alignToTarget;
  delete alignToBall;
  delete headSearch;
  delete headSearchBallGoal;
  delete headTrack;
  delete lookAhead;
  delete lookDown;
}

void Attacker::planOver(WorldModel* worldModel, AgentModel* agentModel,
                        BehaviourInterface* behaviourInterface,
                        const AttackerBehaviours& behaviours, int confidenceBound) {
  EarlierHost host{worldModel, agentModel, behaviours.moveToBall, confidenceBound};
  AttackerTree(worldModel, agentModel, behaviourInterface, behaviours, kRow)
      .plan(&host, earlierShouldKick, earlierShouldAlign);
}

void Attacker::plan() {
  // This tree keeps no ball averages; the slots stay empty and are never written.
  planOver(worldModel, agentModel, behaviourInterface,
           AttackerBehaviours{moveToBall, bodySearch, kickToTarget, standUp, alignToTarget,
                              alignToBall, headSearch, headTrack, lookAhead, nullptr, nullptr},
           kConfidenceBound);
}

void Attacker::init() {
  agentModel->setAligning(false);
  agentModel->setAligningToTarget(false);
  agentModel->setOkToKick(false);
  moveToBall->setSuccess(false);
  moveToBall->Behaviour::init();
  kickToTarget->reset();
  alignToTarget->sideChosen = false;  // the circling keeps its side
}

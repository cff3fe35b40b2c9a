#include "AttackerTree.h"

#include <cmath>
#include <string>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "Behaviour.h"
#include "BehaviourInterface.h"
#include "BodySearchTarget.h"
#include "Flag.h"
#include "GeometryUtility.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "RobovizInterface.h"
#include "Samples.h"
#include "StandUpBehaviour.h"
#include "WorldModel.h"

namespace {

// Branch labels for the debug monitor (short: no allocation), drawn above the agent.
const std::string kStandUpLabel = "stand up";
const std::string kKickLabel = "kick";
const std::string kSearchLabel = "search";
const std::string kTurnLabel = "turn";
const std::string kCircleLabel = "circle";
const std::string kWalkLabel = "walk";
const std::string kDrawGroup = "attacker";
constexpr float kLabelHeight = 1.0f;  // metres above the agent
// Widest post bearing (degrees, body-relative) at which the goal mouth still lies ahead.
constexpr float kMouthAheadBearing = 90.0f;

}  // namespace

AttackerTree::AttackerTree(WorldModel* worldModel, AgentModel* agentModel,
                           BehaviourInterface* behaviourInterface,
                           const AttackerBehaviours& behaviours, const TreeRow& row)
    : worldModel(worldModel),
      agentModel(agentModel),
      behaviourInterface(behaviourInterface),
      b(behaviours),
      row(row) {}

void AttackerTree::label(const std::string& text) {
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const Salt::Vector3f at(me.x(), me.y(), kLabelHeight);
  RobovizInterface* ri = worldModel->getRi();
  ri->drawAnnotation(text, at, 1.0f, 1.0f, 1.0f, kDrawGroup);
  ri->swapBuffers(kDrawGroup);
}

void AttackerTree::clearTurnLatch() { b.alignToTarget->sideChosen = false; }

void AttackerTree::clearCircleLatch() {
  if (row.clearsCircleLatch) b.alignToBall->sideChosen = false;
}

void AttackerTree::plan(void* host, Test shouldKick, Test shouldAlign) {
  // Sample the ball once per cycle; the averages steer the kick and the variant align test.
  const float time = worldModel->getTime();
  const double bearing = worldModel->getBallTheta();     // degrees, body-relative
  const double distance = worldModel->getBallDistance();  // metres, on the ground
  if (row.samplesBall) {
    Samples* samples = worldModel->getSamples();
    samples->addSamples(static_cast<float>(distance), static_cast<float>(bearing), time);
    *b.ballThetaAverage = samples->getThetaWeightedMovingAverage();
    *b.ballDistanceAverage = samples->getDistanceWeightedMovingAverage();
  }

  const double align = agentModel->alignDistance;  // metres

  // The aligning flag belongs to a circle running in the body slot. Something else may take the
  // slot mid-circle (the stop before a kick-off): the flag then outlives its circle, and the tree
  // below would leave that other behaviour running for good, waiting for the circle to end it.
  const Behaviour* body = behaviourInterface->getBodyBehaviour();
  if (agentModel->isAligning() && (body == nullptr || body->getType() != ALIGNTOBALL)) {
    agentModel->setAligning(false);
  }
  // The same holds for the turn's flag and a turn: cut short by a beam before a kick-off, it sent
  // the robot into a turn toward a ball straight ahead at the next PlayOn.
  if (agentModel->isAligningToTarget() &&
      (body == nullptr ||
       (body->getType() != ALIGNTOTARGET && body->getType() != TURNTOTARGET))) {
    agentModel->setAligningToTarget(false);
  }

  if (row.standUp != TreeRow::StandUp::None &&
      (agentModel->getFalls() || (b.standUp->isStarted() && !b.standUp->isFinished()))) {
    behaviourInterface->setBehaviour(b.headSearch, b.standUp);
    label(kStandUpLabel);
    agentModel->setAligning(false);
    agentModel->setAligningToTarget(false);
    agentModel->setOkToKick(false);
    b.moveToBall->setSuccess(false);
    b.moveToBall->Behaviour::init();
    b.kickToTarget->reset();
    clearTurnLatch();
    if (row.standUp == TreeRow::StandUp::ClearBothLatches) b.alignToBall->sideChosen = false;
    return;
  }

  if (shouldKick(host)) {
    behaviourInterface->setBehaviour(b.headTrack, b.kickToTarget);
    label(kKickLabel);
    agentModel->setAligning(false);
    agentModel->setAligningToTarget(false);
    b.moveToBall->Behaviour::init();
    b.headSearch->init();
    clearTurnLatch();
    clearCircleLatch();
    return;
  }

  // Every cycle without a kick starts the next kick from its approach.
  b.kickToTarget->reset();

  const bool seen = worldModel->isBallSeen();
  const bool aligning = agentModel->isAligning();
  const bool aligningToTarget = agentModel->isAligningToTarget();
  const double absBearing = std::fabs(bearing);

  if (!seen && !aligning && !aligningToTarget) {
    agentModel->setAligning(false);
    agentModel->setAligningToTarget(false);
    b.moveToBall->Behaviour::init();
    behaviourInterface->setBehaviour(b.headSearch, b.bodySearch);
    label(kSearchLabel);
    clearTurnLatch();
    clearCircleLatch();
    return;
  }

  // A turn under way keeps its side: no latch is touched here.
  if ((seen && absBearing > row.turnBearing && distance < row.turnReachAligns * align) ||
      aligningToTarget ||
      (seen && absBearing > row.alignedTurnBearing && distance < align && aligning)) {
    b.headSearch->init();
    agentModel->setAligning(false);
    b.moveToBall->Behaviour::init();
    behaviourInterface->setBehaviour(b.headTrack, b.alignToTarget);
    label(kTurnLabel);
    return;
  }

  if (seen && !aligningToTarget && !(row.approachNeedsAligning && aligning)) {
    if (shouldAlign(host)) {
      agentModel->setAligningToTarget(false);
      b.headSearch->init();
      b.moveToBall->Behaviour::init();
      behaviourInterface->setBehaviour(b.lookAhead, b.alignToBall);
      label(kCircleLabel);
      clearTurnLatch();
    } else if (!aligning) {
      b.headSearch->init();
      agentModel->setAligningToTarget(false);
      agentModel->setAligning(false);
      behaviourInterface->setBehaviour(b.headTrack, b.moveToBall);
      label(kWalkLabel);
      clearTurnLatch();
      clearCircleLatch();
    }
  }
  // Otherwise the circling (or whatever ran before) goes on until its behaviour ends it.
}

void AttackerTree::reset() {
  agentModel->setAligning(false);
  agentModel->setAligningToTarget(false);
  agentModel->setOkToKick(false);
  b.moveToBall->setSuccess(false);
  b.moveToBall->Behaviour::init();
  b.kickToTarget->reset();
  b.alignToTarget->sideChosen = false;
  b.alignToBall->sideChosen = false;
}

bool AttackerTree::isGoalMouthAhead(WorldModel* worldModel, AgentModel* agentModel) {
  const bool left = worldModel->getSide() == "left";
  const char* first = left ? "G1R" : "G1L";
  const char* second = left ? "G2R" : "G2L";
  const Salt::Vector3f me = worldModel->getMyPosition();
  const float heading = agentModel->getMyDirection();
  const float b1 = GeometryUtility::getPolarOfGlobalCoordinate(
                       me, heading, worldModel->getFlag(first)->getPosition())
                       .getTheta();
  const float b2 = GeometryUtility::getPolarOfGlobalCoordinate(
                       me, heading, worldModel->getFlag(second)->getPosition())
                       .getTheta();
  // Posts behind the agent straddle +-180 degrees and have opposite signs as well: the mouth is
  // ahead only while both posts lie in front.
  const bool inFront = std::fabs(b1) <= kMouthAheadBearing && std::fabs(b2) <= kMouthAheadBearing;
  return inFront && ((b1 > 0.0f && b2 < 0.0f) || (b1 < 0.0f && b2 > 0.0f));
}

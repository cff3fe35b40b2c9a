/*
 * Chooses each cycle what a back player does: guard near its goal, line up between ball and goal
 * centre, hold back, or step in on the ball. plan first picks a positioning behaviour and then, if
 * a stepping-in condition holds, hands over a second choice for dealing with the ball, in some
 * cases after running an attacker decision tree. goingHome lasts between cycles: once
 * goToInitialPos sets it, plan stays with the walk home until plan or goFlag clears it. plan also
 * shifts the ball history that predictedShootY reads.
 */
#include "Defender.h"

#include <cmath>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerTree.h"
#include "BehaviourInterface.h"
#include "BodySearchTarget.h"
#include "DiagonalWalkBehaviour.h"
#include "DiveBehaviour.h"
#include "DynamicStopBehaviour.h"
#include "GeometryUtility.h"
#include "GoalieAlignToTarget.h"
#include "GoalieBodySearchTarget.h"
#include "GoalieHeadTrackTarget.h"
#include "GoalieMoveToTarget.h"
#include "GoalieTurnToTarget.h"
#include "HeadSearchBallGoal.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "LookDownBehaviour.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "RobovizInterface.h"
#include "ShootToTarget.h"
#include "SideWalkBehaviour.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "SupporterTurnToTarget.h"
#include "TurnToTarget.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// Debug colour (0..1), annotation height and the raise of the stepping-in labels, metres.
constexpr float kGrey = 60.0f / 255.0f;
constexpr float kLabelZ = 1.0f;
constexpr float kStepInRaise = 0.1f;

}  // namespace

Defender::Defender(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                   AgentModel* agentModel, TeamStrategy* teamStrategy,
                   AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication) {
  const Polar ball = worldModel->getBallPolar();
  moveToTarget = new MoveToTarget(worldModel, agentModel, ball);
  moveToBall = new MoveToBall(worldModel, agentModel, ball);
  goalieTurnToTarget = new GoalieTurnToTarget(worldModel, agentModel, ball);
  goalieBodySearchTarget = new GoalieBodySearchTarget(worldModel, agentModel, ball);
  stopBehaviour = new StopBehaviour(worldModel, agentModel);
  dynamicStopBehaviour = new DynamicStopBehaviour(worldModel, agentModel);
  shootToTarget = new ShootToTarget(worldModel, agentModel);
  kickToTarget = new KickToTarget(worldModel, agentModel);
  standUpBehaviour = new StandUpBehaviour(worldModel, agentModel);
  alignToTarget = new AlignToTarget(worldModel, agentModel, ball);
  supporterTurnToTarget = new SupporterTurnToTarget(worldModel, agentModel, ball);
  alignToBall = new AlignToBall(worldModel, agentModel, ball);
  goalieMoveToTarget = new GoalieMoveToTarget(worldModel, agentModel, ball);
  goalieAlignToTarget = new GoalieAlignToTarget(worldModel, agentModel, ball);
  headSearchTarget = new HeadSearchTarget(worldModel, agentModel);
  headSearchBallGoal = new HeadSearchBallGoal(worldModel, agentModel);
  headTrackTarget = new HeadTrackTarget(worldModel, agentModel);
  lookAheadBehaviour = new LookAheadBehaviour(worldModel, agentModel);
  lookDownBehaviour = new LookDownBehaviour(worldModel, agentModel);
  diveBehaviour = new DiveBehaviour(worldModel, agentModel);
  goalieHeadTrackTarget = new GoalieHeadTrackTarget(worldModel, agentModel);
  sideWalkBehaviour = new SideWalkBehaviour(worldModel, agentModel);
  diagonalWalkBehaviour = new DiagonalWalkBehaviour(worldModel, agentModel);
  bodySearchTarget = new BodySearchTarget(worldModel, agentModel);
  turnToTarget = new TurnToTarget(worldModel, agentModel, ball);
  ri = worldModel->getRi();
  nearestToBall = false;
  goingHome = false;
}

Defender::~Defender() {
  delete moveToTarget;
  delete moveToBall;
  delete goalieTurnToTarget;
  delete goalieBodySearchTarget;
  delete stopBehaviour;
  delete dynamicStopBehaviour;
  delete shootToTarget;
  delete kickToTarget;
  delete standUpBehaviour;
  delete alignToTarget;
  delete supporterTurnToTarget;
  delete alignToBall;
  delete goalieMoveToTarget;
  delete goalieAlignToTarget;
  delete headSearchTarget;
  delete headSearchBallGoal;
  delete headTrackTarget;
  delete lookAheadBehaviour;
  delete lookDownBehaviour;
  delete diveBehaviour;
  delete goalieHeadTrackTarget;
  delete sideWalkBehaviour;
  delete diagonalWalkBehaviour;
  delete bodySearchTarget;
  delete turnToTarget;
}

void Defender::init() {}

bool Defender::isNumberThree() const { return worldModel->getMyNum() == 3; }

// The y, at the agent's own x, of the line from the goal centre through the ball. With the ball 10
// m in front of the goal centre at y = 4 and the agent's x 5 m nearer the goal, it gives 4 + (-5 *
// 4) / 10 = 2.
double Defender::computeLineY() const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const float bx = ball.x();
  const float by = ball.y();
  // A ball on the goal line itself: the line through the goal centre is the goal line.
  if (bx == static_cast<float>(kGoalCentreX)) return by;
  const float myX = worldModel->getMyPosition().x();
  const float product = (myX - bx) * by;  // single precision, as the positions are kept
  return by + product / (static_cast<double>(bx) - kGoalCentreX);
}

// When a cycle draws both a positioning and a stepping-in label, the raise keeps them apart on
// screen, and label ends up with the second text.
void Defender::annotate(const char* text, float raise) {
  label = text;
  const Salt::Vector3f& me = worldModel->getMyPosition();
  ri->drawAnnotation(text, Salt::Vector3f(me.x(), me.y(), kLabelZ + raise), kGrey, kGrey, kGrey,
                     "aa.bb");
}

void Defender::plan() {
  walkHomePointTwo = Salt::Vector3f(-9.0f, 0.0f, 0.0f);
  walkHomePointThree = Salt::Vector3f(-6.9f, 0.0f, 0.0f);

  const Salt::Vector3f ball = worldModel->getBallPosition();
  const float bx = ball.x();
  const float by = ball.y();
  const Salt::Vector3f me = worldModel->getMyPosition();
  const double xm = me.x();
  const double db = worldModel->getBallDistance();  // metres
  const double thetaB = worldModel->getBallTheta();  // degrees, body-relative
  const bool seen = worldModel->isBallSeen();
  const bool three = isNumberThree();
  const double lineY = computeLineY();

  // The history runs on whether or not the ball is seen: an unseen ball repeats its last values.
  DiveBehaviour& d = *diveBehaviour;
  // Runs from the oldest entry down, so each value is moved on before it is overwritten; the other
  // way round, entry 0 would fill the whole history.
  for (int i = DiveBehaviour::kDistEntries - 1; i > 0; --i) {
    d.ballDist[i] = d.ballDist[i - 1];
    d.ballX[i] = d.ballX[i - 1];
    d.ballY[i] = d.ballY[i - 1];
    d.ballTheta[i] = d.ballTheta[i - 1];
  }
  d.ballDist[0] = static_cast<float>(db);
  d.ballX[0] = bx;
  d.ballY[0] = by;
  d.ballTheta[0] = static_cast<float>(thetaB);

  // Positioning.
  if (!seen && !goingHome) {
    // A player on its way home carries on without the ball; any other searches for it with the
    // body and skips everything below, stepping in included.
    goalieBodySearchTarget->setTarget(worldModel->getBallPolar());
    behaviourInterface->setBehaviour(lookAheadBehaviour, goalieBodySearchTarget);
    annotate("BallNotSeen", 0.0f);
    // The early return needs its own swap, or the label just drawn would wait for a later cycle.
    ri->swapBuffers("aa");
    return;
  }
  // goingHome keeps this branch chosen even after the ball comes back within kFarBallX, so the
  // walk home is not dropped halfway.
  if (bx > kFarBallX || goingHome) {
    const float guardX = three ? kGuardThreeX : kGuardTwoX;
    const float dx = guardX - me.x();
    const float guardDistance = std::sqrt(dx * dx + me.y() * me.y());
    if (guardDistance > kNearGuard && xm > kHomeFromX) {
      goToInitialPos();
      goalieBodySearchTarget->followTarget = true;
      annotate("FarMove-6", 0.0f);
    } else {
      // Near the guard point, or already no farther forward than kHomeFromX, the walk home ends
      // and the x limits are set kGuardBand either side of guardX.
      goingHome = false;
      goalieBodySearchTarget->followTarget = false;
      goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, 0.0f, 0.0f));
      goalieMoveToTarget->setBackX(guardX - kGuardBand);
      goalieMoveToTarget->setFrontX(guardX + kGuardBand);
      behaviourInterface->setBehaviour(headTrackTarget, goalieMoveToTarget);
      annotate("CloseMove-6", 0.0f);
    }
  } else if (!isBallAlign() && !agentModel->isBallBehindAgent() && xm > kLineUpMinX) {
    // From here on the ball is surely seen: an unseen one has returned above or, with goingHome
    // set, entered the guard branch.
    goalieMoveToTarget->setSideWalkFlag(false);
    goalieAlignToTarget->setTarget(
        Salt::Vector3f(me.x(), static_cast<float>(lineY), 0.0f));
    headTrackTarget->setTarget(worldModel->getBallPolar());
    behaviourInterface->setBehaviour(headTrackTarget, goalieAlignToTarget);
    annotate("Align", 0.0f);
  } else if (!agentModel->isPlayerBetweenBallAndMe() && isBallAlign() &&
             (kVariant || db >= kApproachMin) && db < kApproachMax) {
    // Already on the line with no player between: the x limits move with the ball. Without
    // kVariant, a ball nearer than kApproachMin goes to the last branch instead.
    goalieMoveToTarget->setBackX(bx + kApproachBack);
    goalieMoveToTarget->setFrontX(bx + kApproachFront);
    goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, static_cast<float>(lineY), 0.0f));
    behaviourInterface->setBehaviour(headTrackTarget, goalieMoveToTarget);
    supporterTurnToTarget->sideChosen = false;
    annotate("Dia", 0.0f);
  } else {
    // The hold point is worked out from the ball, with an x divisor that depends on the player's
    // number. An x below kHoldMinX is replaced by kHoldBackX.
    Salt::Vector3f hold((bx - kFieldLength) / (three ? kHoldThreeDivisor : kHoldTwoDivisor),
                        by / kHoldYDivisor, 0.0f);
    if (hold.x() < kHoldMinX) hold.setX(kHoldBackX);
    const float holdDistance = GeometryUtility::getDistanceBetweenTwoPoints(me, hold);
    if (holdDistance > kHoldFar && db > kHoldFarBall && seen) {
      moveToTarget->setTarget(hold);
      headTrackTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(headTrackTarget, moveToTarget);
      annotate("FarMoveDum", 0.0f);
    } else if (((holdDistance > kHoldNear && db > kHoldNearBall) || xm < kHoldDeepX) && seen) {
      goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, hold.y(), 0.0f));
      goalieMoveToTarget->setBackX(hold.x());
      goalieMoveToTarget->setFrontX(hold.x() + kHoldBand);
      behaviourInterface->setBehaviour(headTrackTarget, goalieMoveToTarget);
      annotate("CloseMoveDum", 0.0f);
    } else {
      headTrackTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(headTrackTarget, stopBehaviour);
      annotate("DUMMY", 0.0f);
    }
  }

  // Nearest to the ball among the seen team-mates, the partner goal-side of it not counted.
  nearestToBall = false;
  if (seen) {
    seenTeammates = worldModel->getCurrentFrame().getSeenOurPlayers();
    nearestToBall = true;
    const std::string myId = Utility::intToString(worldModel->getMyNum());
    const int num = worldModel->getMyNum();
    // Only numbers 2 and 3 have a partner; for others the pointer is null and must be tested
    // before the comparison below, as a string cannot be compared with null.
    const char* partner = num == 2 ? "3" : (num == 3 ? "2" : nullptr);
    for (const Player& mate : seenTeammates) {
      if (mate.getId() == myId) continue;
      const Salt::Vector3f p = mate.getPosition();
      if (!(GeometryUtility::getDistanceBetweenTwoPoints(p, ball) < db)) continue;
      // With the ball at x = -3, a partner at x = -5 is passed over however close it is, so this
      // player can still count as the nearest.
      if (partner != nullptr && mate.getId() == partner && p.x() < bx) continue;
      nearestToBall = false;
      break;
    }
  }

  // Stepping in.
  const bool stepIn = db < kStepInDistance ||
                      (db < kStepInAhead && std::fabs(thetaB) < kStepInBearing) ||
                      (agentModel->isBallBehindAgent() && nearestToBall && seen);
  // Holds for a ball within kStepInDistance on any bearing, for one within kStepInAhead roughly in
  // front, or for one behind the agent if no counted team-mate is nearer.
  if (stepIn) {
    // The gain as a share of kFullGain separates the first two choices: below kWalkingGain, with
    // the ball well to the side, the player turns first; at or above it, with the ball ahead, it
    // walks on.
    const double gainRatio = agentModel->engineGain / kFullGain;
    if (db > kTurnDistance && !attackerShouldKick() && gainRatio < kWalkingGain &&
        std::fabs(thetaB) > kTurnBearing) {
      goalieBodySearchTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(lookAheadBehaviour, goalieBodySearchTarget);
      annotate("GoalieTurn", kStepInRaise);
    } else if (std::fabs(worldModel->getBallPolar().getTheta()) < kWalkBearing &&
               !attackerShouldKick() && !moveToBall->isExactlyFacingMyGoal() &&
               gainRatio >= kWalkingGain) {
      behaviourInterface->setBehaviour(headTrackTarget, moveToBall);
      annotate("MoveToBall", kStepInRaise);
    } else {
      // The tree runs for its samples, kick and self-model flags; the walk is handed over anyway.
      runnerAttacker();
      behaviourInterface->setBehaviour(headTrackTarget, moveToBall);
      annotate("Runnah", kStepInRaise);
    }
  }
  ri->swapBuffers("aa");
}

bool Defender::isBallAlign() {
  return std::fabs(computeLineY() - worldModel->getMyY()) < kAlignedY;
}

// Extends the straight line through history entry 19 and the newest entry to x. For a ball that
// went from (0, 1) to (-4, 2), x = -8 gives 1 + 1 * (-8 - 0) / -4 = 3. Equal x values would divide
// by zero, so they return kNoSample, which a caller must test for. Entry 19 holds a value recorded
// by plan only after twenty cycles.
double Defender::predictedShootY(double x) {
  const DiveBehaviour& d = *diveBehaviour;
  const float run = d.ballX[0] - d.ballX[19];  // single precision, as recorded
  if (run == 0.0f) return DiveBehaviour::kNoSample;
  const float rise = d.ballY[0] - d.ballY[19];
  return d.ballY[19] + rise * (x - d.ballX[19]) / run;
}

// Keeps the last three differing x velocities of the ball, newest first. With -1, -2, -3 stored, a
// reading of -2 is ignored and -4 leaves -4, -1, -2.
void Defender::sideWalkPredict() {
  if (worldModel->getBallTheta() == kNoBallBearing || agentModel->getFalls() ||
      !worldModel->isBallSeen()) {
    return;
  }
  float* vel = diveBehaviour->ballVelX;
  const float v = worldModel->getCurrentFrame().getBall()->getVelocity().x();  // m/s
  if (v != vel[0] && v != vel[1] && v != vel[2]) {
    vel[2] = vel[1];
    vel[1] = vel[0];
    vel[0] = v;
  }
}

// Walks home once the goal post chosen by getTargetFlag is seen within kPostBearing, and turns
// toward that post until then.
void Defender::goToInitialPos() {
  // Must come before goFlag, which clears it on arrival; setting it afterwards would start the
  // walk again.
  goingHome = true;
  const std::string flag = getTargetFlag();
  if (worldModel->getFlag(flag)->isSeen() &&
      std::fabs(worldModel->getFlagPolarPosition(flag).getTheta()) <= kPostBearing) {
    goingHome = true;
    goalieBodySearchTarget->followTarget = false;
    goFlag(flag);
    return;
  }
  // Turn toward the post first.
  const Polar post = worldModel->getFlagPolarPosition(flag);
  headTrackTarget->setTarget(post);
  goalieBodySearchTarget->setTarget(post);
  goalieBodySearchTarget->setSide(flag);
  behaviourInterface->setBehaviour(lookAheadBehaviour, goalieBodySearchTarget);
  goalieBodySearchTarget->followTarget = true;
}

// The flag name is ignored: the destination depends only on the player's number.
void Defender::goFlag(std::string) {
  goingHome = true;
  const bool three = isNumberThree();
  moveToTarget->setTarget(three ? walkHomePointThree : walkHomePointTwo);
  behaviourInterface->setBehaviour(lookAheadBehaviour, moveToTarget);
  // Arrival needs full confidence as well as the right position; with less, goingHome stays true
  // and the next cycle continues the walk.
  if (worldModel->getMyX() < (three ? kArrivedThreeX : kArrivedTwoX) &&
      std::fabs(worldModel->getMyY()) < kArrivedY &&
      worldModel->getConfidence() == kFullConfidence) {
    goingHome = false;
  }
}

// A y of exactly 0 picks the G2 post, and any side other than "left" is taken as right. On the
// left at y = -2 the result is G1L.
std::string Defender::getTargetFlag() {
  const bool below = worldModel->getMyY() < 0.0;
  if (worldModel->getSide() == "left") return below ? "G1L" : "G2L";
  return below ? "G1R" : "G2R";
}

bool Defender::isSafeZone() {
  const double x = worldModel->getMyX();
  return std::fabs(worldModel->getMyY()) < kSafeY && x > kSafeBack && x < kSafeFront;
}

// Builds a new tree for each run around borrowed behaviours. The two averages go in as addresses
// of members, so their samples outlast the tree. The brace list is positional and must follow the
// field order of AttackerBehaviours.
AttackerTree Defender::makeTree() {
  return AttackerTree(worldModel, agentModel, behaviourInterface,
                      AttackerBehaviours{moveToBall, bodySearchTarget, kickToTarget,
                                         standUpBehaviour, alignToTarget, alignToBall,
                                         headSearchTarget, headTrackTarget, lookAheadBehaviour,
                                         &ballThetaAverage, &ballDistanceAverage},
                      kDefenderRow);
}

void Defender::runnerAttacker() { makeTree().plan(this); }

// isOkToKick alone is enough, even without a seen ball. Otherwise the ball must be seen, close and
// ahead, with the gain already below kKickGain.
bool Defender::attackerShouldKick() {
  if (agentModel->isOkToKick()) return true;
  return worldModel->isBallSeen() && worldModel->getBallDistance() < kKickDistance &&
         std::fabs(worldModel->getBallTheta()) < kKickBearing &&
         agentModel->engineGain < kKickGain;
}

// The first rule that applies decides and several can hold at once, so moving one changes the
// result. An alignment under way is still stopped by the refusals placed before the aligning test.
bool Defender::attackerShouldAlign() {
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  const double align = agentModel->alignDistance;  // metres
  const double distance = worldModel->getBallDistance();
  const double absBearing = std::fabs(worldModel->getBallTheta());
  const double x = worldModel->getMyX();
  const double y = worldModel->getMyY();
  const float heading = agentModel->getMyDirection();  // degrees
  const int confidence = worldModel->getConfidence();
  const bool aligning = agentModel->isAligning();
  const bool ownHalfNarrow = x < kRiskyX && std::fabs(y) < kRiskyY;

  if (agentModel->isAlignRisky() && ownHalfNarrow && !moveToBall->isExactlyFacingMyGoal()) {
    return false;
  }
  // Directions wrap at 360 degrees, so nearly straight takes two ranges, one just under 360 and
  // one just above 0.
  if ((confidence == kFullConfidence && heading > kStraightHigh && heading < 360.0f) ||
      (heading > 0.0f && heading < kStraightLow)) {
    return false;
  }
  if (x > kMouthX && std::fabs(y) < kMouthY && mouthAhead) return false;
  // With low confidence the position and facing tests below are not used; the distance or an
  // alignment under way decides alone.
  if (confidence <= kAlignConfidence) return distance < align || aligning;
  if (ownHalfNarrow && !moveToBall->isExactlyFacingMyGoal()) return false;
  if ((distance < align && moveToBall->isExactlyFacingMyGoal()) || aligning) return true;
  if (x > kDeepX && distance < align && absBearing < kAlignBearing &&
      !moveToBall->isExactlyFacingGoal()) {
    return true;
  }
  return (y < -kWingY || y > kWingY) && distance < align && absBearing < kAlignBearing &&
         !moveToBall->isFacingGoal();
}

/*
 * Picks the goalkeeper's head and body behaviours by priority. Each cycle first refreshes the
 * walking band, the ball-to-goal line and the dive data and clears outdated latches, then takes
 * the first matching branch: on the ground, walking home, own goal kick, dive, ball search, and
 * last the positioning on the line. Two overrides after the branches may still replace the chosen
 * slots. Several latches live across cycles and block or prolong branches, so the clearing steps
 * must stay ahead of the branch tests. Goal kicks end in the shared attacker tree, which borrows
 * this planner's behaviours.
 */
#include "GoaliePlanner.h"

#include <cmath>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerTree.h"
#include "BehaviourInterface.h"
#include "BodySearchTarget.h"
#include "DiagonalWalkBehaviour.h"
#include "DiveBehaviour.h"
#include "DiveStayBehaviour.h"
#include "DynamicStopBehaviour.h"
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
#include "WorldModel.h"

namespace {

// Debug colours (0..1) and the annotation height, metres.
constexpr float kGrey = 60.0f / 255.0f;
constexpr float kLabelZ = 1.0f;
// The flags checkSeenFlagNumber counts.
const char* const kCountedFlags[] = {"G1L", "G2L", "F1L", "F2L", "G1R", "G2R", "F1R", "F2R"};

}  // namespace

GoaliePlanner::GoaliePlanner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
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
  diveStayBehaviour = new DiveStayBehaviour(worldModel, agentModel);
  supporterTurnToTarget = new SupporterTurnToTarget(worldModel, agentModel, ball);
  ri = worldModel->getRi();
  // Home lies 1.5 m in front of the own goal line at x -10.5.
  home = Salt::Vector3f(-9.0f, 0.0f, 0.0f);
  diving = false;
  goingHome = false;
  goalLineMove = false;
  frontOfPost = false;
  goalKickApproach = false;
}

// Deletes what the constructor created; ri came from the world model and is left alone.
GoaliePlanner::~GoaliePlanner() {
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
  delete diveStayBehaviour;
  delete supporterTurnToTarget;
}

void GoaliePlanner::init() { standUpBehaviour->init(); }

// Returns the y, at the goalie's own x, of the line from the ball to the goal centre. With the
// ball at (-4.5, 3) and the goalie at x -9, the product is -4.5 * 3 = -13.5, divided by 6 gives
// -2.25, and the result is 0.75.
double GoaliePlanner::computeLineY() const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const float bx = ball.x();
  // This also keeps the divisor below from being zero. A ball merely close to the goal line still
  // gives a small divisor and possibly a very large y, which the goal-line branch of plan()
  // clamps.
  const float by = ball.y();
  // A ball on the goal line itself: the line through the goal centre is the goal line.
  if (bx == static_cast<float>(kGoalLineX)) return by;
  const float myX = worldModel->getMyPosition().x();
  const float product = (myX - bx) * by;  // single precision, as the history is kept
  return by + product / (static_cast<double>(bx) - kGoalLineX);
}

bool GoaliePlanner::isFallenOrGettingUp(bool fallen) const {
  return fallen || (standUpBehaviour->isStarted() && !standUpBehaviour->isFinished());
}

void GoaliePlanner::plan() {
  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const double bx = ball.x();
  const double by = ball.y();
  const bool fallen = agentModel->getFalls();
  const bool seen = worldModel->isBallSeen();
  const double ballDistance = worldModel->getBallDistance();  // metres
  const double ballTheta = worldModel->getBallTheta();        // degrees, body-relative
  const bool ballAtFlank = std::fabs(by) > kFlankY && bx < kBoxX;

  // Preparation: the band, this cycle's sample, and the latches the position clears.
  if (myY > kBandPostY && myX < kBandPostX) {
    goalieMoveToTarget->setBackX(kPostBandBackX);
    goalieMoveToTarget->setFrontX(kPostBandFrontX);
  } else {
    // Equal back and front values shrink the band to a single x.
    goalieMoveToTarget->setBackX(kLineBandX);
    goalieMoveToTarget->setFrontX(kLineBandX);
  }
  // Computed before the branches because isBallAlign(), the walking targets and draw() all read
  // the stored value.
  lineY = computeLineY();
  // A dive chosen before a beam would be made at the start from the new pose.
  if (diveBehaviour->dropIfPlaced()) diving = false;
  divePredict();
  // Without this reset the next goal kick would start with the approach latched and skip the
  // search and turn steps of goalKick().
  if (!goalKickCondition()) goalKickApproach = false;
  // Both latches hold off the walk home, so they are released once the goalie stands in the zone
  // around home. A wide ball near the goal keeps them set even there.
  if (isSafeZone(home.y()) && !(std::fabs(by) > kWideFlankY && bx < kBoxX)) {
    goalLineMove = false;
    goalieMoveToTarget->positioning = false;
  }
  // Only positioning is released here; goalLineMove is a separate latch and goes on blocking the
  // walk home until it is cleared itself.
  if (myX > kOutX || std::fabs(myY) > kOutY) goalieMoveToTarget->positioning = false;
  if (!fallen) {
    standUpBehaviour->setStarted(false);
    standUpBehaviour->setFinished(true);
  }

  // The walk home has a start and a hold condition. It starts outside the box limits when no dive
  // side is chosen; after that goingHome keeps it going inside the limits until goFlag() reports
  // arrival. Beyond kHomeMaxX, or with either line latch set, it neither starts nor continues.
  const bool goHome = myX < kHomeMaxX && !goalLineMove && !goalieMoveToTarget->positioning &&
                      (goingHome || (!diveBehaviour->sideChosen &&
                                     (myX >= kOutX || std::fabs(myY) >= kHomeY)));

  if (isFallenOrGettingUp(fallen)) {
    clearBallEstimate();
    // A fall during a dive is expected, so the goalie stays down instead of getting up at once.
    // When kStayDown seconds have passed since the dive began, the latch drops, but this cycle
    // still holds the pose; the stand-up branch is taken from the next one.
    if (diving) {
      if (worldModel->getTime() - diveStartTime > kStayDown) diving = false;
      headTrackTarget->setTarget(worldModel->getBallPolar());
      headSearchTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(
          seen ? static_cast<Behaviour*>(headTrackTarget) : headSearchTarget, diveStayBehaviour);
      label = "STOP";
    } else {
      behaviourInterface->setBehaviour(lookAheadBehaviour, standUpBehaviour);
      // Getting up ends the dive: a side left chosen would send the goalie straight back into the
      // dive branch once it is on its feet. The speed history is wiped too, so no value from
      // before the fall remains in it.
      diveBehaviour->sideChosen = false;
      diveBehaviour->setStarted(false);
      goingHome = false;
      goalieMoveToTarget->positioning = false;
      for (float& v : diveBehaviour->ballVelX) v = 0.0f;
      label = "StandUp";
    }
  } else if (goHome) {
    goToInitialPos();
    goalieBodySearchTarget->followTarget = true;
    label = "goInitPos";
  } else {
    // Leaving the walk home for another branch forgets it, so it can only resume by meeting the
    // start condition again.
    goingHome = false;
    goalieBodySearchTarget->followTarget = false;
    // Tested before the dive, so during an own goal kick a dive is not selected even if a side is
    // already chosen.
    if (goalKickCondition()) {
      goalKick();
      label = "Attack";
    } else if (diveBehaviour->sideChosen ||
               (isReadyToDive() && ballDistance < kDiveReach && bx > myX)) {
      goalLineMove = false;
      behaviourInterface->setBehaviour(lookAheadBehaviour, diveBehaviour);
      // The stay-down behaviour takes the side now, because it replaces the dive as soon as the
      // goalie is on the ground.
      diveStayBehaviour->side = diveBehaviour->getside();
      // The time is taken only in the first cycle of a dive; renewing it each cycle would push
      // back the end of the stay-down period.
      if (!diving) diveStartTime = worldModel->getTime();
      diving = true;
      label = "Dive";
    } else if (!worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kSearchWindow)) {
      headSearchTarget->setTarget(worldModel->getBallPolar());
      supporterTurnToTarget->setTarget(worldModel->getBallPosition());
      behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
      label = "Ball Search";
    } else if (!sideWalkZone() && myX < kLineMaxX) {
      goingHome = false;
      // These two latches keep the walk home from interrupting the move onto the goal line.
      goalLineMove = true;
      goalieMoveToTarget->positioning = true;
      headTrackTarget->setTarget(worldModel->getBallPolar());
      headSearchTarget->setTarget(worldModel->getBallPolar());
      double y = lineY;
      // The limit that triggers the clamp and the value it sets are separate constants, so
      // changing one does not move the other.
      if (y > kLineYLimit) {
        y = kLineYClamp;
      } else if (y < -kLineYLimit) {
        y = -kLineYClamp;
      }
      goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, static_cast<float>(y), 0.0f));
      behaviourInterface->setBehaviour(
          seen ? static_cast<Behaviour*>(headTrackTarget) : lookAheadBehaviour,
          goalieMoveToTarget);
      label = "GoInit";
    } else if (shouldAlign()) {
      goalLineMove = false;
      const float x = static_cast<float>(myX);
      // The target keeps the goalie's own x, so the correction asked for is purely sideways.
      Salt::Vector3f target(x, static_cast<float>(lineY), 0.0f);
      headTrackTarget->setTarget(worldModel->getBallPolar());
      // For a flank ball the near post replaces the line. As ballAtFlank already requires the
      // ball's y to be beyond kFlankY on one side, failing the positive test here means the
      // negative side.
      if (ballAtFlank) {
        target = Salt::Vector3f(x, static_cast<float>(by > kFlankY ? kNearPostY : -kNearPostY),
                                0.0f);
      }
      goalieAlignToTarget->setTarget(target);
      behaviourInterface->setBehaviour(headTrackTarget, goalieAlignToTarget);
      // Alignment is tested again because shouldAlign() also declines for other reasons, such as
      // being ready to dive, which do not mean the goalie is on the line.
      label = "Align";
    } else if (isBallAlign() && std::fabs(ballTheta) > kTurnBearing) {
      headTrackTarget->setTarget(worldModel->getBallPolar());
      supporterTurnToTarget->setTarget(worldModel->getBallPosition());
      behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
      label = "";
    } else if (ballAtFlank) {
      // Both alternatives demand that the goalie is already out on the same side as the ball.
      if (std::fabs(ballTheta) > kStop1Bearing &&
          ((myY > kStop1MyY && by > kFlankY) || (by < -kFlankY && myY < -kStop1MyY))) {
        headTrackTarget->setTarget(worldModel->getBallPolar());
        goalieTurnToTarget->setTarget(worldModel->getBallPolar());
        turnToTarget->setTarget(worldModel->getBallPolar());
        behaviourInterface->setBehaviour(headTrackTarget, alignToTarget);
        label = "Stop1";
      } else {
        behaviourInterface->setBehaviour(headTrackTarget, stopBehaviour);
        label = "Stop2";
      }
    } else {
      // With nothing more urgent to do the goalie follows the line. Dropping goalLineMove lifts
      // one of the two latches that block the walk home.
      goalLineMove = false;
      headTrackTarget->setTarget(worldModel->getBallPolar());
      goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, static_cast<float>(lineY), 0.0f));
      behaviourInterface->setBehaviour(
          seen ? static_cast<Behaviour*>(headTrackTarget) : lookAheadBehaviour,
          goalieMoveToTarget);
      label = "Stop3";
    }
  }

  // After every branch: a lost fix searches with the head, a ball at the goal is turned to.
  if (worldModel->getConfidence() < kLowConfidence) {
    // Replaces the head slot only; the body behaviour chosen above, including standing up or a
    // dive, carries on.
    behaviourInterface->setHeadBehaviour(headSearchTarget);
  }
  // Must stay last, since with a visible ball it replaces both slots, the head search above
  // included. A chosen dive side rules out the distance alternative but not the one for a ball
  // behind the goalie.
  if (std::fabs(by) < kClearY && bx < kBoxX && !isFallenOrGettingUp(fallen) &&
      ((agentModel->isBallBehindAgent() && std::fabs(by) < kClearBehindY) ||
       (ballDistance < kClearDistance && !diveBehaviour->sideChosen))) {
    goalieBodySearchTarget->followTarget = false;
    // With the ball out of sight the slots chosen above stand, and only the follow flag and the
    // label change.
    if (seen) {
      headSearchTarget->setTarget(worldModel->getBallPolar());
      supporterTurnToTarget->setTarget(worldModel->getBallPosition());
      behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
    }
    label = "Attack";
  }
  draw(worldModel->getMyPosition());
}

void GoaliePlanner::draw(const Salt::Vector3f& me) {
  const Salt::Vector3f raised(me.x(), me.y(), kLabelZ);
  ri->drawPoint(home, 5.0f, kGrey, kGrey, kGrey, "qq.ww");
  // This point is where the line wants the goalie at its present x, so its gap to the robot shows
  // the sideways error.
  ri->drawPoint(Salt::Vector3f(me.x(), static_cast<float>(lineY), 0.0f), 5.0f, kGrey, kGrey,
                kGrey, "qq.ww");
  ri->drawAnnotation(label, raised, kGrey, kGrey, kGrey, "aa.bb");
  ri->swapBuffers("aa");
}

// Works in two phases: turn until the post is seen within kPostBearing, then walk. The turn does
// not set goingHome itself, so before the first step the goalie must still meet the start
// condition in plan() each cycle. Losing the post during the walk returns to turning with the
// latch kept.
void GoaliePlanner::goToInitialPos() {
  const std::string flag = getTargetFlag();
  if (!worldModel->getFlag(flag)->isSeen() ||
      std::fabs(worldModel->getFlagPolarPosition(flag).getTheta()) > kPostBearing) {
    // Turn on the spot until the post is in sight.
    const Polar post = worldModel->getFlagPolarPosition(flag);
    headTrackTarget->setTarget(post);
    goalieBodySearchTarget->setTarget(post);
    goalieBodySearchTarget->setSide(flag);
    behaviourInterface->setBehaviour(lookAheadBehaviour, goalieBodySearchTarget);
    return;
  }
  goingHome = true;
  goFlag(flag);
}

// The flag does not affect the walk, which heads for home; the post only served to turn the goalie
// the right way beforehand.
void GoaliePlanner::goFlag(std::string) {
  goingHome = true;
  moveToTarget->setTarget(home);
  behaviourInterface->setBehaviour(lookAheadBehaviour, moveToTarget);
  // Arrival counts only with full confidence, so a doubtful position cannot end the walk early.
  if (worldModel->getMyX() < kArrivedX && std::fabs(worldModel->getMyY()) < kArrivedY &&
      worldModel->getConfidence() == kFullConfidence) {
    goingHome = false;
  }
}

// A y of exactly 0 selects the second post, and a side other than "left" is treated as right.
std::string GoaliePlanner::getTargetFlag() {
  const bool below = worldModel->getMyY() < 0.0;
  if (worldModel->getSide() == "left") return below ? "G1L" : "G2L";
  return below ? "G1R" : "G2R";
}

// The side must match the mode: playing left, "goal_kick_right" gives false and normal goalkeeping
// continues.
bool GoaliePlanner::goalKickCondition() {
  const std::string side = worldModel->getSide();
  const std::string mode = worldModel->getGameState();
  return (side == "left" && mode == "goal_kick_left") ||
         (side == "right" && mode == "goal_kick_right");
}

// Goes through search, turn and approach. Once the approach has begun, its latch skips the first
// two steps, so a ball lost or drifting sideways near the feet does not restart them. A permitted
// kick bypasses them as well.
void GoaliePlanner::goalKick() {
  const bool kick = attackerShouldKick();
  if (!goalKickApproach && !worldModel->isBallSeen() && !kick) {
    headSearchTarget->setTarget(worldModel->getBallPolar());
    supporterTurnToTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(headSearchTarget, supporterTurnToTarget);
  } else if (!goalKickApproach && !kick &&
             std::fabs(worldModel->getBallTheta()) > kGoalKickBearing) {
    behaviourInterface->setBehaviour(headTrackTarget, alignToTarget);
  } else {
    goalKickApproach = true;
    // Plain walking goes on until a kick is allowed or the goalie exactly faces its own goal; then
    // the tree decides, as it has the circling behaviours.
    if (!kick && !moveToBall->isExactlyFacingMyGoal()) {
      behaviourInterface->setBehaviour(headTrackTarget, moveToBall);
    } else {
      runnerAttacker();
    }
  }
}

bool GoaliePlanner::sideWalkZone() {
  const double x = worldModel->getMyX();
  return x > kSideWalkBack && x < kSideWalkFront;
}

bool GoaliePlanner::isSafeZone(double y) {
  const double x = worldModel->getMyX();
  return std::fabs(worldModel->getMyY() - y) < kSafeY && x > kSafeBack && x < kSafeFront;
}

// Depends on lineY from the current cycle, so plan() must compute it before this is called.
bool GoaliePlanner::isBallAlign() {
  const double myY = worldModel->getMyY();
  const double bx = worldModel->getBallX();
  const double by = worldModel->getBallY();
  // At a flank the goalie already guards the near post.
  if (std::fabs(by) > kFlankY && bx < kBoxX &&
      ((myY > kNearPostY && by > kFlankY) || (myY < -kNearPostY && by < -kFlankY))) {
    return true;
  }
  return std::fabs(lineY - myY) < kAlignedY;
}

// Being off the line is not enough: readiness to dive takes precedence, and a goalie both deep and
// far to the side is excluded.
bool GoaliePlanner::shouldAlign() {
  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  return !isBallAlign() && !isReadyToDive() && agentModel->isGoalieBehaveZone() &&
         !(myX < kRiskyLineX && std::fabs(myY) > kOutY);
}

void GoaliePlanner::findBall() {
  if (worldModel->isBallSeen()) return;
  goalieBodySearchTarget->setTarget(worldModel->getBallPolar());
  // The head searches alone until it reports success; only then does the body search run.
  // Initialising the body search in each head-only cycle makes it begin afresh when its turn
  // comes.
  if (headSearchTarget->isSuccess()) {
    behaviourInterface->setBehaviour(lookAheadBehaviour, goalieBodySearchTarget);
  } else {
    goalieBodySearchTarget->init();
    behaviourInterface->setHeadBehaviour(headSearchTarget);
  }
}

bool GoaliePlanner::checkSeenFlagNumber() {
  int count = 0;
  for (const char* name : kCountedFlags) {
    // The exact comparison works because an unseen flag is recognised by one marker value, not by
    // a range.
    if (worldModel->getFlagPolarPosition(name).getTheta() != kUnseenFlagBearing) ++count;
  }
  return count >= kMinSeenFlags;
}

bool GoaliePlanner::isBallReallySafe() { return worldModel->getBallX() > kBallSafeX; }

bool GoaliePlanner::isBallBehindGoalie() {
  return worldModel->getMyX() > worldModel->getBallX();
}

// Builds a new tree on each call; it holds addresses of this planner's averages, so it must not
// outlive the planner.
AttackerTree GoaliePlanner::makeTree() {
  return AttackerTree(worldModel, agentModel, behaviourInterface,
                      AttackerBehaviours{moveToBall, bodySearchTarget, kickToTarget,
                                         standUpBehaviour, alignToTarget, alignToBall,
                                         headSearchTarget, headTrackTarget, lookAheadBehaviour,
                                         &ballThetaAverage, &ballDistanceAverage},
                      kGoalieRow);
}

void GoaliePlanner::runnerAttacker() { makeTree().plan(this); }

bool GoaliePlanner::attackerShouldKick() {
  if (agentModel->isOkToKick()) return true;  // a kick under way runs to its end
  if (!worldModel->isBallSeen()) return false;
  if (!(worldModel->getBallDistance() < kKickDistance)) return false;
  if (!(std::fabs(worldModel->getBallTheta()) < kKickBearing)) return false;
  if (!(agentModel->engineGain < kKickGain)) return false;
  // Facing the own goal vetoes a new kick at any x. Short of kDeepX isFacingGoal() is then enough,
  // beyond it the exact test is needed, and at exactly kDeepX no new kick starts.
  if (moveToBall->isFacingMyGoal()) return false;
  const double x = worldModel->getMyX();
  return (x < kDeepX && moveToBall->isFacingGoal()) ||
         (x > kDeepX && moveToBall->isExactlyFacingGoal());
}

bool GoaliePlanner::attackerShouldAlign() {
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  const double align = agentModel->alignDistance;  // metres
  const double distance = worldModel->getBallDistance();
  const double absBearing = std::fabs(worldModel->getBallTheta());
  const double x = worldModel->getMyX();
  const double y = worldModel->getMyY();
  const float heading = agentModel->getMyDirection();  // degrees
  const int confidence = worldModel->getConfidence();
  const bool aligning = agentModel->isAligning();
  const bool risky = agentModel->isAlignRisky();

  // The order of the tests matters: this one and the next two refuse even when circling is already
  // under way.
  if (moveToBall->isExactlyFacingGoal()) return false;
  if (distance > kAlignReach * align) return false;
  // When circling is risky, it is refused in the own part unless the goalie faces its own goal,
  // and beyond kRiskyMidX unless it does so exactly.
  if (risky && x < kDeepX &&
      ((!moveToBall->isFacingMyGoal() && x < kRiskyOwnX) ||
       (!moveToBall->isExactlyFacingMyGoal() && x > kRiskyMidX))) {
    return false;
  }
  // A shot from the goal mouth is preferred only if no circling has begun; a started one is left
  // to the tests below.
  if (x > kMouthX && std::fabs(y) < kMouthY && mouthAhead && !aligning &&
      !agentModel->isAligningToTarget()) {
    return false;
  }
  // With a weak fix the decision rests on ball distance and the running state alone.
  if (confidence <= kAlignConfidence) return distance < align || aligning;
  const bool facingMyGoal = moveToBall->isExactlyFacingMyGoal();
  // Starting needs a near ball and the own goal exactly ahead; continuing needs just the flag.
  // Risk or a heading close to straight then ends it, where the arc below 360 degrees counts only
  // with full confidence.
  if ((distance < align && facingMyGoal) || aligning) {
    if (risky && !facingMyGoal) return false;
    if ((confidence == kFullConfidence && heading > kStraightHigh && heading < 360.0f) ||
        (heading > 0.0f && heading < kStraightLow)) {
      return false;
    }
    return true;
  }
  if (x > kDeepX && distance < align && absBearing < kAlignBearing &&
      !moveToBall->isExactlyFacingGoal()) {
    return true;
  }
  // On the wings isFacingGoal() already suffices to do without circling, whereas the deep test
  // above asks for exact facing.
  return (y < -kWingY || y > kWingY) && distance < align && absBearing < kAlignBearing &&
         !moveToBall->isFacingGoal();
}

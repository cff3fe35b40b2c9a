/*
 * Picks one head and one body behaviour for the goalkeeper each cycle. plan() first refreshes the
 * line y, the ball history and the latches, then takes the first matching branch of a priority
 * chain: down, walk home, side-step latch, held turn, and last the dive, search and positioning
 * choices. Two later steps may overwrite what the chain gave the runner, so the order of these
 * stages decides the outcome. The side-step and walk-home latches start at a wider limit than they
 * end at, which keeps a choice from flickering between cycles.
 */
#include "GoaliePlanner.h"

#include <cmath>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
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

// The behaviours are built once and reused, because they carry state from cycle to cycle: started
// flags, chosen sides, targets. The ball's polar position at this moment is just a starting target
// for those that take one.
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
  home = Salt::Vector3f(-9.0f, 0.0f, 0.0f);
  diving = false;
  goingHome = false;
  goalLineMove = false;
  frontOfPost = false;
  alignLatch = false;
  initPosLatch = false;
}

// The runner is handed plain pointers to these objects, so none of them may be run after this. ri
// is left alone because the world model owns it.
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

// Called on a hand-over, so latches from an earlier spell as goalie must not steer the next
// plan(). diving falls even when a due dive is kept; the Dive branch then stamps a new
// diveStartTime. initPosLatch is left as it is, so a walk home that was under way goes on.
void GoaliePlanner::init() {
  standUpBehaviour->init();
  // A dive that is due keeps its side and its started motion.
  if (!isReadyToDive()) {
    diveBehaviour->sideChosen = false;
    diveBehaviour->init();
  }
  goingHome = false;
  ri = worldModel->getRi();
  home = Salt::Vector3f(-9.0f, 0.0f, 0.0f);
  diving = false;
  goalLineMove = false;
  turnLatch = false;
  alignLatch = false;
}

// Extends the line from the goal centre through the ball to the keeper's own x. With a goal line
// at -10, a ball at (-6, 2) and the keeper at x -9, the product is (-9 + 6) * 2 = -6, the divisor
// 4, and the result 2 - 1.5 = 0.5. The early return avoids a division by zero; a ball just off the
// goal line can still give a very large y, which is why users such as isBallAlign limit it.
double GoaliePlanner::computeLineY() const {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const float bx = ball.x();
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

void GoaliePlanner::turnToBall() {
  // The head slot gets the look-ahead behaviour below, but the tracking target is still refreshed
  // because plan() may swap headTrackTarget in right after this call.
  headTrackTarget->setTarget(worldModel->getBallPolar());
  supporterTurnToTarget->setTarget(worldModel->getBallPosition());
  turnLatch = true;
  behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
}

// Continues the side-step that plan()'s Align branch latched. Up to two choices are written in
// turn and the later one stands, so the flank turn at the end replaces the side-step.
void GoaliePlanner::alignOnLine(double myX, double myY, double bx, double by) {
  Salt::Vector3f target(0.0f, static_cast<float>(lineY), 0.0f);
  if (std::fabs(by) > kWideY && bx < kBoxX) {
    // For a wide ball near the goal line the projected y is no useful place to stand, so the
    // target stays beside the post on the ball's side: a ball at y 2 gives 0.5, one at y -2 gives
    // -0.5.
    target = Salt::Vector3f(static_cast<float>(myX),
                            static_cast<float>(by > kWideY ? kLatchPostY : -kLatchPostY), 0.0f);
  }
  goalieAlignToTarget->setTarget(target);
  if (worldModel->isBallSeen()) {
    headTrackTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(headTrackTarget, goalieAlignToTarget);
  } else {
    headSearchTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(headSearchTarget, goalieAlignToTarget);
  }
  if (isBallAtFlank() &&
      ((by > kWideY && myY > kLatchGuardY) || (by < -kWideY && myY < -kLatchGuardY))) {
    // The keeper is already more than 0.5 m out on the ball's side, so it turns to face the ball
    // instead of stepping further.
    supporterTurnToTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
  }
  // The latch starts at more than 0.35 m off the line and ends below 0.1 m. With lineY at 0.5, a
  // keeper at y 0.1 starts stepping and goes on until it is past 0.4. The test uses lineY even
  // when the target was the post position.
  if (std::fabs(myY - lineY) < kLineOnY || agentModel->isBallBehindAgent()) alignLatch = false;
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

  // Preparation: the band, this cycle's sample, and the latches the position clears.
  if (myY > kBandPostY && myX < kBandPostX) {
    goalieMoveToTarget->setBackX(kPostBandBackX);
    goalieMoveToTarget->setFrontX(kPostBandFrontX);
  } else {
    goalieMoveToTarget->setBackX(kLineBandX);
    goalieMoveToTarget->setFrontX(kLineBandX);
  }
  // Must come before the branches: alignOnLine, isBallAlign and draw read this member and do not
  // compute it themselves.
  lineY = computeLineY();
  // A dive chosen before a beam would be made at the start from the new pose.
  if (diveBehaviour->dropIfPlaced()) diving = false;
  divePredict();
  if (isSafeZone(home.y()) && !(std::fabs(by) > kWideFlankY && bx < kBoxX)) {
    // Reached with the keeper within 0.2 m of home's y and x between -10.25 and -10.2. A ball more
    // than 3 m wide and behind x -8.7 leaves both flags standing.
    goalLineMove = false;
    goalieMoveToTarget->positioning = false;
  }
  if (myX > kOutX || std::fabs(myY) > kOutY) goalieMoveToTarget->positioning = false;
  if (!fallen) {
    // With the started flag down, isFallenOrGettingUp turns false, so the first upright cycle goes
    // straight on to the ordinary branches.
    standUpBehaviour->setStarted(false);
    standUpBehaviour->setFinished(true);
  }

  if (isFallenOrGettingUp(fallen)) {
    // After a dive the robot stays down until 2 s have passed since the dive's start, not since
    // the fall. The cycle that clears the flag still holds the stay-down behaviour; the get-up
    // starts in the next one.
    if (diving) {
      // Staying down: the history survives until the get-up begins.
      if (worldModel->getTime() - diveStartTime > kStayDown) diving = false;
      headTrackTarget->setTarget(worldModel->getBallPolar());
      headSearchTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(
          seen ? static_cast<Behaviour*>(headTrackTarget) : lookAheadBehaviour,
          diveStayBehaviour);
      label = "STOP";
    } else {
      clearBallEstimate();
      behaviourInterface->setBehaviour(lookAheadBehaviour, standUpBehaviour);
      // A chosen side alone is enough to select the Dive branch, so one left from before the fall
      // would send the robot diving again as soon as it stood.
      diveBehaviour->sideChosen = false;
      diveBehaviour->setStarted(false);
      goingHome = false;
      goalieMoveToTarget->positioning = false;
      for (float& v : diveBehaviour->ballVelX) v = 0.0f;
      label = "StandUp";
    }
  } else if (initPosLatch || myX > kInitPosX || std::fabs(myY) > kHomeY) {
    // The walk starts beyond x -7.5 or |y| 3 and is held until goFlag sees x below -8.7 and |y|
    // below 2. At x -8 the keeper therefore keeps walking if it is on its way home, but does not
    // set out from there.
    initPosLatch = true;
    goToInitialPos();
    turnLatch = false;
    label = "goInitPos";
  } else if (alignLatch && !diveBehaviour->sideChosen) {
    // Only a dive whose side is already chosen gets past this latch; isReadyToDive is not
    // consulted until the last branch.
    alignOnLine(myX, myY, bx, by);
    label = "align22";
  } else if (sideWalkZone() && agentModel->isSupporterTurning() &&
             supporterTurnToTarget->sideChosen &&
             (!seen || std::fabs(ballTheta) < kTurnKeepBearing) && !diveBehaviour->sideChosen) {
    supporterTurnToTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(
        seen ? static_cast<Behaviour*>(headTrackTarget) : lookAheadBehaviour,
        supporterTurnToTarget);
    // The turn ends within 5 degrees although the branch accepts up to 10. Both flags are cleared
    // because either one still set would be half of this branch's entry condition.
    if (seen && std::fabs(ballTheta) < kTurnDoneBearing) {
      supporterTurnToTarget->sideChosen = false;
      agentModel->setSupporterTurning(false);
    }
    label = "turn3";
  } else {
    goingHome = false;
    goalieBodySearchTarget->followTarget = false;
    // A chosen side keeps a dive going after its trigger has passed. A new dive needs the ball
    // nearer than 4 m and upfield of the keeper.
    if (diveBehaviour->sideChosen ||
        (isReadyToDive() && ballDistance < kDiveReach && bx > myX)) {
      goalLineMove = false;
      behaviourInterface->setBehaviour(lookAheadBehaviour, diveBehaviour);
      diveStayBehaviour->side = diveBehaviour->getside();
      // Stamped on the first cycle only; renewing it would push back the end of the stay-down
      // time.
      if (!diving) diveStartTime = worldModel->getTime();
      diving = true;
      label = "Dive";
    } else if (!seen) {
      turnLatch = true;
      headSearchTarget->setTarget(worldModel->getBallPolar());
      supporterTurnToTarget->setTarget(worldModel->getBallPosition());
      behaviourInterface->setBehaviour(headSearchTarget, supporterTurnToTarget);
      label = "Ball Search";
    } else if (std::fabs(myY - lineY) > kLineOffY && !agentModel->isBallBehindAgent()) {
      goalLineMove = false;
      // Hands the following cycles to alignOnLine, which holds the side-step until the keeper is
      // nearly on the line.
      alignLatch = true;
      const float x = static_cast<float>(myX);
      Salt::Vector3f target(x, static_cast<float>(lineY), 0.0f);
      if (std::fabs(by) > kWideY && bx < kBoxX) {
        target = Salt::Vector3f(x, static_cast<float>(by > kWideY ? kAlignPostY : -kAlignPostY),
                                0.0f);
      }
      goalieAlignToTarget->setTarget(target);
      headTrackTarget->setTarget(worldModel->getBallPolar());
      headTrackTarget->setTarget(worldModel->getBallPosition());
      behaviourInterface->setBehaviour(headTrackTarget, goalieAlignToTarget);
      label = "Align";
    } else if (sideWalkZone() && isBallAtFlank()) {
      turnToBall();
      if (std::fabs(ballTheta) < kFlankStopBearing) {
        // Replaces the turn that turnToBall has just requested, once the ball is within 8 degrees.
        behaviourInterface->setBehaviour(headTrackTarget, stopBehaviour);
      }
      label = "";
    } else if (sideWalkZone() && isBallAlign() && std::fabs(ballTheta) > kTurnBearing) {
      turnToBall();
      label = "turn";
    } else if (!sideWalkZone()) {
      goingHome = false;
      goalLineMove = true;
      // The flag marks the walk onto the line as under way; the preparation step drops it on
      // arrival or when the keeper strays out.
      goalieMoveToTarget->positioning = true;
      headTrackTarget->setTarget(worldModel->getBallPolar());
      headSearchTarget->setTarget(worldModel->getBallPolar());
      double y = lineY;
      if (y > kLineYLimit) {
        // Values up to 1.1 pass unchanged and larger ones drop to 0.7: lineY 1.0 stays 1.0, while
        // 1.2 becomes 0.7.
        y = kLineYClamp;
      } else if (y < -kLineYLimit) {
        y = -kLineYClamp;
      }
      goalieMoveToTarget->setTarget(Salt::Vector3f(0.0f, static_cast<float>(y), 0.0f));
      behaviourInterface->setBehaviour(headTrackTarget, goalieMoveToTarget);
      label = "GoInit";
    } else if (std::fabs(ballTheta) > kStop1Bearing &&
               ((myY > kStop1MyY && by > kFlankY) || (by < -kFlankY && myY < -kStop1MyY))) {
      headTrackTarget->setTarget(worldModel->getBallPolar());
      goalieTurnToTarget->setTarget(worldModel->getBallPolar());
      turnToTarget->setTarget(worldModel->getBallPolar());
      behaviourInterface->setBehaviour(lookAheadBehaviour, alignToTarget);
      label = "Stop1";
    } else {
      behaviourInterface->setBehaviour(headTrackTarget, stopBehaviour);
      label = "Stop2";
    }
  }

  const bool down = isFallenOrGettingUp(fallen);
  // Right-side head rule, against the old go-home rule on this planner's flags.
  const bool oldGoHome = myX < kHomeMaxX && !goalLineMove && !goalieMoveToTarget->positioning &&
                         (goingHome || (!diveBehaviour->sideChosen &&
                                        (myX >= kOutX || std::fabs(myY) >= kHomeY)));
  // Overrides the head slot alone and leaves the chosen body behaviour in place. It has to follow
  // the branches, since they set the flags that oldGoHome and turnLatch are read from.
  if (worldModel->getSide() == "right" && turnLatch && !oldGoHome) {
    if (seen && !down) {
      headTrackTarget->setTarget(worldModel->getBallPosition());
    } else {
      headSearchTarget->setTarget(worldModel->getBallPosition());
    }
    behaviourInterface->setHeadBehaviour(lookAheadBehaviour);
  }

  // Clear-ball turn: face a ball at the goal, for the attacker planner the role assigner runs
  // next; otherwise the attacker latch falls.
  const bool clearBall =
      std::fabs(by) < kClearY && bx < kBoxX && !down &&
      ((agentModel->isBallBehindAgent() && std::fabs(by) < kClearY && seen) ||
       (ballDistance < kClearDistance && worldModel->getBallX() < kBoxX &&
        std::fabs(worldModel->getBallY()) < kClearY && agentModel->isGoalieBehaveZone() &&
        worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kClearRecent) &&
        !isReadyToDive() && !agentModel->isBallWithOurPlayer() &&
        !agentModel->isOurBetweenBallAndMe() && (ballTheta != 0.0 || ballDistance < kClearNear)) ||
       (agentModel->goalKickCondition() && std::fabs(ballTheta) > kGoalKickTurnBearing));
  // Replaces both slots whatever branch was taken, but does not undo the latches that branch set.
  // turnLatch set here reaches the head rule above in the next cycle.
  if (clearBall) {
    goalieBodySearchTarget->followTarget = false;
    headSearchTarget->setTarget(worldModel->getBallPolar());
    supporterTurnToTarget->setTarget(worldModel->getBallPosition());
    behaviourInterface->setBehaviour(lookAheadBehaviour, supporterTurnToTarget);
    turnLatch = true;
    label = "Attack";
  } else {
    // Setting the latch is left to callers of setAttacker; plan() itself can only drop it.
    attackerLatch = false;
  }
  draw(worldModel->getMyPosition());
}

void GoaliePlanner::draw(const Salt::Vector3f& me) {
  const Salt::Vector3f raised(me.x(), me.y(), kLabelZ);
  ri->drawPoint(home, 5.0f, kGrey, kGrey, kGrey, "qq.ww");
  ri->drawPoint(Salt::Vector3f(me.x(), static_cast<float>(lineY), 0.0f), 5.0f, kGrey, kGrey,
                kGrey, "qq.ww");
  ri->drawAnnotation(label, raised, kGrey, kGrey, kGrey, "aa.bb");
  ri->swapBuffers("aa");
}

void GoaliePlanner::goToInitialPos() {
  goingHome = true;
  goFlag(getTargetFlag());
}

// The walk leads to home whatever flag the caller names. Arrival is judged by a zone, not by the
// point: at x -8.75, still 0.25 m short of home, both flags fall and the next cycle takes an
// ordinary branch.
void GoaliePlanner::goFlag(std::string) {
  goingHome = true;
  moveToTarget->setTarget(home);
  behaviourInterface->setBehaviour(lookAheadBehaviour, moveToTarget);
  if (worldModel->getMyX() < kArrivedX && std::fabs(worldModel->getMyY()) < kArrivedY) {
    goingHome = false;
    initPosLatch = false;
  }
}

std::string GoaliePlanner::getTargetFlag() {
  const bool below = worldModel->getMyY() < 0.0;
  if (worldModel->getSide() == "left") return below ? "G1L" : "G2L";
  return below ? "G1R" : "G2R";
}

// A strip 15 cm deep, both ends excluded. Outside it plan() prefers the walk onto the line to
// turning or standing.
bool GoaliePlanner::sideWalkZone() {
  const double x = worldModel->getMyX();
  return x > kSideWalkBack && x < kSideWalkFront;
}

// This 5 cm strip lies wholly behind the side-walk strip, so the two zones never hold at once.
bool GoaliePlanner::isSafeZone(double y) {
  const double x = worldModel->getMyX();
  return std::fabs(worldModel->getMyY() - y) < kSafeY && x > kSafeBack && x < kSafeFront;
}

bool GoaliePlanner::isBallAlign() {
  double limited = lineY;
  if (limited > kBallAlignLimit) limited = kBallAlignLimit;
  if (limited < -kBallAlignLimit) limited = -kBallAlignLimit;
  return std::fabs(limited - worldModel->getMyY()) < kBallAlignY;
}

bool GoaliePlanner::isBallAtFlank() {
  return std::fabs(worldModel->getBallY()) > kMouthFlankY && worldModel->getBallX() < kFlankX;
}

// Relies on lineY through isBallAlign, so the answer is as old as the last plan().
bool GoaliePlanner::shouldAlign() {
  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  return !isBallAlign() && !isReadyToDive() && agentModel->isGoalieBehaveZone() &&
         !(myX < kRiskyLineX && std::fabs(myY) > kOutY);
}

// An unseen flag is recognised by the bearing -500, which lies outside any real angle and is exact
// in float, so the direct comparison holds.
bool GoaliePlanner::checkSeenFlagNumber() {
  int count = 0;
  for (const char* name : kCountedFlags) {
    if (worldModel->getFlagPolarPosition(name).getTheta() != kUnseenFlagBearing) ++count;
  }
  return count >= kMinSeenFlags;
}

bool GoaliePlanner::isBallReallySafe() { return worldModel->getBallX() > kBallSafeX; }

// Compares x alone: a ball far to the side still counts as behind once its x is the smaller.
bool GoaliePlanner::isBallBehindGoalie() {
  return worldModel->getMyX() > worldModel->getBallX();
}

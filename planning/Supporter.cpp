#include "Supporter.h"

#include <cmath>
#include <cstdio>

#include "AgentModel.h"
#include "Ball.h"
#include "BehaviourInterface.h"
#include "CostCalculator.h"
#include "DiagonalWalkBehaviour.h"
#include "DynamicStopBehaviour.h"
#include "Frame.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToTarget.h"
#include "RobovizInterface.h"
#include "StandUpBehaviour.h"
#include "SupporterTurnToTarget.h"
#include "Voronoi.h"
#include "WorldModel.h"

namespace {

// Where moveToTarget points before the first plan, field metres.
const Salt::Vector3f kFirstWalkTarget(9.0f, 0.0f, 0.0f);

// Posts: share of the way from the ball to the own goal line, and lateral offset from the
// ball's line (metres).
constexpr double kOwnGoalLineX = -10.5;
constexpr double kHalfLength = 10.5;   // metres
constexpr double kFieldLength = 21.0;  // metres
struct Post {
  int num;
  double share;
  double offset;
};
constexpr Post kPosts[] = {{7, 3.0 / 5.0, 0.0}, {3, 2.0 / 3.0, 0.65}, {2, 2.0 / 3.0, -0.65}};

// Debug drawing of the target: no effect, the monitor link is inactive.
constexpr const char* kDrawGroup = "ani";
constexpr float kDrawRadius = 0.2f;  // metres
constexpr float kDrawThickness = 2.0f;
// The variant labels its decisions in the group "sss<uniform number>", grey.
constexpr const char* kNoteGroupPrefix = "sss";
constexpr float kNoteGrey = 60.0f / 255.0f;

// The variant's fixed posts in front of the own goal, field metres.
struct FixedPost {
  int num;
  float x, y;
};
constexpr FixedPost kFixedPosts[] = {{7, -6.9f, 0.0f}, {3, -8.5f, 0.65f}, {2, -8.5f, -0.65f}};

float planarDistance(const Salt::Vector3f& from, const Salt::Vector3f& to) {
  const float dx = to.x() - from.x();
  const float dy = to.y() - from.y();
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Supporter::Supporter(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                     AgentModel* agentModel, TeamStrategy* teamStrategy,
                     AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication),
      targetSum(kEmptySum, kEmptySum, kEmptySum),
      target(0.0f, 0.0f, 0.0f),
      ballPosition(0.0f, 0.0f, 0.0f),
      avoidance(worldModel, Salt::Vector3f(0.0f, 0.0f, 0.0f)),
      referenceCost(CostCalculator::ANSWER) {
  const Polar ball = worldModel->getBallPolar();
  moveToTarget = new MoveToTarget(worldModel, agentModel, ball);
  standUp = new StandUpBehaviour(worldModel, agentModel);
  turnToTarget = new SupporterTurnToTarget(worldModel, agentModel, ball);
  turnToBall = new SupporterTurnToTarget(worldModel, agentModel, ball);
  dynamicStop = new DynamicStopBehaviour(worldModel, agentModel);
  behaviourInterface->setBodyEmergencyBehaviour(dynamicStop);
  headSearch = new HeadSearchTarget(worldModel, agentModel);
  headTrack = new HeadTrackTarget(worldModel, agentModel);
  lookAhead = new LookAheadBehaviour(worldModel, agentModel);
  diagonalWalk = new DiagonalWalkBehaviour(worldModel, agentModel);
  moveToTarget->setTarget(kFirstWalkTarget);
  voronoi = new Voronoi(worldModel, agentModel);
}

Supporter::~Supporter() {
  delete moveToTarget;
  delete standUp;
  delete turnToTarget;
  delete turnToBall;
  delete dynamicStop;
  delete headSearch;
  delete headTrack;
  delete lookAhead;
  delete diagonalWalk;
  delete voronoi;
}

void Supporter::init() {}

void Supporter::turnToTheBall() {
  turnToBall->setTarget(worldModel->getBallPosition());
  behaviourInterface->setBodyBehaviour(turnToBall);
  turnToTarget->sideChosen = false;
  turningToBall = true;
}

void Supporter::chooseBody(Behaviour* body) {
  behaviourInterface->setBodyBehaviour(body);
  turnToTarget->sideChosen = false;
  turnToBall->sideChosen = false;
}

void Supporter::note(const char* text) {
  if (!kVariant) return;
  char group[16];
  std::snprintf(group, sizeof(group), "%s%d", kNoteGroupPrefix, worldModel->getMyNum());
  worldModel->getRi()->drawAnnotation(text, worldModel->getMyPosition(), kNoteGrey, kNoteGrey,
                                      kNoteGrey, group);
}

void Supporter::plan() {
  ++planCount;
  decide();
  if (kVariant) {
    // After every decision, the getting-up rule included.
    char group[16];
    std::snprintf(group, sizeof(group), "%s%d", kNoteGroupPrefix, worldModel->getMyNum());
    worldModel->getRi()->swapBuffers(group);
  }
}

void Supporter::decide() {
  // Getting up: nothing else this cycle, the target included.
  if (agentModel->getFalls() || (standUp->isStarted() && !standUp->isFinished())) {
    turnToTarget->sideChosen = false;
    turnToBall->sideChosen = false;
    behaviourInterface->setBehaviour(headSearch, standUp);
    return;
  }

  calculateTarget();

  const Salt::Vector3f me = worldModel->getMyPosition();
  const float ballDistance = planarDistance(me, worldModel->getBallPosition());
  const float targetDistance = planarDistance(me, target);
  const double ballBearing = std::fabs(worldModel->getTargetTheta(worldModel->getBallPolar()));
  const bool pursue =
      ballDistance > kFarBall || (worldModel->isBallSeen() && ballBearing < kPursueBearing);

  // The variant continues a turn only while one of its turns is the running body behaviour.
  const Behaviour* body = behaviourInterface->getBodyBehaviour();
  const bool turnRunning =
      !kVariant || body == static_cast<Behaviour*>(turnToTarget) ||
      body == static_cast<Behaviour*>(turnToBall);
  const int confidence = worldModel->getConfidence();
  // The variant trusts a low fix while the ball was seen lately.
  const bool lost =
      confidence <= kLostConfidence &&
      (!kVariant ||
       !worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kLostBallWindow));

  if (turnRunning && agentModel->isSupporterTurning()) {
    // A turn runs until it faces its target; keep the one that started.
    if (turningToBall) {
      turnToTheBall();
      note("TurnBallStill");
    } else {
      turnToTarget->setTarget(target);
      behaviourInterface->setBodyBehaviour(turnToTarget);
      turnToBall->sideChosen = false;
      note("TurnTargetStill");
    }
  } else if (lost) {
    turnToTheBall();
    if (kVariant) {
      char text[32];
      std::snprintf(text, sizeof(text), "LowConfidence %d", confidence);
      note(text);
    }
  } else if (!pursue) {
    turnToTheBall();
    note("TurnBall");
  } else if (static_cast<double>(targetDistance) < agentModel->alignDistance) {
    moveToTarget->init();
    const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kRecentBall);
    if (ballRecent && std::fabs(worldModel->getBallTheta()) < kStopBearing) {
      chooseBody(dynamicStop);
      note("DStop");
    } else {
      turnToTheBall();
      note("Geldim-TurnBall");
    }
  } else {
    // Gait by walking cost, from the agent's pose to the target.
    const float heading = agentModel->getMyDirection();
    const float forward = CostCalculator::calculateWalkForwardCost(me, target, heading);
    const float rotate = CostCalculator::calculateRotateWalkCost(me, target, heading);
    float diagonal = CostCalculator::calculateDiagonalBackwardWalkCost(me, target, heading);
    if (targetDistance > kDiagonalFar) diagonal += kDiagonalPenalty;

    // Ties keep the earlier candidate: forward, then diagonal, then turn.
    float best = forward;
    choice = kWalkForward;
    if (best > diagonal) {
      best = diagonal;
      choice = kDiagonalWalk;
    }
    if (best > rotate) {
      best = rotate;
      choice = kTurnThenWalk;
    }
    // At or near the cap every estimate is as bad: keep walking as before.
    if (best + kHysteresis > referenceCost) choice = previousChoice;

    if (choice == kWalkForward) {
      moveToTarget->setTarget(target);
      chooseBody(moveToTarget);
      note("MoveToTarget");
    } else if (choice == kDiagonalWalk) {
      diagonalWalk->setTarget(target);
      chooseBody(diagonalWalk);
      note("DiagonalWalk");
    } else {
      // The turn raises the supporter-turning flag, which holds it until it faces the target.
      turnToTarget->setTarget(target);
      behaviourInterface->setBodyBehaviour(turnToTarget);
      turnToBall->sideChosen = false;
      turningToBall = false;
      note("TurnTarget");
    }
    previousChoice = choice;
  }

  behaviourInterface->setHeadBehaviour(lookAhead);
}

bool Supporter::defencePost(int num, const Salt::Vector3f& ball, double myX,
                            Salt::Vector3f& post) {
  if (kVariant) {
    for (const FixedPost& p : kFixedPosts) {
      if (p.num != num) continue;
      post.set(p.x, p.y, 0.0f);
      return true;
    }
    return false;
  }
  for (const Post& p : kPosts) {
    if (p.num != num) continue;
    const double bx = ball.x();
    const double by = ball.y();
    const double x = bx + p.share * (kOwnGoalLineX - bx);
    // Zero with the ball and the agent on opposite goal lines: the post keeps to the middle.
    const double divisor = (kFieldLength - std::fabs(bx)) - std::fabs(myX);
    const double y =
        divisor == 0.0 ? 0.0 : (kHalfLength - std::fabs(myX)) * (by + p.offset) / divisor;
    post.set(static_cast<float>(x), static_cast<float>(y), 0.0f);
    return true;
  }
  return false;
}

void Supporter::calculateTarget() {
  ballPosition = worldModel->getBallPosition();
  Salt::Vector3f raw = voronoi->CalculateVC();
  if (defencePost(worldModel->getMyNum(), ballPosition, worldModel->getMyX(), raw) && kVariant) {
    setInFieldDefender(raw);
  }
  setInField(raw);

  // Average over the targets actually summed: cycles spent getting up add none, and a reset
  // missed on such a cycle lets the sum run on to the next multiple.
  if (targetSum.x() == kEmptySum) {
    targetSum = raw;
    targetCount = 1;
  } else {
    targetSum += raw;
    ++targetCount;
  }
  if (planCount % kAverageCycles == 0) {
    target = targetSum;
    target /= static_cast<float>(targetCount);
    targetSum.set(kEmptySum, kEmptySum, kEmptySum);
    targetCount = 0;
  }
  if (planCount < kAverageCycles) target = raw;

  avoidance.setTarget(raw);
  Frame& frame = worldModel->getCurrentFrame();
  if (worldModel->isOpponentHasBall()) {
    avoidance.setPlayers(frame.getSeenOurPlayers(), nullptr);
  } else {
    avoidance.setPlayers(frame.getSeenOurPlayers(), &frame.getSeenOppPlayers());
  }
  if (worldModel->getBallX() > kAvoidanceMinBallX) {
    target = worldModel->getMyPosition() + avoidance.getAvoidanceVector();
  }
  setInField(target);

  if (kVariant) return;  // the variant draws its decisions in plan() instead
  RobovizInterface* ri = worldModel->getRi();
  ri->drawCircle(target, kDrawRadius, kDrawThickness, 1.0f, 1.0f, 0.0f, kDrawGroup);
  ri->swapBuffers(kDrawGroup);
}

void Supporter::setInField(Salt::Vector3f& v) {
  constexpr float minX = kVariant ? kFieldMinXVariant : -kFieldMaxX;
  if (v.x() > kFieldMaxX) v.setX(kFieldMaxX);
  if (v.x() < minX) v.setX(minX);
  if (v.y() > kFieldMaxY) v.setY(kFieldMaxY);
  if (v.y() < -kFieldMaxY) v.setY(-kFieldMaxY);
}

void Supporter::setInFieldDefender(Salt::Vector3f& v) {
  if (v.x() > kPostMaxX) v.setX(kPostMaxX);
  if (v.x() < kPostMinX) v.setX(kPostMinX);
  if (v.y() > kPostMaxY) v.setY(kPostMaxY);
  if (v.y() < -kPostMaxY) v.setY(-kPostMaxY);
}

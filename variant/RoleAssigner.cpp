#include "RoleAssigner.h"

#include <cmath>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "Attacker.h"
#include "BehaviourInterface.h"
#include "CostCalculator.h"
#include "DiveStayBehaviour.h"
#include "GeometryUtility.h"
#include "Defender.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToTarget.h"
#include "RunnerAttacker.h"
#include "SaltMath.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "Supporter.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr int kGoalKickLeft = 8;   // play mode "goal_kick_left"
constexpr int kGoalKickRight = 9;  // play mode "goal_kick_right"

}  // namespace

RoleAssigner::RoleAssigner(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                           AgentModel* agentModel, TeamStrategy* teamStrategy,
                           AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication),
      startTime(worldModel->getTime()) {
  attacker = new Attacker(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication);
  runnerAttacker =
      new RunnerAttacker(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication);
  supporter = new Supporter(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication);
  defender = new Defender(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication);
  goaliePlanner =
      new GoaliePlanner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication);
  stopBehaviour = new StopBehaviour(worldModel, agentModel);
  lookAheadBehaviour = new LookAheadBehaviour(worldModel, agentModel);
  headTrackBehaviour = new HeadTrackTarget(worldModel, agentModel);
  standUpBehaviour = new StandUpBehaviour(worldModel, agentModel);
  headSearchBehaviour = new HeadSearchTarget(worldModel, agentModel);
  holdBehaviour = new MoveToTarget(worldModel, agentModel, worldModel->getBallPolar());

  // Overrides the formation's start-up role for the field players; other numbers keep theirs.
  const int num = worldModel->getMyNum();
  if (num == 1) {
    agentModel->setRole(GOALIE);
  } else if (num >= 2 && num <= 9) {
    agentModel->setRole(ATTACKER);
  }
}

RoleAssigner::~RoleAssigner() {
  delete holdBehaviour;
  delete headSearchBehaviour;
  delete standUpBehaviour;
  delete headTrackBehaviour;
  delete lookAheadBehaviour;
  delete stopBehaviour;
  delete goaliePlanner;
  delete defender;
  delete supporter;
  delete runnerAttacker;
  delete attacker;
}

void RoleAssigner::init() {}

bool RoleAssigner::standUpInProgress() const {
  return standUpBehaviour->isStarted() && !standUpBehaviour->isFinished();
}

void RoleAssigner::plan() {
  // The exchange runs first and whatever the play state: team-mates count on one bid per turn,
  // and the role it settles is what the dispatch below reads.
  checkRole();
  holdBehaviour->setMode(NORMALWALK);

  const int num = worldModel->getMyNum();
  // Getting up comes first. Number 1 gets up inside its own planner only while it keeps goal.
  if (worldModel->isStarted() && !(num == 1 && agentModel->getRole() == GOALIE) &&
      (agentModel->getFalls() ||
       (fallBehaviour != nullptr && fallBehaviour->getType() == STANDUPBEHAVIOUR &&
        standUpInProgress()))) {
    if (currentPlanner != nullptr) currentPlanner->init();
    fallBehaviour = standUpBehaviour;
    Behaviour* head;
    if (agentModel->isOnTheFloor()) {
      head = lookAheadBehaviour;
    } else if (worldModel->isBallSeen()) {
      head = headTrackBehaviour;
    } else {
      head = headSearchBehaviour;
    }
    behaviourInterface->setBehaviour(head, standUpBehaviour);
    return;
  }

  // Before kick-off and after a goal the players stand where they were beamed.
  if (!worldModel->isStarted()) return;

  // The opponents' kick-off and set plays: the field players keep clear of the ball.
  if (!worldModel->isPlayable() && num != 1) {
    agentModel->setRole(SUPPORTER);
    role = SUPPORTER;
    currentPlanner = supporter;
    // Taken up like any other planner: the attacker's circle, turn or kick left here ends, and
    // the attacker starts afresh when play resumes.
    if (currentPlanner != previousPlanner) currentPlanner->init();
    previousPlanner = currentPlanner;
    currentPlanner->plan();
    return;
  }

  fallBehaviour = nullptr;
  const int playMode = Utility::stringToPlayMode(worldModel->getGameState());
  const Side side = Utility::stringToSide(worldModel->getSide());
  const bool ownGoalKick = (playMode == kGoalKickLeft && side == SIDE_LEFT) ||
                           (playMode == kGoalKickRight && side == SIDE_RIGHT);
  if (num == 1) {
    agentModel->setRole(GOALIE);
  } else if (ownGoalKick) {
    agentModel->setRole(SUPPORTER);
  }
  role = agentModel->getRole();
  agentModel->setPreviousRole(role);

  switch (role) {
    case GOALIE:
      currentPlanner = goalieChoice();
      break;
    case DEFENDER:
      currentPlanner = defender;
      break;
    case SUPPORTER:
      currentPlanner = supporter;
      break;
    default:
      currentPlanner = runnerAttacker;
      break;
  }
  // A planner taken up starts from its reset state; one kept runs on.
  if (currentPlanner != previousPlanner) currentPlanner->init();
  previousPlanner = currentPlanner;
  currentPlanner->plan();
}

Planner* RoleAssigner::goalieChoice() {
  const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kBallRecent);
  const double ballY = std::fabs(worldModel->getBallY());
  const double bearing = std::fabs(worldModel->getBallTheta());  // degrees, body-relative
  const double distance = worldModel->getBallDistance();         // metres
  const bool mateOnBall = agentModel->isBallWithOurPlayer() || agentModel->isOurBetweenBallAndMe();
  if (mateOnBall) goaliePlanner->setAttacker(false);

  const bool behind = agentModel->isBallBehindAgent() && ballY < kClearMaxY && ballRecent;
  const bool near = distance < kClearMaxDistance && worldModel->getBallX() < kClearMaxX &&
                    ballY < kClearMaxY &&
                    (agentModel->isGoalieBehaveZone() || agentModel->isBallInDangerZone()) &&
                    ballRecent && !goaliePlanner->isReadyToDive() &&
                    worldModel->getMyX() <= kGoalieMaxX &&
                    std::fabs(worldModel->getMyY()) <= kGoalieMaxY;
  const bool goalKick = agentModel->goalKickCondition();
  bool enter = behind ||
               (near && !mateOnBall && (bearing < kClearMaxBearing || distance < kClearCloseDistance)) ||
               (goalKick && bearing < kClearMaxBearing) || goaliePlanner->isAttacker();
  // Down or getting up (unless the get-up or the dive-stay already runs): the goalie's own
  // planner gets it up.
  if (enter) {
    const Behaviour* body = behaviourInterface->getBodyBehaviour();
    const bool otherBody = body == nullptr || (body->getType() != STANDUPBEHAVIOUR &&
                                               body->getType() != DIVESTAYBEHAVIOUR);
    if (agentModel->getFalls() || (standUpInProgress() && otherBody)) enter = false;
  }

  // The planner left is reset only when the choice changes: a reset every cycle would end the
  // goalie's turn toward the ball (the attacker's reset clears the supporter-turning flag).
  if (!enter) {
    goaliePlanner->setAttacker(false);
    agentModel->setRole(GOALIE);
    if (previousPlanner != goaliePlanner) runnerAttacker->init();
    return goaliePlanner;
  }
  if (previousPlanner != runnerAttacker) goaliePlanner->init();
  // The latch decides only whether the goalie stays in the attacker planner next cycle.
  goaliePlanner->setAttacker(behind || near || goalKick);
  return runnerAttacker;
}

void RoleAssigner::checkRole() {
  // The count stands still outside play: then this runs every cycle or never.
  const int c = worldModel->getCycleCount();
  if (c % 2 != 0) return;
  receiveMessage();
  receiveBallPos();
  if (worldModel->getMyNum() != 1) calcAndSendCost(c);
}

bool RoleAssigner::isFresh(const Message& message, float now) {
  return now - message.getTime() <= kBidLifetime;
}

void RoleAssigner::receiveMessage() {
  const Message& heard = agentCommunication->getHeardMessage();
  if (heard.getId() == -1) return;
  if (heard.getRobotID() == worldModel->getMyNum()) return;
  auto it = messages.find(heard.getRobotID());
  if (it == messages.end()) {
    messages.emplace(heard.getRobotID(), heard);
    return;
  }
  Message& stored = it->second;
  // An expired message gives way to any later one: the sender may have restarted its ids.
  const bool expiredAndNewer =
      !isFresh(stored, worldModel->getGameTime()) && heard.getTime() > stored.getTime();
  if (stored.getId() < heard.getId() || expiredAndNewer) stored = heard;
}

void RoleAssigner::receiveBallPos() {
  if (worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kBallRecent)) return;
  const Message& heard = agentCommunication->getHeardMessage();
  // Only a real bid carries a ball the sender saw.
  if (heard.getId() == -1 || heard.getCost() == MAXROLECOST ||
      !(std::fabs(heard.getBallPosition().x()) < kHeardBallMaxX)) {
    return;
  }
  const Salt::Vector3f ball = heard.getBallPosition();
  worldModel->setBallPosition(ball);
  // Stored in the camera's form, as a sighting is, so that the ball's bearing and ground
  // distance read back as the heard position's: bearing less the head yaw, elevation against
  // the head pitch (degrees), planar distance.
  const Salt::Vector3f me = worldModel->getMyPosition();
  const Polar seen = GeometryUtility::getPolarOfGlobalCoordinate(me, agentModel->getMyDirection(),
                                                                 ball);
  const float dx = ball.x() - me.x();
  const float dy = ball.y() - me.y();
  const float yaw = Salt::gRadToDeg(worldModel->getJointAngle(HE1));
  const float pitch = Salt::gRadToDeg(worldModel->getJointAngle(HE2));
  worldModel->getCurrentFrame().getBall()->setPolar(
      Polar(std::sqrt(dx * dx + dy * dy), seen.getTheta() - yaw, -pitch));
}

void RoleAssigner::calcAndSendCost(long cycle) {
  // Getting up: the previous role is kept and no bid is made.
  const int num = worldModel->getMyNum();
  if (worldModel->isStarted() && !(num == 1 && agentModel->getRole() == GOALIE) &&
      (agentModel->getFalls() ||
       (fallBehaviour != nullptr && fallBehaviour->getType() == STANDUPBEHAVIOUR &&
        standUpInProgress()))) {
    agentModel->setRole(agentModel->getPreviousRole());
    sendRole(MAXROLECOST, static_cast<int>(cycle));
    return;
  }

  const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kBallRecent);
  const Salt::Vector3f me = worldModel->getMyPosition();
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const Salt::Vector3f ballVelocity = worldModel->getCurrentFrame().getBall()->getVelocity();
  const float heading = agentModel->getMyDirection();
  const float now = worldModel->getGameTime();

  // Own bid: walking time to where the ball will be when we get there.
  float cost = MAXROLECOST;
  if (ballRecent) {
    const float t0 = CostCalculator::calculateWalkForwardCost(me, ball, heading);
    const Salt::Vector3f predictedBall = ball + ballVelocity * t0;
    const Salt::Vector3f predictedMe = me + worldModel->getMyVelocity() * t0;
    cost = CostCalculator::calculateWalkForwardCost(predictedMe, predictedBall, heading);
  }

  // Best heard bid, untruncated.
  float best = kNoHeardBidCost;
  for (const auto& entry : messages) {
    const Message& m = entry.second;
    if (!isFresh(m, now)) continue;
    if (m.getCost() <= best) best = m.getCost();
  }

  if (agentModel->isPlayerBetweenBallAndMe()) cost += kBlockedPenalty;

  // One counter step, in double precision on the float values.
  if (static_cast<double>(cost) <= static_cast<double>(best) + kBestBidSlackVariant) {
    attackerCounter = kCounterBest;
  } else if (std::fabs(static_cast<double>(best) - static_cast<double>(MAXROLECOST)) <
             kNoBidSlackVariant) {
    attackerCounter = kCounterUncontested;
  } else {
    --attackerCounter;
  }

  if (attackerCounter < 1) {
    attackerCounter = 0;
    agentModel->setRole(num == 1 ? GOALIE : SUPPORTER);
  } else {
    agentModel->setRole(ATTACKER);
  }
  // A player circling the ball or about to kick keeps going for it and tells the others so.
  if (agentModel->isAligning() || agentModel->isAligningToTarget() || agentModel->isOkToKick()) {
    agentModel->setRole(ATTACKER);
    sendRole(0.0f, static_cast<int>(cycle));
  } else {
    sendRole(cost, static_cast<int>(cycle));
  }
}

bool RoleAssigner::isSpeaker(int num, long cycle) {
  return num - kFirstSpeaker == (cycle / 2) % kSpeakers;
}

void RoleAssigner::sendRole(float cost, int cycle) {
  const int num = worldModel->getMyNum();
  // Silent until the game clock runs: nothing is said before the first kick-off.
  if (!(worldModel->getGameTime() > 0.0f)) return;
  if (!isSpeaker(num, cycle)) return;
  Message message;
  message.setPrefix(std::string(1, MESSAGE_CYRPT));
  message.setRobotID(num);
  message.setCost(cost);
  if (worldModel->getCurrentFrame().getBall()->isSeen()) {
    message.setBallPosition(worldModel->getBallPosition());
  } else {
    message.setBallPosition(Salt::Vector3f(NO_BALL_POSITION, NO_BALL_POSITION, NO_BALL_POSITION));
  }
  if (num != 1) agentCommunication->say(message);
  agentModel->setMyRoleCost(cost);
}

void RoleAssigner::checkFallRole() {
  const int c = worldModel->getCycleCount();
  if (c % 2 != 0 || worldModel->getMyNum() == 1) return;
  receiveBallPos();
  sendRole(MAXROLECOST, c);
  agentModel->setRole(SUPPORTER);
  agentModel->setMyRoleCost(MAXROLECOST);
}

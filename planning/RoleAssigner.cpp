#include "RoleAssigner.h"

#include <cmath>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "Attacker.h"
#include "BehaviourInterface.h"
#include "CostCalculator.h"
#include "Defender.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToTarget.h"
#include "RunnerAttacker.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "Supporter.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr int kGoalKickLeft = 8;   // play mode "goal_kick_left"
constexpr int kGoalKickRight = 9;  // play mode "goal_kick_right"

float planarDistance(const Salt::Vector3f& a, const Salt::Vector3f& b) {
  const float dx = a.x() - b.x();
  const float dy = a.y() - b.y();
  return std::sqrt(dx * dx + dy * dy);
}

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

  const int num = worldModel->getMyNum();
  // Getting up comes before any rule that would walk: no other behaviour can move a player that
  // lies down. Number 1 gets up inside its own planner.
  if (worldModel->isStarted() && num != 1 &&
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

  // The opponents' kick-off and set plays: the field players keep clear of the ball. Before the
  // crowded-ball hold, which would otherwise keep a player on the opponents' ball.
  if (!worldModel->isPlayable() && num != 1) {
    agentModel->setRole(SUPPORTER);
    role = SUPPORTER;
    takeUp(supporter);
    currentPlanner->plan();
    return;
  }

  // A crowded ball: hold position rather than push into the pile (the goalie too).
  if (agentModel->isInBeamArea()) {
    leaveAttacker();
    holdBehaviour->setTarget(worldModel->getMyPosition());
    behaviourInterface->setBehaviour(lookAheadBehaviour, holdBehaviour);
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
    case GOALIE: {
      Planner* chosen = goalieShouldClear() ? static_cast<Planner*>(runnerAttacker)
                                            : static_cast<Planner*>(goaliePlanner);
      // Reset the other planner only when the choice changes (and in the first goalie cycle):
      // a reset every cycle would restart the dive's clocks and the goal kick's latch.
      if (chosen != currentPlanner) {
        if (chosen == runnerAttacker) {
          goaliePlanner->init();
        } else {
          runnerAttacker->init();
        }
      }
      currentPlanner = chosen;
      break;
    }
    case DEFENDER:
      takeUp(defender);
      break;
    case SUPPORTER:
      takeUp(supporter);
      break;
    default:
      takeUp(runnerAttacker);
      break;
  }
  currentPlanner->plan();
}

void RoleAssigner::leaveAttacker() {
  // The circle, turn or kick of the attacker planner ends when something else runs: their flags
  // (aligning keeps the tree on its circle) must not outlive them until the planner runs again.
  if (currentPlanner == runnerAttacker) runnerAttacker->init();
}

void RoleAssigner::takeUp(Planner* next) {
  if (next != runnerAttacker) leaveAttacker();
  currentPlanner = next;
}

bool RoleAssigner::goalieShouldClear() {
  const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kBallRecent);
  // A: the ball lies behind the goalie near the goal. Only while it stands: a fallen goalie
  // needs its own planner to get up.
  const bool behind = agentModel->isBallBehindAgent() &&
                      std::fabs(worldModel->getBallPosition().y()) < kBehindBallMaxY &&
                      ballRecent && !agentModel->getFalls();
  if (behind) return true;
  // B: the ball lies close in front of the goal and ahead of the goalie.
  return worldModel->getBallDistance() < kClearMaxDistance && worldModel->getBallX() < kClearMaxX &&
         std::fabs(worldModel->getBallY()) < kClearMaxY && !agentModel->getFalls() &&
         !standUpInProgress() && agentModel->isGoalieBehaveZone() && ballRecent &&
         !goaliePlanner->isReadyToDive() &&
         (worldModel->getBallPolar().getTheta() < kClearMaxBearing ||
          worldModel->getBallDistance() < kClearCloseDistance);
}

void RoleAssigner::checkRole() {
  // The count stands still outside play: then this runs every cycle or never.
  const long c = static_cast<long>(worldModel->getCycleCount());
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
  if (heard.getId() != -1 && heard.getBallPosition().x() < NO_BALL_POSITION) {
    worldModel->setBallPosition(heard.getBallPosition());
  }
}

void RoleAssigner::calcAndSendCost(long cycle) {
  const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(kBallRecent);
  const Salt::Vector3f me = worldModel->getMyPosition();
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const Salt::Vector3f ballVelocity = worldModel->getCurrentFrame().getBall()->getVelocity();
  const float heading = agentModel->getMyDirection();
  const float now = worldModel->getGameTime();

  // 1. Own bid: walking time to where the ball will be when we get there.
  float cost = MAXROLECOST;
  if (ballRecent) {
    const float t0 = CostCalculator::calculateWalkForwardCost(me, ball, heading);
    const Salt::Vector3f predictedBall = ball + ballVelocity * t0;
    const Salt::Vector3f predictedMe = me + worldModel->getMyVelocity() * t0;
    cost = CostCalculator::calculateWalkForwardCost(predictedMe, predictedBall, heading);
  }

  // 2. Best heard bid, in whole seconds.
  int best = kNoHeardBid;
  for (const auto& entry : messages) {
    const Message& m = entry.second;
    if (!isFresh(m, now)) continue;
    if (m.getCost() <= static_cast<float>(best)) best = static_cast<int>(m.getCost());
  }

  // 3. A player in the way costs a detour.
  if (agentModel->isPlayerBetweenBallAndMe()) cost += kBlockedPenalty;

  // 4. First counter step.
  if (static_cast<double>(cost) <= best + kBestBidSlack) {
    attackerCounter = kCounterBest;
  } else if (std::fabs(best - static_cast<double>(MAXROLECOST)) < kNoBidSlack) {
    attackerCounter = kCounterUncontested;
  } else {
    --attackerCounter;
  }

  // 5. Second counter step: does a team-mate with a real bid stand nearer the ball?
  if (worldModel->getConfidence() > kCompareConfidence && ballRecent) {
    nobodyNearer = true;
    const std::string myId = Utility::intToString(worldModel->getMyNum());
    for (const Player& mate : worldModel->getCurrentFrame().getSeenOurPlayers()) {
      const std::string id = mate.getId();
      if (id == myId || id == "1" || id == "2" || id == "3") continue;
      const auto it = messages.find(Utility::stringToInt(id));
      if (it == messages.end() || !isFresh(it->second, now)) continue;
      if (it->second.getCost() >= MAXROLECOST) continue;
      const float t0 = CostCalculator::calculateWalkForwardCost(me, ball, heading);
      const float dMe = planarDistance(me, ball + ballVelocity * t0);
      const float dMate = planarDistance(mate.getPosition(), ball);
      if (dMate < dMe) {
        nobodyNearer = false;
        break;
      }
    }
    attackerCounter += nobodyNearer ? 1 : -1;
  } else {
    --attackerCounter;
  }

  // 6. Role from the counter.
  if (attackerCounter < 1) {
    attackerCounter = 0;
    agentModel->setRole(worldModel->getMyNum() == 1 ? GOALIE : SUPPORTER);
  } else {
    agentModel->setRole(ATTACKER);
  }
  // 7. A player circling the ball or about to kick keeps going for it.
  if (agentModel->isAligning() || agentModel->isAligningToTarget() || agentModel->isOkToKick()) {
    agentModel->setRole(ATTACKER);
  }
  // 8.
  sendRole(cost, cycle);
}

bool RoleAssigner::isSpeaker(int num, long cycle) {
  return num - kFirstSpeaker == (cycle / 2) % kSpeakers;
}

void RoleAssigner::sendRole(float cost, long cycle) {
  const int num = worldModel->getMyNum();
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
  const long c = static_cast<long>(worldModel->getCycleCount());
  if (c % 2 != 0 || worldModel->getMyNum() == 1) return;
  receiveBallPos();
  sendRole(MAXROLECOST, c);
  agentModel->setRole(SUPPORTER);
  agentModel->setMyRoleCost(MAXROLECOST);
}

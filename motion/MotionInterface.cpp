#include "MotionInterface.h"

#include <iostream>
#include <utility>

#include "Action.h"
#include "AgentModel.h"
#include "LookAhead.h"
#include "Odometry.h"
#include "Search.h"
#include "Stop.h"
#include "Track.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

constexpr int kFullConfidence = 100;
constexpr int kFirstValidType = SEARCH;   // WAIT (0) is not a body action
constexpr int kLastValidType = NOACTION;  // 28

// Cutting from a walk straight to the stop posture topples the robot; 3 s of SOFTSTOP first was
// measured to leave every robot standing. The swings are gone after at most about 1.2 s; the
// rest lets the body settle.
constexpr float kRunDownTime = 3.0f;  // s, simulation time

}  // namespace

MotionInterface::MotionInterface(WorldModel* worldModel, AgentModel* agentModel)
    : worldModel(worldModel), agentModel(agentModel), engine(worldModel, agentModel) {
  mode = NORMALWALK;
  // The two texts trade storage with the motions' buffers: the same size as theirs.
  bodyString.reserve(Action::kLineCapacity);
  headString.reserve(Action::kLineCapacity);
  // Beams, body and head texts of one cycle together.
  line.reserve(3 * Action::kLineCapacity);
  stop = std::make_unique<Stop>(worldModel, agentModel);
  lookAhead = std::make_unique<LookAhead>(worldModel, agentModel);
  search = std::make_unique<Search>(worldModel, agentModel, BALL);
  track = std::make_unique<Track>(worldModel, agentModel, BALL);
  track->setObject("B");
  setBodyAction(stop.get());
  lastBody = stop.get();
  setHeadAction(lookAhead.get());
  agentModel->setBodyActionStarted(true);
  agentModel->setBodyActionFinished(false);
  agentModel->setActionSucceed(false);
  odometry = std::make_unique<Odometry>();
}

MotionInterface::~MotionInterface() = default;

void MotionInterface::setBodyAction(Action* a) {
  if (a != nullptr) agentModel->setLastActionType(a->getType());
  body = a;
}

bool MotionInterface::isActionTypeStatic(ActionType type) {
  switch (type) {
    case WAIT:
    case SEARCH:
    case STANDUPS:
    case STANDUPB:
    case STANDUPF:
    case KICK:
    case SHOOT:
    case DIVE:
    case SIDEKICK:
    case STOP:
    case TRACK:
    case LOOKAHEAD:
    case WATCH:
    case LOOKDOWN:
      return true;
    default:
      return false;
  }
}

bool MotionInterface::isActionDynamic(const Action* a) {
  if (a == nullptr) return false;
  switch (a->getType()) {
    case WALKF:
    case WALKB:
    case WALKS:
    case WALKDF:
    case WALKDB:
    case TURNIN:
    case TURNOUT:
    case ROTIN:
    case ROTOUT:
    case DSTOP:
    case TAB:
      return true;
    default:
      return false;
  }
}

bool MotionInterface::isActionTypeFall(ActionType type) {
  return type == STANDUPS || type == STANDUPB || type == STANDUPF;
}

bool MotionInterface::isAgentNotFallen(Action* a) {
  if (a != nullptr && isActionTypeFall(a->getType())) {
    setBodyAction(a);
    return false;
  }
  if (isActionTypeFall(agentModel->getLastActionType()) && !agentModel->getBodyActionFinished()) {
    setBodyAction(body);
    return false;
  }
  setBodyAction(a);
  return true;
}

void MotionInterface::beam(float x, float y, float rot) {
  // The server stands the robot afresh at the pose: what was chosen or latched for the old pose
  // (a get-up's run, a dive's side) reads the placed time to know it is over.
  agentModel->setPlacedTime(worldModel->getTime());
  placedBeforeStart = true;
  line += "(beam ";
  Utility::appendFloat(line, x);
  line += ' ';
  Utility::appendFloat(line, y);
  line += ' ';
  Utility::appendFloat(line, rot);
  line += ')';
}

std::string MotionInterface::getActionString() {
  std::string result;
  takeActionString(result);
  return result;
}

void MotionInterface::takeActionString(std::string& out) {
  out.assign(line);
  line.clear();
}

Action* MotionInterface::checkedBody() {
  if (body != nullptr) {
    const int type = body->getType();
    if (type >= kFirstValidType && type <= kLastValidType) return body;
  }
  std::cerr << "Hata: " << static_cast<int>(STOP) << std::endl;
  return stop.get();
}

void MotionInterface::doAction() {
  // First: a missing or invalid body action is replaced by the stop before anything runs it.
  Action* b = checkedBody();
  // Before the odometry, which reads whether a gait ran and the engine's state this cycle.
  const bool gaitRan = runBody(b);
  // After the beams the sensing step queued earlier in the cycle.
  line += bodyString;
  runHead();
  line += headString;
  // Last: the step is the one the body motion just made.
  updateOdometry(b, gaitRan);
  // Cleared after use, so a cycle whose motion sends nothing appends nothing stale.
  bodyString.clear();
  headString.clear();
}

void MotionInterface::actInto(Action* motion, std::string& out) {
  std::string text = motion->act();
  // out's old storage goes back to the motion for its next text: no cycle allocates one.
  out.swap(text);
  motion->reuseLine(std::move(text));
}

bool MotionInterface::runBody(Action* b) {
  const bool lastStatic = isActionTypeStatic(lastBody->getType());
  const bool nextStatic = isActionTypeStatic(b->getType());
  const bool started = worldModel->isStarted();
  if (started) placedBeforeStart = false;
  if (placedBeforeStart) {
    // Beamed and not yet started: the robot stands where it was put, in the stop posture. A gait
    // (or a run-down) in SLOWWALK from the beam's posture toppled goalies while play stood still;
    // one stepped 0.35 m back first.
    runningDown = false;
    agentModel->engineGain = 0.0;
    actInto(stop.get(), bodyString);
    lastBody = stop.get();
    engine.reset();
    return false;
  }
  // Only a stop that was asked for waits for the run-down; the replacement of a missing or
  // invalid action does not.
  const bool stopAfterGait = b == body && b->getType() == STOP && !lastStatic;
  if (stopAfterGait && runDownBeforeStop()) return true;
  runningDown = false;
  // No gait runs under the stop posture, so the gain a stop waits for reads 0.
  if (nextStatic && (b->getType() == STOP || !started)) agentModel->engineGain = 0.0;
  if (nextStatic) {
    // Before the start a keyframe motion never runs: the stop posture holds instead.
    if (started) {
      actInto(b, bodyString);
      lastBody = b;
    } else {
      actInto(stop.get(), bodyString);
      lastBody = stop.get();
    }
    engine.reset();
    return false;
  }
  if (lastStatic && !started) {
    // A gait after a static motion before the start waits one cycle in the stop posture.
    actInto(stop.get(), bodyString);
    lastBody = b;
    engine.reset();
    return false;
  }
  // The first cycle of a gait after a static motion, and every gait cycle before the start,
  // run in SLOWWALK.
  mode = started ? b->getMmod() : SLOWWALK;
  engine.setEngine(b, lastStatic ? SLOWWALK : mode);
  lastBody = b;
  bodyString = engine.runEngine();
  return true;
}

bool MotionInterface::runDownBeforeStop() {
  const float now = worldModel->getTime();
  if (!runningDown) {
    runningDown = true;
    runDownStart = now;
  } else if (!(now >= runDownStart && now - runDownStart < kRunDownTime)) {
    // Over, or a clock that ran backwards or is not a number: stop now rather than never.
    return false;
  }
  mode = SOFTSTOP;
  engine.setEngine(lastBody, SOFTSTOP);
  bodyString = engine.runEngine();
  return true;
}

void MotionInterface::runHead() {
  if (worldModel->getSeen()) agentModel->setHeadActionFinished(false);
  if (head == nullptr || head->getType() == NOACTION) return;
  if (!worldModel->getSeen() && agentModel->getHeadActionFinished()) return;
  if (worldModel->isStarted()) {
    actInto(head, headString);
  } else if (worldModel->isBallSeen()) {
    actInto(track.get(), headString);
  } else {
    actInto(search.get(), headString);
  }
}

void MotionInterface::updateOdometry(Action* b, bool gaitRan) {
  if (worldModel->getConfidence() == kFullConfidence) {
    odometry->reset(worldModel->getMyPosition());
    worldModel->setOdometryVector(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    return;
  }
  const Action* handedIn = body != nullptr ? body : stop.get();
  odometry->setAct(handedIn->getType(), handedIn->getSide());
  odometry->setTime(worldModel->getTime());
  odometry->setGyro(worldModel->getGyro());
  odometry->setAcc(worldModel->getBodyAcc());
  const Salt::Vector3f step = odometry->setAction(engine.getCurr_j(), engine.getCSpeed(),
                                                  engine.getCT(), engine.getTurnAmount());
  // Only a running gait moves the agent; a gait without a speed gain gives no displacement.
  const double speed = b->getSpeed();
  if (!gaitRan || speed == 0.0) {
    worldModel->setOdometryVector(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    return;
  }
  worldModel->setOdometryVector(step * static_cast<float>(agentModel->engineGain) /
                                static_cast<float>(speed));
}

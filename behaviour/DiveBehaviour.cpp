#include "DiveBehaviour.h"

#include <algorithm>

#include "AgentModel.h"
#include "Dive.h"
#include "WorldModel.h"

namespace {

bool holdsSample(float x, float y) {
  return x != DiveBehaviour::kNoSample && y != DiveBehaviour::kNoSample;
}

}  // namespace

DiveBehaviour::DiveBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, DIVEBEHAVIOUR), dive(new Dive(worldModel, agentModel)) {
  std::fill(std::begin(ballDist), std::end(ballDist), kNoSample);
  std::fill(std::begin(ballX), std::end(ballX), kNoSample);
  std::fill(std::begin(ballY), std::end(ballY), kNoSample);
  std::fill(std::begin(ballTheta), std::end(ballTheta), 0.0f);
  std::fill(std::begin(ballVelX), std::end(ballVelX), 0.0f);
}

DiveBehaviour::~DiveBehaviour() { delete dive; }

std::string DiveBehaviour::getside() const {
  return dive->getSide() == SIDE_LEFT ? "left" : "right";
}

double DiveBehaviour::pathYAt(double x) const {
  // The oldest entry that holds a sample: right after start-up or a clear, the far end of the
  // history is still empty, and a line through -1000 would point anywhere.
  if (!holdsSample(ballX[0], ballY[0])) return kNoSample;
  int oldest = kPathEntries - 1;
  while (oldest > 0 && !holdsSample(ballX[oldest], ballY[oldest])) --oldest;
  if (oldest == 0) return kNoSample;
  const float run = ballX[0] - ballX[oldest];
  if (run == 0.0f) return kNoSample;
  const float rise = ballY[0] - ballY[oldest];
  const float fromOldest = static_cast<float>(x) - ballX[oldest];
  return ballY[oldest] + static_cast<double>(rise) * fromOldest / run;
}

bool DiveBehaviour::dropIfPlaced() {
  // A beam comes in the sensing step, before the planners: one in the cycle of the choice is older.
  if (!sideChosen || agentModel->getPlacedTime() <= sideTime) return false;
  sideChosen = false;
  return true;
}

Action* DiveBehaviour::behave() {
  started = true;
  success = false;
  finished = false;
  agentModel->setSpeedController(0.0);

  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  if (!(sideChosen && dive->getSide() != SIDE_NONE)) {
    double yAtMe = pathYAt(myX);
    if (yAtMe == kNoSample) {
      // No line: dive toward where the ball is now.
      yAtMe = holdsSample(ballX[0], ballY[0]) ? ballY[0] : worldModel->getBallY();
    }
    dive->setSide(yAtMe > myY ? SIDE_LEFT : SIDE_RIGHT);
    sideChosen = true;
    sideTime = worldModel->getTime();
  }

  bodyAction = dive;
  if (agentModel->getFalls()) {
    success = true;
    finished = true;
    started = false;
  }
  return dive;
}

/*
 * Keeps one dive motion for its whole life and returns it on each call, after zeroing the speed
 * controller and passing the side on. The fall is tested last, so the dive is still returned in
 * the cycle that reports success.
 */
#include "DiveStayBehaviour.h"

#include "AgentModel.h"
#include "DiveStay.h"

DiveStayBehaviour::DiveStayBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, DIVESTAYBEHAVIOUR),
      diveStay(new DiveStay(worldModel, agentModel)) {}

DiveStayBehaviour::~DiveStayBehaviour() { delete diveStay; }

Action* DiveStayBehaviour::behave() {
  started = true;
  success = false;
  finished = false;
  agentModel->setSpeedController(0.0);
  if (side == "left") {
    diveStay->setSide(SIDE_LEFT);
  } else if (side == "right") {
    diveStay->setSide(SIDE_RIGHT);
  }
  bodyAction = diveStay;
  if (agentModel->getFalls()) {
    success = true;
    finished = true;
    started = false;
  }
  return diveStay;
}

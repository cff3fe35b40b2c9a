/*
 * Keeps the chosen behaviours as plain pointers and passes the motion each one returns to the
 * motion interface. The last body behaviour is remembered and may run again after its slot was set
 * to null, so it must stay alive beyond that. The head has no such fallback.
 */
#include "BehaviourInterface.h"

#include "Behaviour.h"
#include "MotionInterface.h"

BehaviourInterface::BehaviourInterface(MotionInterface* motionInterface)
    : motionInterface(motionInterface) {}

BehaviourInterface::~BehaviourInterface() = default;

void BehaviourInterface::setBehaviour(Behaviour* head, Behaviour* body) {
  headBehaviour = head;
  bodyBehaviour = body;
}

void BehaviourInterface::setBodyEmergencyBehaviour(Behaviour* body) {
  if (body != nullptr) bodyEmergencyBehaviour = body;
}

void BehaviourInterface::doBehaviour() {
  if (headBehaviour != nullptr) {
    motionInterface->setHeadAction(headBehaviour->behave());
    lastHeadBehaviour = headBehaviour;
  }
  if (bodyBehaviour == nullptr) bodyBehaviour = lastBodyBehaviour;
  // Still null until a first body behaviour has been chosen; the body action is then left
  // untouched.
  if (bodyBehaviour != nullptr) {
    motionInterface->setBodyAction(bodyBehaviour->behave());
    lastBodyBehaviour = bodyBehaviour;
  }
}

void BehaviourInterface::beam(float x, float y, float rotation) {
  motionInterface->beam(x, y, rotation);
}

void BehaviourInterface::beam(Salt::Vector3f v) { motionInterface->beam(v.x(), v.y(), v.z()); }

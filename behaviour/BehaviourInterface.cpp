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

void BehaviourInterface::doBehaviour() {
  if (headBehaviour != nullptr) {
    motionInterface->setHeadAction(headBehaviour->behave());
    lastHeadBehaviour = headBehaviour;
  }
  if (bodyBehaviour == nullptr && lastBodyBehaviour != nullptr) bodyBehaviour = lastBodyBehaviour;
  if (bodyBehaviour != nullptr) {
    motionInterface->setBodyAction(bodyBehaviour->behave());
    lastBodyBehaviour = bodyBehaviour;
  }
}

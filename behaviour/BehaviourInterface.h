// Behaviour runner: once per cycle (after the role assigner's plan) runs the head and then the
// body behaviour chosen by the planners and hands their motions to the motion dispatcher.
// Planners write the slots; a choice stays until replaced. Owns no behaviour; built and
// destroyed by the entry.
#pragma once

#include "Vector3f.h"

class MotionInterface;
class Behaviour;

class BehaviourInterface {
 public:
  explicit BehaviourInterface(MotionInterface* motionInterface);
  ~BehaviourInterface();
  BehaviourInterface(const BehaviourInterface&) = delete;
  BehaviourInterface& operator=(const BehaviourInterface&) = delete;

  // Either may be null; calls nothing on them (no init()).
  void setBehaviour(Behaviour* head, Behaviour* body);
  void setHeadBehaviour(Behaviour* head) { headBehaviour = head; }
  void setBodyBehaviour(Behaviour* body) { bodyBehaviour = body; }
  Behaviour* getHeadBehaviour() const { return headBehaviour; }
  Behaviour* getBodyBehaviour() const { return bodyBehaviour; }
  // A null argument keeps the stored one.
  void setBodyEmergencyBehaviour(Behaviour* body);
  Behaviour* getBodyEmergencyBehaviour() const { return bodyEmergencyBehaviour; }

  // Head first, then body; with no body behaviour the last one runs again and is reinstated.
  void doBehaviour();

  // x, y field metres, rotation degrees.
  void beam(float x, float y, float rotation);
  // x, y and z of v as x, y and rotation.
  void beam(Salt::Vector3f v);

 private:
  MotionInterface* motionInterface;
  Behaviour* bodyBehaviour = nullptr;
  Behaviour* headBehaviour = nullptr;
  Behaviour* lastBodyBehaviour = nullptr;
  Behaviour* lastHeadBehaviour = nullptr;
  Behaviour* bodyEmergencyBehaviour = nullptr;
};

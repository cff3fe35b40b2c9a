// Behaviour runner: once per cycle runs the head and body behaviours chosen by the planners and
// hands their motions to the motion dispatcher. Owns no behaviour.
#pragma once

class MotionInterface;
class Behaviour;

class BehaviourInterface {
 public:
  explicit BehaviourInterface(MotionInterface* motionInterface);
  ~BehaviourInterface();
  BehaviourInterface(const BehaviourInterface&) = delete;
  BehaviourInterface& operator=(const BehaviourInterface&) = delete;

  // Either may be null; a choice stays until replaced.
  void setBehaviour(Behaviour* head, Behaviour* body);
  void doBehaviour();

  Behaviour* getHeadBehaviour() const { return headBehaviour; }
  Behaviour* getBodyBehaviour() const { return bodyBehaviour; }

 private:
  MotionInterface* motionInterface;
  Behaviour* headBehaviour = nullptr;
  Behaviour* bodyBehaviour = nullptr;
  Behaviour* lastHeadBehaviour = nullptr;
  Behaviour* lastBodyBehaviour = nullptr;
  Behaviour* emergencyBodyBehaviour = nullptr;
};

// Base of every behaviour: behave() returns the motion to run this cycle.
#pragma once

class Action;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  virtual Action* behave() = 0;
};

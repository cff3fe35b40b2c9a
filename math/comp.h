// comp: watches the motion kinds handed to it one at a time and drops its flag as soon as it
// counts an alternation between two kinds (A, B, A, B or A, B, B, A). Library utility; holds
// no link to the rest of the agent.
#pragma once

#include "Common.h"

class comp {
 public:
  comp();
  virtual ~comp();

  void setfirstaction(ActionType kind) { first = kind; }
  void setsecondaction(ActionType kind) { second = kind; }
  void setcurrentaction(ActionType kind) { current = kind; }
  bool getflag() const { return flag; }
  void setLoop(bool b) { flag = b; }

  // Records kind; returns the flag (false once a loop has been counted).
  bool compare(ActionType kind);

 private:
  void shift(ActionType kind);

  ActionType first = STOP;  // oldest of the last three kinds
  ActionType second = STOP;
  ActionType current = STOP;
  bool flag = true;
  int loopCount = 0;
};

#include "comp.h"

comp::comp() = default;

comp::~comp() = default;

void comp::shift(ActionType kind) {
  first = second;
  second = current;
  current = kind;
}

bool comp::compare(ActionType kind) {
  if (second == kind && current != second && current == first) {
    ++loopCount;  // A, B, A, B
    shift(kind);
  } else if (current == kind && second == current) {
    shift(kind);  // the same kind for the third time in a row
    loopCount = 0;
  } else if (second == current && first == kind) {
    ++loopCount;  // A, B, B, A
    shift(kind);
  } else if ((second == STOP && first == STOP) || (second == DSTOP && first == DSTOP)) {
    flag = true;
    shift(kind);
    return true;
  } else {
    shift(kind);
  }
  if (loopCount > 0) flag = false;
  return flag;
}

/*
 * Builds and copies goals without ever taking over the source's post pointers.
 */
#include "Goal.h"

Goal::Goal() : SoccerObject(OBJ_GOAL) {}

// left and right start null in the copy.
Goal::Goal(const Goal& other)
    : SoccerObject(other),
      width(other.width),
      height(other.height),
      fieldWidth(other.fieldWidth),
      fieldLength(other.fieldLength) {}

// left and right keep pointing where they did before.
Goal& Goal::operator=(const Goal& other) {
  SoccerObject::operator=(other);
  width = other.width;
  height = other.height;
  fieldWidth = other.fieldWidth;
  fieldLength = other.fieldLength;
  return *this;
}

// The ball as perceived in one frame, named "ball". Written by the parser and the prediction.
#pragma once

#include "DynamicSoccerObject.h"

class Ball : public DynamicSoccerObject {
 public:
  Ball();
};

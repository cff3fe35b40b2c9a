/*
 * Constructs the ball object with its type and fixed name.
 */
#include "Ball.h"

Ball::Ball() : DynamicSoccerObject(OBJ_BALL) { setName("ball"); }

/*
 * Starts on SIDE_LEFT, where Walk would default to SIDE_NONE.
 */
#include "TurnAroundBall.h"

TurnAroundBall::TurnAroundBall(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, TAB, SIDE_LEFT) {}

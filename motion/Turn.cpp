/*
 * Only passes its type to Walk, whose constructor zeroes the period.
 */
#include "Turn.h"

Turn::Turn(WorldModel* worldModel, AgentModel* agentModel) : Walk(worldModel, agentModel, TURN) {}

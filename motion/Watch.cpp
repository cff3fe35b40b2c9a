/*
 * Passes its type to Action and adds no state.
 */
#include "Watch.h"

Watch::Watch(WorldModel* worldModel, AgentModel* agentModel) : Action(worldModel, agentModel, WATCH) {}

/*
 * Constructing the world model also connects the RobovizInterface it owns.
 */
#include "WorldModel.h"

WorldModel::WorldModel() { ri.connect(); }
WorldModel::~WorldModel() = default;

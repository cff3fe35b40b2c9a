/*
 * Derives its gait from the forward table by installing it and then overwriting parts.
 */
#include "WalkBack.h"

#include "WalkForward.h"

namespace {

constexpr double kPeriod = 0.3711;  // s
constexpr double kSpeed = 0.05;
constexpr double kHipPitchCentre = 10.1243;   // deg, lle3 and rle3
constexpr double kAnklePitchCentre = 25.9577;  // deg, lle5 and rle5

}  // namespace

WalkBack::WalkBack(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, WALKB) {
  setGait(WalkForward::kTable, kPeriod, kSpeed);
  // Negated phases run the cycle in reverse. This must follow setGait, which would restore the
  // forward phases.
  for (const GaitRow& row : WalkForward::kTable) phase[row.joint] = -row.phase;
  centre[LLE3] = kHipPitchCentre;
  centre[RLE3] = kHipPitchCentre;
  centre[LLE5] = kAnklePitchCentre;
  centre[RLE5] = kAnklePitchCentre;
}

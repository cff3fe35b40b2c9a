/*
 * Supplies the table of a gait that only lifts the legs in turn, and leaves the motion itself to
 * Walk.
 */
#include "DynamicStop.h"

namespace {

constexpr double kPeriod = 0.3711;  // s
constexpr double kSpeed = 0.08;
constexpr double kPi = Action::kPi;

// The two legs' pitch joints are half a period apart, so one leg bends while the other stretches.
// Giving both the same phase would bend them together.
const Walk::GaitTable kTable = {
    // joint, centre, amplitude, phase (other side), amplitude, phase (SIDE_RIGHT)
    {LAE1, -80, 0, 0, 0, 0},
    {LAE2, 0, 0, 0, 0, 0},
    {LLE1, 0, 0, 0, 0, 0},
    {LLE2, 0, 0, 0, 0, 0},
    {LLE3, 30, 20, 0, 20, kPi},
    {LLE4, -60, 40, kPi, 40, 0},
    {LLE5, 30, 20, 0, 20, kPi},
    {LLE6, 0, 0, 0, 0, 0},
    {RAE1, -80, 0, 0, 0, 0},
    {RAE2, 0, 0, 0, 0, 0},
    {RLE1, 0, 0, 0, 0, 0},
    {RLE2, 0, 0, 0, 0, 0},
    {RLE3, 30, 20, kPi, 20, 0},
    {RLE4, -60, 40, 0, 40, kPi},
    {RLE5, 30, 20, kPi, 20, 0},
    {RLE6, 0, 0, 0, 0, 0},
};

}  // namespace

DynamicStop::DynamicStop(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, DSTOP) {
  setGait(kTable, kPeriod, kSpeed);
  setMirrorTable(kTable);
}

/*
 * Supplies the data of a turning gait: the constructor installs the plain columns and registers
 * the same table, so that setSide can later switch columns.
 */
#include "TurnInwards.h"

namespace {

constexpr double kPeriod = 0.18;  // s
constexpr double kSpeed = 0.13;
constexpr double kPi = Action::kPi;
constexpr double kHalfPi = Walk::kHalfPi;

// The pitch rows of each leg cancel out: centres 30 - 60 + 30 = 0, and swings 20 - 40 + 20 = 0
// because the knee runs pi apart. Walk keeps the table's address, so it must outlive the gait.
const Walk::GaitTable kTable = {
    // joint, centre, amplitude, phase (other side), amplitude, phase (SIDE_RIGHT)
    {LAE1, -80, 0, 0, 0, 0},
    {LAE2, 11, 20, -kHalfPi, 20, kHalfPi},
    {LLE1, -15, 16, -kHalfPi, 16, kHalfPi},
    {LLE2, 11, 20, -kHalfPi, 20, kHalfPi},
    {LLE3, 30, 20, 0, 20, 0},
    {LLE4, -60, 40, kPi, 40, kPi},
    {LLE5, 30, 20, 0, 20, 0},
    {LLE6, -11, -20, -kHalfPi, -20, kHalfPi},
    {RAE1, -80, 0, 0, 0, 0},
    {RAE2, -11, 20, kHalfPi, 20, -kHalfPi},
    {RLE1, -15, 16, -kHalfPi, 16, kHalfPi},
    {RLE2, -11, 20, kHalfPi, 20, -kHalfPi},
    {RLE3, 30, 20, kPi, 20, kPi},
    {RLE4, -60, 40, 0, 40, 0},
    {RLE5, 30, 20, kPi, 20, kPi},
    {RLE6, 11, -20, kHalfPi, -20, -kHalfPi},
};

}  // namespace

TurnInwards::TurnInwards(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, TURNIN) {
  setGait(kTable, kPeriod, kSpeed);
  setMirrorTable(kTable);
}

/*
 * Supplies the joint table, period and speed gain of a backward diagonal gait and leaves the
 * motion itself to Walk.
 */
#include "DiagonalWalkBack.h"

namespace {

constexpr double kPeriod = 0.3011;  // s
constexpr double kSpeed = 0.11;
constexpr double kPi = Action::kPi;
constexpr double kHalfPi = Walk::kHalfPi;

// In each leg the knee moves half a period away from hip and ankle pitch, so LLE3, LLE4 and LLE5
// go from 30, -60, 30 to 50, -100, 50 and still sum to zero. Change the three together.
const Walk::GaitTable kTable = {
    // joint, centre, amplitude, phase (other side), amplitude, phase (SIDE_RIGHT)
    {LAE1, -80, 0, 0, 0, 0},
    {LAE2, 11, 20, -kHalfPi, 20, kHalfPi},
    {LLE1, -10, 12, -kHalfPi, 10, -kHalfPi},
    {LLE2, 5, 10, -kHalfPi, 10, kHalfPi},
    {LLE3, 30, 20, 0, 20, 0},
    {LLE4, -60, 40, -kPi, 40, kPi},
    {LLE5, 30, 20, 0, 20, 0},
    {LLE6, -5, -10, -kHalfPi, -10, kHalfPi},
    {RAE1, -80, 0, 0, 0, 0},
    {RAE2, -11, 20, kHalfPi, 20, -kHalfPi},
    {RLE1, -10, 10, kHalfPi, 11, kHalfPi},
    {RLE2, -5, 10, kHalfPi, 10, -kHalfPi},
    {RLE3, 30, 20, -kPi, 20, kPi},
    {RLE4, -60, 40, 0, 40, 0},
    {RLE5, 30, 20, -kPi, 20, kPi},
    {RLE6, 5, -10, kHalfPi, -10, -kHalfPi},
};

}  // namespace

DiagonalWalkBack::DiagonalWalkBack(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, WALKDB) {
  setGait(kTable, kPeriod, kSpeed);
  setMirrorTable(kTable);
}

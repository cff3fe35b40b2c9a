#include "WalkForward.h"

namespace {

constexpr double kPeriod = 0.3711;  // s
constexpr double kSpeed = 0.0783;

}  // namespace

// The right arm and right leg pitch joints run half a period after their left twins; the hip
// and ankle rolls share one phase.
const Walk::GaitTable WalkForward::kTable = {
    // joint, centre (deg), amplitude (deg), phase (rad)
    {LAE1, -88.4624, 57.1842, 2.9594, 0, 0},
    {LAE2, 0, 0, 0, 0, 0},
    {LLE1, 0, 0, 0, 0, 0},
    {LLE2, 3.639, 5.6445, -2.2855, 0, 0},
    {LLE3, 35.9536, 57.1211, 0.0887, 0, 0},
    {LLE4, -39.9481, 39.6205, -1.8292, 0, 0},
    {LLE5, 28.5095, 46.6315, 1.764, 0, 0},
    {LLE6, -2.936, 3.7947, -1.2067, 0, 0},
    {RAE1, -88.4624, 57.1842, 2.9594 + kPi, 0, 0},
    {RAE2, 0, 0, 0, 0, 0},
    {RLE1, 0, 0, 0, 0, 0},
    {RLE2, 3.639, 5.6445, -2.2855, 0, 0},
    {RLE3, 35.9536, 57.1211, 0.0887 + kPi, 0, 0},
    {RLE4, -39.9481, 39.6205, -1.8292 + kPi, 0, 0},
    {RLE5, 28.5095, 46.6315, 1.764 + kPi, 0, 0},
    {RLE6, -2.936, 3.7947, -1.2067, 0, 0},
};

WalkForward::WalkForward(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, WALKF) {
  setGait(kTable, kPeriod, kSpeed);
}

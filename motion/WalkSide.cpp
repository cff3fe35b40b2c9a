#include "WalkSide.h"

#include <cmath>

#include "WorldModel.h"

namespace {

constexpr double kPeriod = 0.295;  // s
constexpr double kSpeed = 0.19;
constexpr double kPi = Action::kPi;
constexpr double kHalfPi = Walk::kHalfPi;
constexpr double kSwingHipAnkle = 20.0;  // deg, amplitude of hip and ankle pitch in the swing
constexpr double kSwingKnee = 40.0;      // deg, amplitude of the knee in the swing

// Only the rolls differ between the columns; construction installs the SIDE_RIGHT one.
const Walk::GaitTable kTable = {
    // joint, centre, amplitude, phase (other side), amplitude, phase (SIDE_RIGHT)
    {LAE1, -90, 0, 0, 0, 0},
    {LAE2, 12, 17, kHalfPi, 17, kHalfPi},
    {LLE1, 0, 0, kPi, 0, kPi},
    {LLE2, 5, 8, -kHalfPi, 8, kHalfPi},
    {LLE3, 30, 20, 0, 20, 0},
    {LLE4, -60, 40, kPi, 40, kPi},
    {LLE5, 30, 20, 0, 20, 0},
    {LLE6, -5, -8, -kHalfPi, -8, kHalfPi},
    {RAE1, -90, 0, 0, 0, 0},
    {RAE2, -12, 17, -kHalfPi, 17, -kHalfPi},
    {RLE1, 0, 0, 0, 0, 0},
    {RLE2, -5, 8, kHalfPi, 8, -kHalfPi},
    {RLE3, 30, 20, kPi, 20, kPi},
    {RLE4, -60, 40, 0, 40, 0},
    {RLE5, 30, 20, kPi, 20, kPi},
    {RLE6, 5, -8, kHalfPi, -8, -kHalfPi},
};

}  // namespace

WalkSide::WalkSide(WorldModel* worldModel, AgentModel* agentModel)
    : Walk(worldModel, agentModel, WALKS, SIDE_LEFT) {
  setGait(kTable, kPeriod, kSpeed);
  writePhases(kTable, SIDE_RIGHT);
}

void WalkSide::setSide(Side s) {
  gaitSide = s;
  // In double: at time 0, sin(pi) is a tiny positive number, so the left leg swings first.
  const double stepPhase = 2.0 * kPi * static_cast<double>(worldModel->getTime()) / T;
  if (std::sin(stepPhase + kPi) > 0.0) {
    amplitude[RLE4] = 0.0;
    amplitude[LLE3] = kSwingHipAnkle;
    amplitude[LLE5] = kSwingHipAnkle;
  } else {
    amplitude[LLE3] = 0.0;
    amplitude[LLE5] = 0.0;
    amplitude[RLE4] = kSwingKnee;
  }
  if (std::sin(stepPhase) > 0.0) {
    amplitude[LLE4] = 0.0;
    amplitude[RLE3] = kSwingHipAnkle;
    amplitude[RLE5] = kSwingHipAnkle;
  } else {
    amplitude[RLE3] = 0.0;
    amplitude[RLE5] = 0.0;
    amplitude[LLE4] = kSwingKnee;
  }
  writePhases(kTable, s);
}

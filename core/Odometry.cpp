#include "Odometry.h"

#include <cmath>
#include <string>

#include "ForwardKinematics.h"
#include "Geometry.h"

namespace {

// Joint numbers of the sixteen stored values, in storage order.
constexpr int kJointKeys[16] = {LAE1, LAE2, LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
                                RAE1, RAE2, RLE1, RLE2, RLE3, RLE4, RLE5, RLE6};
// Storage index of lle1 and of rle1; joints 1 to 6 of a leg follow.
constexpr int kLeftLeg = 2;
constexpr int kRightLeg = 10;
// Effector names of the leg joints 1 to 6, as the kinematics knows them.
constexpr const char* kLeftNames[6] = {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};
constexpr const char* kRightNames[6] = {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};

// Body parts of the kinematics: the torso and the frames after the ankle pitch joints.
constexpr int kTorso = 2;
constexpr int kLeftAnkle = 19;
constexpr int kRightAnkle = 8;

constexpr double kCycle = 0.02;         // s, one server cycle: gyro deg/s -> degrees per cycle
constexpr double kReportDivisor = 6.0;  // each cycle reports a sixth of the last step
constexpr double kMinSwing = 0.009;     // m between trough and peak that counts as a step
constexpr double kStandingX = 0.04;     // m, |x| of both ankle points with all leg angles 0

// Kind-based estimate.
constexpr double kForwardFactor = 0.7;
constexpr double kLateralSpan = 0.0775;
constexpr double kBackFactor = 0.35;
constexpr double kSideFactor = 0.5;
constexpr double kTurnStep = 0.5;
constexpr double kEstimateScale = 0.02;

}  // namespace

Odometry::Odometry() : kinematics(std::make_unique<ForwardKinematics>()) { init(); }

Odometry::~Odometry() = default;

void Odometry::init() {
  heading = 0.0f;
  coordinate = Salt::Vector3f(0.0f, 0.0f, 0.0f);
  speed = 0.0;
  period = 0.0;
  for (double& value : joints) value = 0.0;
}

void Odometry::setAct(ActionType type, Side s) {
  actionType = type;
  side = s;
}

Salt::Vector3f Odometry::setAction(const JointTargets& targets, double speedValue,
                                   double periodValue, double turnAmountValue) {
  turnAmount = turnAmountValue;
  period = periodValue;
  speed = speedValue;
  for (int i = 0; i < 16; ++i) {
    const auto it = targets.find(kJointKeys[i]);
    joints[i] = it == targets.end() ? 0.0 : it->second;
  }
  for (int k = 0; k < 6; ++k) {
    kinematics->setJoint(kLeftNames[k], static_cast<float>(joints[kLeftLeg + k]));
    kinematics->setJoint(kRightNames[k], static_cast<float>(joints[kRightLeg + k]));
  }
  return getCoordinate();
}

double Odometry::stepLength(bool leftFoot, double m, float c) const {
  switch (actionType) {
    case WALKDF:
      // A right step adds to the left step before it.
      return leftFoot ? c * m : c * m + distx;
    case WALKDB:
      return -c * m;
    case WALKB:
      return -c * (m - kStandingX);
    default:
      return c * (m - kStandingX);
  }
}

Salt::Vector3f Odometry::getCoordinate() {
  int torso = kTorso;
  int leftAnkle = kLeftAnkle;
  int rightAnkle = kRightAnkle;
  const Salt::Vector3f origin(0.0f, 0.0f, 0.0f);
  const Salt::Vector3f left = kinematics->calcPos(torso, leftAnkle, origin);
  const Salt::Vector3f right = kinematics->calcPos(torso, rightAnkle, origin);

  gyrothetaz = gyro.z() * kCycle;
  const float c = std::cos(Deg2Rad(static_cast<float>(gyrothetaz)));

  const auto detect = [&](History& history, double value, double& peak, double& trough,
                          bool leftFoot) {
    history.push(value);
    const double m = std::fabs(history.middle);
    if (m >= std::fabs(history.newest) && m > std::fabs(history.oldest)) {
      peak = m;
      if (std::fabs(peak - trough) >= kMinSwing) distx = stepLength(leftFoot, m, c);
    } else if (m < std::fabs(history.newest) && m <= std::fabs(history.oldest)) {
      trough = m;
    }
  };
  detect(leftX, left.x(), lmaxfootx, lminfootx, true);
  detect(rightX, right.x(), rmaxfootx, rminfootx, false);

  // Lateral step when the right ankle point is at its highest (|z| smallest).
  rightZ.push(right.z());
  const double mz = std::fabs(rightZ.middle);
  if (std::fabs(rightZ.newest) >= mz && std::fabs(rightZ.oldest) > mz) {
    const double lateral = c * std::fabs(static_cast<double>(right.y()));
    if (actionType == WALKB || (actionType == WALKF && std::fabs(turnAmount) <= 1.0)) {
      disty = 0.0;
    } else if (side == SIDE_RIGHT || turnAmount > 1.0) {
      disty = -lateral;
    } else if (side == SIDE_LEFT || turnAmount < -1.0) {
      disty = lateral;
    } else {
      disty = 0.0;
    }
  }

  coordinate = Salt::Vector3f(static_cast<float>(distx / kReportDivisor),
                              static_cast<float>(disty / kReportDivisor),
                              static_cast<float>(gyrothetaz / kReportDivisor));
  return coordinate;
}

Salt::Vector3f Odometry::setAction(double a, double b, double turnAmountValue) {
  gyrothetaz = gyro.z() * kCycle;
  const double g = gyrothetaz;
  const double c = std::cos(Deg2Rad(static_cast<float>(g)));
  // No motion speed: no displacement from the ratio.
  const double r = a != 0.0 ? b / a : 0.0;
  const bool right = side == SIDE_RIGHT;
  double x = 0.0;
  double y = 0.0;
  double turn = 0.0;
  switch (actionType) {
    case WALKF:
      x = c * r * kForwardFactor;
      if (turnAmountValue > 1.0) {
        y = -c * (b / kLateralSpan) * kForwardFactor;
        turn = -g;
      } else if (turnAmountValue < -1.0) {
        y = c * (b / kLateralSpan) * kForwardFactor;
        turn = g;
      }
      break;
    case WALKB:
      return Salt::Vector3f(static_cast<float>(r * kBackFactor), 0.0f, 0.0f);
    case WALKDF:
      x = r * kBackFactor / 2.0;
      y = right ? -x : x;
      break;
    case WALKDB:
      x = -r * kBackFactor / 2.0;
      y = right ? x : -x;
      break;
    case WALKS:
      y = right ? -r * kSideFactor : r * kSideFactor;
      break;
    case TURNIN:
    case TURNOUT:
    case ROTIN:
    case ROTOUT:
      x = c * kTurnStep;
      y = right ? -x : x;
      turn = g;
      break;
    default:
      break;
  }
  coordinate = Salt::Vector3f(static_cast<float>(x * kEstimateScale),
                              static_cast<float>(y * kEstimateScale), static_cast<float>(turn));
  return coordinate;
}

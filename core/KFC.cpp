#include "KFC.h"

#include <cmath>

namespace {

constexpr unsigned kStates = 4;        // x, y, vx, vy
constexpr unsigned kInputs = 1;        // unused by the model
constexpr unsigned kProcessNoise = 2;  // one per velocity
constexpr unsigned kMeasures = 2;      // x, y
constexpr unsigned kMeasureNoise = 2;

constexpr double kMeasureVariance = 0.0025;     // m^2
constexpr double kVelocityVarianceX = 0.0058314;  // (m/s)^2
constexpr double kVelocityVarianceY = 0.000869405;
constexpr double kTimeStep = 0.06;  // s

}  // namespace

KFC::KFC()
    : r(kMeasureVariance), qx(kVelocityVarianceX), qy(kVelocityVarianceY), dt(kTimeStep) {
  setDim(kStates, kInputs, kProcessNoise, kMeasures, kMeasureNoise);
  predicted.resize(kStates);
}

void KFC::setPrevCoord(double x, double y) {
  px = x;
  py = y;
}

void KFC::setDeltaT(double t) { dt = t; }

void KFC::makeBaseA() {
  for (unsigned i = 1; i <= kStates; ++i) {
    for (unsigned j = 1; j <= kStates; ++j) {
      if ((i == 1 && j == 3) || (i == 2 && j == 4)) continue;  // written by makeA
      A(i, j) = (i == j) ? 1.0 : 0.0;
    }
  }
}

void KFC::makeA() {
  A(1, 3) = dt;
  A(2, 4) = dt;
}

void KFC::makeBaseW() {
  for (unsigned i = 1; i <= kStates; ++i) {
    for (unsigned j = 1; j <= kProcessNoise; ++j) W(i, j) = 0.0;
  }
  W(3, 1) = 1.0;
  W(4, 2) = 1.0;
}

void KFC::makeBaseQ() {
  Q(1, 1) = qx;
  Q(1, 2) = 0.0;
  Q(2, 1) = 0.0;
  Q(2, 2) = qy;
}

void KFC::makeBaseH() {
  for (unsigned i = 1; i <= kMeasures; ++i) {
    for (unsigned j = 1; j <= kStates; ++j) H(i, j) = 0.0;
  }
}

void KFC::makeH() {
  H(1, 1) = 1.0;
  H(2, 2) = 1.0;
}

void KFC::makeBaseV() {
  V(1, 1) = 1.0;
  V(1, 2) = 0.0;
  V(2, 1) = 0.0;
  V(2, 2) = 1.0;
}

void KFC::makeBaseR() {
  R(1, 1) = r;
  R(1, 2) = 0.0;
  R(2, 1) = 0.0;
  R(2, 2) = r;
}

// The position is carried over; the velocity is the move from the previous output.
void KFC::makeProcess() {
  predicted(1) = x(1);
  predicted(2) = x(2);
  predicted(3) = (x(1) - px) / dt;
  predicted(4) = (x(2) - py) / dt;
  x.swap(predicted);
}

void KFC::makeMeasure() {
  z(1) = x(1);
  z(2) = x(2);
}

KFCFeed::KFCFeed() : initialState(kStates, 0.0), measurement(kMeasures, 0.0), control(kInputs, 0.0) {}

Salt::Vector3f KFCFeed::feed(KFC& filter, const Salt::Vector3f& p) {
  double mx = p.x();
  double my = p.y();
  if (firstCall) {
    initialState(1) = mx;
    initialState(2) = my;
    initialState(3) = 0.0;
    initialState(4) = 0.0;
    KFC::Matrix covariance;
    covariance.resize(kStates, kStates);
    for (unsigned i = 1; i <= kStates; ++i) {
      for (unsigned j = 1; j <= kStates; ++j) covariance(i, j) = (i == j) ? 1.0 : 0.0;
    }
    filter.init(initialState, covariance);
    firstCall = false;
  } else {
    if (!std::isfinite(mx) || !std::isfinite(my)) {
      mx = prevX;
      my = prevY;
    }
    measurement(1) = mx;
    measurement(2) = my;
    filter.setPrevCoord(prevX, prevY);
    filter.step(control, measurement);
  }
  prevX = filter.getX()(1);
  prevY = filter.getX()(2);
  return Salt::Vector3f(static_cast<float>(prevX), static_cast<float>(prevY), p.z());
}

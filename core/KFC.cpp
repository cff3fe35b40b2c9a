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

// Every element of m written: `diagonal` on the diagonal, 0 elsewhere (indices from 1).
void setDiagonal(KFC::Matrix& m, unsigned rows, unsigned cols, double diagonal) {
  for (unsigned i = 1; i <= rows; ++i) {
    for (unsigned j = 1; j <= cols; ++j) m(i, j) = (i == j) ? diagonal : 0.0;
  }
}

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

void KFC::makeBaseA() { setDiagonal(A, kStates, kStates, 1.0); }  // dt terms: makeA

void KFC::makeA() {
  A(1, 3) = dt;
  A(2, 4) = dt;
}

// The process noise drives the velocities only.
void KFC::makeBaseW() {
  setDiagonal(W, kStates, kProcessNoise, 0.0);
  W(3, 1) = 1.0;
  W(4, 2) = 1.0;
}

void KFC::makeBaseQ() {
  setDiagonal(Q, kProcessNoise, kProcessNoise, 0.0);
  Q(1, 1) = qx;
  Q(2, 2) = qy;
}

void KFC::makeBaseH() { setDiagonal(H, kMeasures, kStates, 0.0); }  // the ones: makeH

void KFC::makeH() {
  H(1, 1) = 1.0;
  H(2, 2) = 1.0;
}

void KFC::makeBaseV() { setDiagonal(V, kMeasures, kMeasureNoise, 1.0); }

void KFC::makeBaseR() { setDiagonal(R, kMeasureNoise, kMeasureNoise, r); }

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
  const bool finite = std::isfinite(mx) && std::isfinite(my);
  // A start state that is not a number would never recover: wait for a usable point.
  if (firstCall && !finite) return p;
  if (firstCall) {
    initialState(1) = mx;
    initialState(2) = my;
    initialState(3) = 0.0;
    initialState(4) = 0.0;
    KFC::Matrix covariance;
    covariance.resize(kStates, kStates);
    setDiagonal(covariance, kStates, kStates, 1.0);
    filter.init(initialState, covariance);
    firstCall = false;
  } else {
    if (!finite) {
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

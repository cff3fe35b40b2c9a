// Position filter: a four-state (x, y, vx, vy) Kalman filter over a point of the field plane,
// metres and metres per second. The self-localisation filters the agent's own position with one,
// the ball prediction the ball's field position with another; each feeds it once per cycle
// through KFCFeed, which keeps the owner's side of the protocol.
#pragma once

#include "EKFilter.h"
#include "Vector3f.h"

class KFC : public Kalman::EKFilter<double, 1, false, true, false> {
 public:
  KFC();
  ~KFC() override = default;

  // The previous output position (metres, field frame); the process model's velocity is the
  // change from it over one time step.
  void setPrevCoord(double x, double y);
  // Time step of the process model, seconds.
  void setDeltaT(double t);

 protected:
  void makeBaseA() override;
  void makeBaseW() override;
  void makeBaseQ() override;
  void makeBaseH() override;
  void makeBaseV() override;
  void makeBaseR() override;
  void makeA() override;
  void makeProcess() override;
  void makeH() override;
  void makeMeasure() override;

 private:
  Vector predicted;  // the predicted state, exchanged into the base's state
  double r;          // measurement variance, m^2
  double qx;         // process-noise variance of vx, (m/s)^2
  double qy;         // process-noise variance of vy, (m/s)^2
  double dt;         // s
  double px = 0.0;   // previous output x, m
  double py = 0.0;   // previous output y, m
};

// The owner's side of the once-per-cycle protocol: the first point initialises the filter and
// comes back unchanged; every later point is one filter step. A coordinate that is not a finite
// number is replaced by the previous output before it reaches the filter; before the first
// finite point there is no output, so such a point comes back unchanged and the filter waits.
class KFCFeed {
 public:
  KFCFeed();

  // p in metres, field frame; returns (filtered x, filtered y, p.z).
  Salt::Vector3f feed(KFC& filter, const Salt::Vector3f& p);

 private:
  KFC::Vector initialState;
  KFC::Vector measurement;
  KFC::Vector control;  // the model reads no input; its one element stays 0
  bool firstCall = true;
  double prevX = 0.0;  // previous output, m
  double prevY = 0.0;
};

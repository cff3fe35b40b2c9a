// Base of the walking gaits: a gait is data on an Action (per-joint centre, amplitude and
// phase tables over the 16 engine joints, a period T and a speed gain) that the gait engine
// reads every cycle. Gaits send no commands themselves (the base act() is empty).
// Built once by the behaviour that owns it; setSide of a mirrored gait rewrites its tables.
#pragma once

#include "Action.h"

class Walk : public Action {
 public:
  // One engine joint of a gait table: centre and amplitude in degrees, phase in radians.
  // The *Right columns are what setSide(SIDE_RIGHT) installs; the plain columns are installed
  // at construction and by setSide with any other side.
  struct GaitRow {
    JointType joint;
    double centre;
    double amplitude;
    double phase;
    double amplitudeRight;
    double phaseRight;
  };
  static constexpr int kGaitJoints = 16;
  static constexpr double kHalfPi = 1.5707963267948966;
  using GaitTable = GaitRow[kGaitJoints];

  Walk(WorldModel* worldModel, AgentModel* agentModel, ActionType type,
       Side startSide = SIDE_NONE);

  // Stores the gait's own side (the Action's side stays as it is) and, for a mirrored gait,
  // installs the table's columns for it: the right columns for SIDE_RIGHT, else the plain ones.
  // Virtual so that a call through Walk reaches the gait's own rule (the side step's swing);
  // gaits without a side override it to store nothing. Through Action it does nothing.
  virtual void setSide(Side s);
  Side getSide() const { return gaitSide; }

  // Stored within [-0.15, 0.15].
  void setCurveAmount(double value);
  double getCurveAmount() const { return curveAmount; }
  // Strictly inside (-0.14, 0.14); false for NaN.
  static bool inCurveLimits(double x) { return x > -kCurveLimit && x < kCurveLimit; }
  void initJoints() {}

 protected:
  // Writes centre, amplitude and phase of every row (construction columns), the period in
  // seconds and the speed gain.
  void setGait(const GaitTable& rows, double period, double speedGain);
  // Makes setSide install this table's side columns.
  void setMirrorTable(const GaitTable& rows) { mirrorTable = &rows; }
  // Writes the phase of every row: the right column for SIDE_RIGHT, else the plain one.
  void writePhases(const GaitTable& rows, Side s);

  Side gaitSide;

 private:
  static constexpr double kCurveClamp = 0.15;
  static constexpr double kCurveLimit = 0.14;

  double curveAmount = 0.0;
  const GaitTable* mirrorTable = nullptr;
};

/*
 * Fills and switches the joint tables that make up a gait. The period stays 0 until setGait
 * supplies one; after that, setSide changes amplitudes and phases only if a mirror table was
 * registered.
 */
#include "Walk.h"

Walk::Walk(WorldModel* worldModel, AgentModel* agentModel, ActionType type, Side startSide)
    : Action(worldModel, agentModel, type), gaitSide(startSide) {
  T = 0.0;
}

void Walk::setCurveAmount(double value) {
  if (value > kCurveClamp) {
    curveAmount = kCurveClamp;
  } else if (value < -kCurveClamp) {
    curveAmount = -kCurveClamp;
  } else {
    curveAmount = value;
  }
}

// Overwrites these joints' entries, so single adjustments must come after this call.
void Walk::setGait(const GaitTable& rows, double period, double speedGain) {
  for (const GaitRow& row : rows) {
    centre[row.joint] = row.centre;
    amplitude[row.joint] = row.amplitude;
    phase[row.joint] = row.phase;
  }
  T = period;
  speed = speedGain;
}

void Walk::writePhases(const GaitTable& rows, Side s) {
  for (const GaitRow& row : rows) phase[row.joint] = s == SIDE_RIGHT ? row.phaseRight : row.phase;
}

// Centres are not rewritten, so both sides share them.
void Walk::setSide(Side s) {
  gaitSide = s;
  if (mirrorTable == nullptr) return;
  for (const GaitRow& row : *mirrorTable) {
    amplitude[row.joint] = s == SIDE_RIGHT ? row.amplitudeRight : row.amplitude;
  }
  writePhases(*mirrorTable, s);
}

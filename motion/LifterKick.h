// An alternative parametrised kick: stand 2 s, preparation pose to 3 s, a strike to 3.2 s in
// which the kicking leg's hip pitch, knee and ankle pitch have gains of their own, then the
// stand pose, held until 5.1 s, and the end of the run. Reads the world model's clock, leg and shoulder angles
// and the ball's relative position; writes joint speed commands and the self model's
// body-action flags. Called once a cycle as a body action; no behaviour builds it in play.
// WriteDataToFile appends a trace of the cycle to two files in the current directory.
#pragma once

#include <string>

#include "Action.h"

class LifterKick : public Action {
 public:
  LifterKick(WorldModel* worldModel, AgentModel* agentModel);
  LifterKick(WorldModel* worldModel, AgentModel* agentModel, ActionType type);
  ~LifterKick() override;

  std::string act() override;

  // SIDE_RIGHT kicks with the right leg, any other side with the left leg.
  void setSide(Side s) { kickSide = s; }
  Side getSide() const { return kickSide; }
  bool allJointsZero() const;
  bool isRecording() const { return recording; }

  // Appends this cycle's targets and speeds to "kickgraph_targets.txt" and
  // "kickgraph_velocities.txt" while recording.
  void WriteDataToFile();

  // Steps of act(); the arrow kick's other steps exist here and do nothing.
  void MeasureAndInitialize();
  void Preparation();
  void Execution();
  void SteadyStop();
  void UpdateJoints();
  void Expansion() {}
  void WrapAround() {}
  void readParamFromFile() {}
  void getFitness() {}

 protected:
  void setLegTargetDeg(int rightFormSlot, float degrees);
  void setShoulderTargetsDeg(float degrees);
  void driveAll(float gainValue);
  void endRun();

  bool recording = true;
  Side kickSide = SIDE_NONE;
  float gain = 3.0f;  // speed per radian of error (no degree conversion in this kick)
  // Kicking leg hip pitch, knee and ankle pitch in the strike.
  float legGain[3] = {10.3353f, 7.47013f, 12.0106f};
  // Kicking leg joints 2 to 6 in the preparation pose, degrees.
  float prepPose[5] = {-27.1868f, 14.5212f, -15.6827f, -7.09387f, 23.1592f};
  // Kicking leg hip pitch, knee and ankle pitch in the strike, degrees.
  float strikeTarget[3] = {118.293f, 0.571331f, 72.5447f};
};

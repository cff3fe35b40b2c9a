// Gait engine: runs the current walking gait from its sine tables. setEngine picks the gait,
// passes through a transition when the gait changes and ramps the amplitude, centre and period
// scales toward the targets of the requested mode; runEngine evaluates the tables at the
// simulation time and writes the 16 engine joints' speed commands. Writes the self model's
// engineGain and alignDistance. Called by the motion dispatcher in every gait cycle
// (setEngine then runEngine); reset() in every cycle that runs a static motion.
#pragma once

#include <string>

#include "Action.h"
#include "Common.h"

class WorldModel;
class AgentModel;

class MotionEngine {
 public:
  using JointTable = Action::JointTable;

  MotionEngine(WorldModel* worldModel, AgentModel* agentModel);
  virtual ~MotionEngine();
  MotionEngine(const MotionEngine&) = delete;
  MotionEngine& operator=(const MotionEngine&) = delete;

  void setEngine(Action* gait, MotionMode m);
  // The engine joints' commands of this cycle; "" while the simulation time is not positive.
  // The text lives in the engine's reused buffer until the next call.
  const std::string& runEngine();
  // Commands for the current targets; writes engineGain. Same buffer as runEngine.
  const std::string& setActJoints();
  // Turning terms of this cycle; t is not read (the clock is read again).
  void Turn(double t, double ta);
  // One ramp step toward the targets over about n steps; true when converged.
  bool setcoef(double phaseRateTarget, double ampTarget, double periodTarget, double centreTarget,
               double n);
  bool isRequireTransition(Action* gait) const;
  void reset();
  void beamReset();
  // Runs setActJoints for its engineGain; sends nothing.
  std::string act_Body();
  double calculateTransitionCost() const;

  // Joint targets of this cycle, degrees.
  const JointTable& getCurr_j() const { return curr_j; }
  double getCT() const { return CT; }
  double getCSpeed() const { return CSpeed; }
  void setTurnAmount(double value) { turnAmount = value; }
  double getTurnAmount() const { return turnAmount; }
  void setTransitionCost(double value) { transitionCost = value; }
  double getTransitionCost() const { return transitionCost; }

  // Read-outs of the ramp state for callers that watch it.
  MotionMode getMode() const { return mode; }
  bool isTransitionPending() const { return transitionPending; }
  const Action* getCurrent() const { return current; }
  double getStartTime() const { return startTime; }
  double getAmpScale() const { return ampScale; }
  double getPeriodFactor() const { return periodFactor; }
  double getCentreScale() const { return centreScale; }

 private:
  // Seconds; keeps the exponential ramp acceleration finite on a long-running ramp.
  static constexpr double kRampTimeCap = 5.0;

  double now() const;
  static bool isTurnLike(const Action* gait);
  void appendCommand(JointType joint, double value);

  MotionMode mode = NORMALWALK;
  bool transitionPending = false;
  MotionMode prevMode = NORMALWALK;
  WorldModel* worldModel;
  AgentModel* agentModel;
  Action* current = nullptr;   // not owned
  Action* previous = nullptr;  // not owned; only read by calculateTransitionCost
  double phaseRate = 1.0;
  double periodFactor = 1.0;  // divides the gait's speed into the gain; >= 1
  double ampScale = 1.0;      // scales every sine amplitude; <= 1
  double centreScale = 1.0;   // scales the leg centres; within [0, 1]
  double ampStep = 0.0;
  double periodStep = 0.0;
  double centreStep = 0.0;
  double turnAmount = 1.0;
  double hipTurn = 0.0;
  double ankleTurn = 0.0;
  double transitionCost = 0.0;
  double startTime = 0.0;  // simulation time the running ramp or gait started, s
  bool firstWalk = true;
  JointTable prevAmplitude;
  JointTable prevCentre;
  JointTable prevPhase;
  double lastSpeed = 0.0;
  double lastT = 0.0;
  double CSpeed = 0.0;
  double CT = 0.0;  // period of the current gait, s
  // The current gait's own tables, read where they lie (the gaits outlive the engine's use and
  // change them only between cycles); empty before the first gait.
  JointTable noTable;
  const JointTable* activeAmplitude = &noTable;  // degrees
  const JointTable* activeCentre = &noTable;     // degrees
  const JointTable* activePhase = &noTable;      // radians
  JointTable curr_j;           // targets of this cycle, degrees
  std::string commands;        // reused buffer for the cycle's commands
};

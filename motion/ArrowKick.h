// The kick run in play: a settling step, then six timed phases whose bounds are multiples of
// 1/timeScale seconds, the kicking leg following a sum-of-sines parametrisation.
// Reads the world model's clock, leg and shoulder angles and the ball's relative position;
// writes joint speed commands, the self model's kickLatch and body-action flags. The motion
// dispatcher calls act() once a cycle; the kick behaviour clears kickLatch to restart it.
// readParamFromFile/getFitness serve an optimisation driver only, never play.
#pragma once

#include <string>

#include "Action.h"

class ArrowKick : public Action {
 public:
  // Program-wide bookkeeping of the kick optimisation. The driver sets MaxFitness, fbd, maxfbd,
  // fba and maxballz before getFitness; readParamFromFile loads the rest.
  struct Harness {
    std::string resultsDir = "KickTestResults/";  // relative to the current directory
    bool readonce = false;
    double MinFitness = 1000.0;
    double MaxFitness = 0.0;
    int ParticleID = 0;
    int GeneralLoopCounter = 0;
    double mbz = 0.0;
    double fbd = 0.0;       // final ball distance, metres
    double maxfbd = 0.0;    // metres
    double fba = 90.0;      // final ball angle, degrees
    double maxballz = 0.0;  // highest ball height, metres
  };
  static Harness harness;

  // Fitness of a kick whose ball distances cannot be scored (a zero distance).
  static constexpr double kWorstFitness = 1e6;

  ArrowKick(WorldModel* worldModel, AgentModel* agentModel);
  ArrowKick(WorldModel* worldModel, AgentModel* agentModel, ActionType type);
  ~ArrowKick() override;

  std::string act() override;

  // SIDE_RIGHT kicks with the right leg, any other side with the left leg.
  void setSide(Side s) { kickSide = s; }
  Side getSide() const { return kickSide; }
  bool isReady() const { return ready; }
  // The kick behaviour clears it when it gives up or ends a kick.
  void setReady(bool value) { ready = value; }
  bool allJointsZero() const;

  // Steps of act().
  void MeasureAndInitialize();
  void Expansion();
  void Preparation();
  void Execution();
  void WrapAround();
  // True when both hip rolls are within 0.1 rad of the stand pose.
  bool SteadyStop();
  void SteadyStopPriori();
  void UpdateJoints();

  // Loads a parameter set and the optimiser's bookkeeping once per process. A file that cannot
  // be opened or read whole (or gives a timeScale that is not positive) loads nothing of its
  // own and is skipped silently; the call still counts as the one read. False when one was.
  bool readParamFromFile();
  // Scores the kick just run from the harness inputs and appends it to the result files.
  double getFitness();

 protected:
  void settle();
  void runPhase();
  // Expansion targets at the given sine values; kickHipRoll is the coefficient of the kicking
  // hip roll, radians.
  void setExpansionTargets(double s, double c, double kickHipRoll);
  void setStandTargets();
  void setLegTarget(int rightFormSlot, double radians);
  void setShoulderTargets(float radians);
  void driveAll(double gain);
  // Phase bound in seconds for a bound in timeScale units.
  double bound(double units) const { return units / timeScale; }

  bool ready = false;
  Side kickSide = SIDE_NONE;
  double timeScale = 408.793;   // phase units per second
  float gain = 0.080455f;
  float snapTime = 194.208f;    // timeScale units
  float kickLegGain = 0.985633f;
  double ampTable[14];     // degrees
  double offsetTable[14];  // degrees
  double phaseTable[14];   // radians
};

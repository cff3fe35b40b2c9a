// The scenario driver's script: the steps named by its command-line words, run one after the
// other by ScenarioPlanner. Built once from the words before the agent starts; read-only after.
// Positions are field metres in the own team's frame (own goal at -x), times seconds of
// simulation time.
#pragma once

#include <string>
#include <vector>

#include "Common.h"

class Scenario {
 public:
  enum class StepKind {
    WalkTo,      // forward gait to a field point
    DiagonalTo,  // diagonal gait to a field point
    SideStep,    // side steps to a field y
    FaceBall,    // turn on the spot to face the ball
    GoToBall,    // walk to the ball
    KickToGoal,  // walk to the ball, circle it to face the opponent goal, kick
    Dive,        // dive to one side (the robot falls)
    GetUp,       // stand up if lying
    GoalieLine,  // keep the goal line, level with the ball
    Wait,        // stand for a while
    Plan         // a role planner, every cycle, for ever
  };
  enum class Role { Attacker, Supporter, Goalie };

  struct Step {
    StepKind kind = StepKind::Wait;
    float x = 0.0f;  // metres (WalkTo, DiagonalTo)
    float y = 0.0f;  // metres (WalkTo, DiagonalTo, SideStep)
    float seconds = 0.0f;  // Wait
    Side side = SIDE_NONE;  // Dive
    Role role = Role::Attacker;  // Plan
  };

  // Reads the words; false with a one-line reason in error when a word is unknown, a number is
  // missing or not finite, or nothing would run.
  bool parse(const std::vector<std::string>& words, std::string& error);
  // The accepted words, for a usage line.
  static const char* usage();

  const std::vector<Step>& getSteps() const { return steps; }
  // Seconds after the start of play at which every step gives way to standing; < 0: never.
  float getStopAfter() const { return stopAfter; }
  // Whether the driver writes each change of the body motion handed to the dispatcher to its
  // standard error stream, for live tests that check which gait ran.
  bool getLogMotion() const { return logMotion; }

 private:
  std::vector<Step> steps;
  float stopAfter = -1.0f;
  bool logMotion = false;
};

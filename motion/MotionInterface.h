// Motion dispatcher: every cycle turns the requested body and head actions into the effector
// line (beams, body commands, head commands). Reads the world model's play state, vision and
// confidence; writes the self model's last action type and head-finished flag, the world
// model's odometry vector and, at a beam, the placed time; feeds the gait
// engine and odometry. The behaviour runner hands in the actions, the sensing step adds beams,
// the entry calls doAction() and then getActionString() once per cycle. A stop handed in while a
// gait runs first lets the gait run down in SOFTSTOP; under the stop posture engineGain reads 0
// (no gait runs).
#pragma once

#include <memory>
#include <string>

#include "Common.h"
#include "MotionEngine.h"

class WorldModel;
class AgentModel;
class Action;
class Odometry;
class Stop;
class LookAhead;
class Search;
class Track;

class MotionInterface {
 public:
  MotionInterface(WorldModel* worldModel, AgentModel* agentModel);
  ~MotionInterface();
  MotionInterface(const MotionInterface&) = delete;
  MotionInterface& operator=(const MotionInterface&) = delete;

  // Records the action's type as the self model's last action type (none for a missing one).
  void setBodyAction(Action* a);
  void addBodyAction(Action* a) { setBodyAction(a); }
  void setHeadAction(Action* a) { head = a; }
  Action* getBodyAction() const { return body; }
  Action* getHeadAction() const { return head; }

  // One cycle: body motion, head motion, odometry; appends their commands to the line.
  void doAction();
  // Appends "(beam x y rot)" to the line: x, y field metres, rot degrees. Each beam of a cycle
  // appears once, in call order, ahead of the joint commands. Records the placed time in the
  // self model; until the start no gait runs (the stop posture holds).
  void beam(float x, float y, float rot);
  void addLine(const std::string& s) { line += s; }
  // The cycle's effector line; empties it.
  std::string getActionString();
  // The same for the per-cycle path: out := the line, then the line is emptied; both keep their
  // storage, so a steady cycle allocates nothing here.
  void takeActionString(std::string& out);

  static bool isActionTypeStatic(ActionType type);
  static bool isActionDynamic(const Action* a);
  static bool isActionTypeFall(ActionType type);
  // Lets a running get-up finish: false while a get-up is requested or still running.
  bool isAgentNotFallen(Action* a);
  void setControlCase(Action*) {}

  const MotionEngine& getEngine() const { return engine; }

 private:
  // The body action of this cycle: body, or the stop for a missing or invalid one.
  Action* checkedBody();
  // The motion's act() into out (a text of this cycle).
  void actInto(Action* motion, std::string& out);
  // Runs the body motion into bodyString; true when the gait engine ran.
  bool runBody(Action* b);
  void runHead();
  void updateOdometry(Action* b, bool gaitRan);
  // One cycle of running the last gait down in SOFTSTOP before the requested stop posture;
  // false once the run-down is over (and then the stop posture runs this cycle).
  bool runDownBeforeStop();

  std::unique_ptr<Odometry> odometry;
  WorldModel* worldModel;
  AgentModel* agentModel;
  std::string bodyString;  // body commands of this cycle
  std::string headString;  // head commands of this cycle
  std::string line;        // the cycle's effector line
  Action* head = nullptr;      // not owned
  Action* body = nullptr;      // not owned
  Action* lastBody = nullptr;  // not owned
  MotionMode mode = NORMALWALK;
  bool runningDown = false;    // a gait is running down before a requested stop
  bool placedBeforeStart = false;  // a beam came and play has not started since
  float runDownStart = 0.0f;   // simulation time the run-down began, s
  std::unique_ptr<Stop> stop;
  std::unique_ptr<LookAhead> lookAhead;
  std::unique_ptr<Search> search;
  std::unique_ptr<Track> track;
  MotionEngine engine;
};

// Base of every behaviour: turns a target into the motion to run this cycle.
// Reads the world model (clock, own pose, goal posts, ball samples) and the self model (heading,
// body-action hand-shake); writes its own flags and, through subclasses, the self model's flags.
// The behaviour runner calls behave() once per cycle; planners set targets, call init() and read
// the flags in the next cycle. Owns the motions it creates; never the models or other behaviours.
#pragma once

#include "Common.h"
#include "Polar.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;
class Action;
class Stop;
class DynamicStop;
class WalkForward;

class Behaviour {
 public:
  // Stand-in values inside the facing predicates for a goal post that was not seen recently.
  static constexpr float kAbsentBearing = UNKNOWN_VALUE;  // degrees
  static constexpr float kAbsentDistance = -1.0f;         // metres
  // Seen-within windows of the goal posts, seconds of game time.
  static constexpr float kFacingWindow = 1.0f;
  static constexpr float kTurnSideWindow = 2.0f;
  static constexpr double kDefaultAlignThreshold = 0.8;

  Behaviour(WorldModel* worldModel, AgentModel* agentModel, BehaviourType type);
  // target: the initial target as a polar (metres, degrees); targetPosition := its Cartesian form.
  Behaviour(WorldModel* worldModel, AgentModel* agentModel, BehaviourType type, Polar target);
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  // One decision step. Head behaviours store the result in headAction, body behaviours in
  // bodyAction; a body behaviour never returns null.
  virtual Action* behave() = 0;
  BehaviourType getType() const;

  // Clears the flags, turnSide and auxCounter; puts a body motion back to NORMALWALK.
  void init();

  // A seen polar (camera-relative): targetTheta := theta + head yaw, body-relative.
  void setTarget(Polar p);
  // A field point (metres): targetTheta := its bearing relative to the body, no head yaw added.
  void setTarget(Salt::Vector3f v);
  Polar getTarget() const { return target; }
  Salt::Vector3f getTargetPosition() const { return targetPosition; }
  float getTargetTheta() const { return targetTheta; }        // degrees, body-relative
  float getTargetDistance() const { return targetDistance; }  // metres
  Side getTurnSide() const { return turnSide; }

  Action* getBodyAction() const { return bodyAction; }
  Action* getHeadAction() const { return headAction; }

  bool isStarted() const { return started; }
  bool isFinished() const { return finished; }
  void setStarted(bool value) { started = value; }
  void setFinished(bool value) { finished = value; }
  void setSuccess(bool value) { success = value; }
  // A body motion that reported its end through the self model turns into success. A behaviour
  // whose motion can end without doing its job answers for itself.
  virtual bool isSuccess();

  // Feeds the ball's bearing and ground distance into the world model's samples and takes their
  // weighted averages as targetTheta and targetDistance.
  void fillInSample();
  // low < targetTheta < high, degrees, both exclusive.
  bool isBoundTheta(int low, int high) const;

  void setAlignThreshold(double value) { alignThreshold = value; }
  double getAlignThreshold() const { return alignThreshold; }

  // Field orientation predicates: goal posts seen within kFacingWindow.
  bool isFacingGoal();
  bool isExactlyFacingGoal();
  bool isFacingMyGoal();
  bool isExactlyFacingMyGoal();
  // Side on which to circle the ball to end up facing the opponent goal; stored in turnSide.
  Side DecideTurnSide();
  // Bearing of field point p relative to the heading, degrees in [-180, 180).
  double getObjectRelativeDirection(Salt::Vector3f p);
  // p relative to the agent: planar distance (metres), that bearing, elevation 0.
  Polar getObjectRelativePolar(Salt::Vector3f p);
  // p in the agent's frame: x ahead, y to the left, z 0 (metres).
  Salt::Vector3f getObjectRelativeCoordinate(Salt::Vector3f p);
  // The smaller stored distance of the two opponent posts, metres (no seen test).
  double getMinFlagDis();

 protected:
  // Bearing (degrees, camera-relative) and distance (metres) of a goal post seen within
  // `window` seconds of game time; the absent markers otherwise. Returns whether it was seen.
  bool postSeenWithin(const char* name, float window, float& bearing, float& distance);
  bool isLeftSide() const;
  // The table of the four facing predicates for one pair of posts.
  enum class FacingRule { AnyPost, BothStraddlingOrAligned, BothStraddling };
  bool facing(const char* first, const char* second, FacingRule rule);

  WorldModel* worldModel;
  AgentModel* agentModel;
  BehaviourType type;
  Action* headAction = nullptr;      // not owned
  Action* bodyAction = nullptr;      // not owned
  Action* lastBodyAction = nullptr;  // not owned
  Polar target;                      // metres, degrees
  Salt::Vector3f targetPosition;     // metres; field point or Cartesian form of the polar
  bool started = false;
  bool finished = false;
  bool success = false;
  Stop* baseStop;                // owned
  DynamicStop* baseDynamicStop;  // owned
  WalkForward* baseWalkForward;  // owned
  bool auxFlag = false;
  float auxValue = 0.0f;
  float targetDistance = 0.0f;  // metres
  float targetTheta = 0.0f;     // degrees, body-relative
  Side turnSide = SIDE_NONE;
  int auxCounter = 0;
  double alignThreshold = kDefaultAlignThreshold;
};

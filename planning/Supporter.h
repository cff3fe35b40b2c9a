// Planner of the supporter role: each cycle a walking target that keeps the player spread from
// its team-mates (or, for numbers 2, 3 and 7, on a post between ball and own goal), bent around
// players by the potential field; then one body behaviour (walk, diagonal walk, turn, stop or get
// up) and the look-ahead head. Reads the world and self models; writes the behaviour runner's
// slots and its own behaviours' targets. Built once by the role assigner, plan() every cycle the
// role is supporter once the game has started.
#pragma once

#include "PFAvoidance.h"
#include "Planner.h"
#include "Variant.h"
#include "Vector3f.h"

class Voronoi;
class Behaviour;
class MoveToTarget;
class StandUpBehaviour;
class SupporterTurnToTarget;
class DynamicStopBehaviour;
class DiagonalWalkBehaviour;
class HeadSearchTarget;
class HeadTrackTarget;
class LookAheadBehaviour;

class Supporter : public Planner {
 public:
  // Gait choices.
  static constexpr int kWalkForward = 0;
  static constexpr int kDiagonalWalk = 1;
  static constexpr int kTurnThenWalk = 2;

  // Pursue the target with the ball farther than kFarBall metres, or seen within kPursueBearing
  // degrees of the body's front.
  static constexpr float kFarBall = 2.5f;
  static constexpr double kPursueBearing = 60.0;
  // At the target: stop facing a ball seen within kRecentBall seconds (game time) and
  // kStopBearing degrees of the body's front, otherwise turn to it.
  static constexpr float kRecentBall = 1.0f;
  static constexpr double kStopBearing = 20.0;
  // Diagonal walking is charged kDiagonalPenalty seconds beyond kDiagonalFar metres.
  static constexpr float kDiagonalFar = 3.0f;
  static constexpr float kDiagonalPenalty = 5.0f;
  // Within kHysteresis seconds of the cost cap the previous gait stays.
  static constexpr float kHysteresis = 1.5f;
  // Field frame, metres: the clamp of every target. The variant keeps supporters kFieldMinXVariant
  // in front of the own goal line's 10.5.
  static constexpr float kFieldMaxX = 10.2f;
  static constexpr float kFieldMaxY = 6.5f;
  static constexpr float kFieldMinXVariant = -8.7f;
  // The variant's clamp of a defensive post, field metres.
  static constexpr float kPostMaxX = 10.2f;
  static constexpr float kPostMinX = -8.7f;
  static constexpr float kPostMaxY = 3.8f;
  // Variant: the position counts as lost at or below kLostConfidence only while the ball has not
  // been seen for kLostBallWindow seconds (game time). The main program: at or below 0.
  static constexpr int kLostConfidence = kVariant ? 10 : 0;
  static constexpr float kLostBallWindow = 4.0f;
  // Ball x (metres) at or below which the target is not bent around players.
  static constexpr double kAvoidanceMinBallX = -9.0;
  // Cycles over which the raw target is averaged.
  static constexpr int kAverageCycles = 20;
  // x of an empty running sum.
  static constexpr float kEmptySum = -1000.0f;

  Supporter(WorldModel* worldModel, BehaviourInterface* behaviourInterface, AgentModel* agentModel,
            TeamStrategy* teamStrategy, AgentCommunication* agentCommunication);
  ~Supporter() override;

  void plan() override;
  void init() override;

  void calculateTarget();
  // Clamps x into [-10.2, 10.2] (variant [-8.7, 10.2]) and y into [-6.5, 6.5] (field metres),
  // infinities included; z untouched.
  void setInField(Salt::Vector3f& v);
  // Clamps a defensive post: x into [-8.7, 10.2], y into [-3.8, 3.8] (field metres); z untouched.
  // Only the variant's calculateTarget calls it.
  void setInFieldDefender(Salt::Vector3f& v);

  // The post of uniform numbers 2, 3 and 7 for a ball at (ball x, ball y) and the agent at x = myX
  // (field metres), z 0; false for any other number. With the ball and the agent on opposite
  // goal lines the lateral divisor is 0 and the post keeps y = 0. The variant's posts are fixed
  // in front of the own goal, whatever the ball and the agent.
  static bool defencePost(int num, const Salt::Vector3f& ball, double myX, Salt::Vector3f& post);

  Salt::Vector3f getTarget() const { return target; }  // field metres
  Salt::Vector3f getTargetSum() const { return targetSum; }
  int getTargetCount() const { return targetCount; }
  int getPlanCount() const { return planCount; }
  Salt::Vector3f getBallPosition() const { return ballPosition; }
  bool isTurningToBall() const { return turningToBall; }
  int getChoice() const { return choice; }
  int getPreviousChoice() const { return previousChoice; }

  // Owned; public so tests can inspect and prime them.
  Voronoi* voronoi = nullptr;
  MoveToTarget* moveToTarget = nullptr;
  StandUpBehaviour* standUp = nullptr;
  SupporterTurnToTarget* turnToTarget = nullptr;
  SupporterTurnToTarget* turnToBall = nullptr;
  DynamicStopBehaviour* dynamicStop = nullptr;  // also the runner's emergency body behaviour
  DiagonalWalkBehaviour* diagonalWalk = nullptr;
  HeadSearchTarget* headSearch = nullptr;
  HeadTrackTarget* headTrack = nullptr;  // no rule chooses it
  LookAheadBehaviour* lookAhead = nullptr;

 private:
  // Body slot only: turnToBall toward the ball's field position, the target turn's side freed.
  void turnToTheBall();
  // Body slot only, for every choice that is not a turn: both turns decide their side afresh.
  void chooseBody(Behaviour* body);
  // The getting-up rule, the target and the body choice of one plan().
  void decide();
  // Variant: the cycle's decision as an annotation in this player's debug group (no effect).
  void note(const char* text);

  Salt::Vector3f targetSum;  // field metres; x == kEmptySum when empty
  int targetCount = 0;       // raw targets in targetSum
  Salt::Vector3f target;     // field metres: what plan() pursues
  int planCount = 0;
  Salt::Vector3f ballPosition;  // field metres, read by calculateTarget
  PFAvoidance avoidance;
  bool turningToBall = false;  // the running turn is turnToBall's
  float referenceCost;         // seconds: the cost cap
  int choice = kWalkForward;
  int previousChoice = kWalkForward;
};

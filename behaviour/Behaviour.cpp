/*
 * Supplies what the concrete behaviours share: target bookkeeping, the success hand-shake, ball
 * smoothing and goal orientation tests. A target arrives through setTarget() or fillInSample(),
 * and both leave their result in targetTheta and targetDistance, which a subclass's behave() then
 * turns into a motion. The orientation tests all go through facing(), which differs per caller
 * only in the post pair and the rule. Which posts count as the opponent's depends on the side the
 * world model reports, asked anew on each call.
 */
#include "Behaviour.h"

#include <cmath>

#include "AgentModel.h"
#include "DynamicStop.h"
#include "Flag.h"
#include "GeometryUtility.h"
#include "Math.h"
#include "Pi.h"
#include "Samples.h"
#include "Stop.h"
#include "WalkForward.h"
#include "WorldModel.h"

namespace {

constexpr double kRadToDeg = 180.0 / kPiDouble;

// Alignment test of isExactlyFacingGoal: degrees and metres.
constexpr float kAlignBearingDifference = 10.0f;
constexpr float kAlignMaxBearing = 9.0f;
constexpr float kAlignMinDistanceGap = 2.0f;
constexpr float kAlignMaxDistanceGap = 2.09f;

// A bearing of exactly 0 lies on neither side, so it never straddles.
bool straddles(float a, float b) { return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f); }

}  // namespace

Behaviour::Behaviour(WorldModel* worldModel, AgentModel* agentModel, BehaviourType type)
    : worldModel(worldModel),
      agentModel(agentModel),
      type(type),
      baseStop(new Stop(worldModel, agentModel)),
      baseDynamicStop(new DynamicStop(worldModel, agentModel)),
      baseWalkForward(new WalkForward(worldModel, agentModel)) {
  baseWalkForward->setSide(SIDE_NONE);
}

// Only the polar and its Cartesian form are stored here; targetTheta and targetDistance stay 0
// until setTarget() or a sampling step fills them.
Behaviour::Behaviour(WorldModel* worldModel, AgentModel* agentModel, BehaviourType type,
                     Polar initialTarget)
    : Behaviour(worldModel, agentModel, type) {
  target = initialTarget;
  targetPosition = PtoC(initialTarget);
}

// The slots only name owned motions, so only the owning pointers are deleted.
Behaviour::~Behaviour() {
  delete baseWalkForward;
  delete baseDynamicStop;
  delete baseStop;
}

BehaviourType Behaviour::getType() const { return type; }

void Behaviour::init() {
  started = false;
  finished = false;
  success = false;
  turnSide = SIDE_NONE;
  auxCounter = 0;
  // No motion is chosen before the first behave(), hence the null test.
  if (bodyAction != nullptr) bodyAction->setMmod(NORMALWALK);
}

// Leaves targetPosition as it was; only the field-point overload updates it.
void Behaviour::setTarget(Polar p) {
  target = p;
  targetTheta = static_cast<float>(worldModel->getTargetTheta(p));
  targetDistance = p.getDistance();
}

void Behaviour::setTarget(Salt::Vector3f v) {
  // The bearing is already relative to the body: adding the head yaw as for a seen polar would
  // miss the point by that yaw whenever the head is turned.
  const Polar p = GeometryUtility::getPolarOfGlobalCoordinate(worldModel->getMyPosition(),
                                                              agentModel->getMyDirection(), v);
  target = p;
  targetPosition = v;
  targetTheta = p.getTheta();
  targetDistance = p.getDistance();
}

bool Behaviour::isSuccess() {
  // Without a chosen motion the self model's report is ignored. Once set, success persists until
  // init(), setSuccess() or a subclass's behave() clears it.
  if (bodyAction != nullptr && agentModel->getBodyActionFinished()) {
    success = true;
    finished = true;
    started = false;
  }
  return success;
}

void Behaviour::fillInSample() {
  const float time = worldModel->getTime();
  const float theta = static_cast<float>(worldModel->getBallTheta());
  const float distance = static_cast<float>(worldModel->getBallDistance());
  Samples* samples = worldModel->getSamples();
  // Added before the averages are read, so that this cycle's ball can count in them.
  samples->addSamples(distance, theta, time);
  targetDistance = samples->getDistanceWeightedMovingAverage();
  targetTheta = samples->getThetaWeightedMovingAverage();
}

bool Behaviour::isBoundTheta(int low, int high) const {
  return static_cast<float>(low) < targetTheta && targetTheta < static_cast<float>(high);
}

// --- Field orientation predicates ---

bool Behaviour::isLeftSide() const { return worldModel->getSide() == "left"; }

bool Behaviour::postSeenWithin(const char* name, float window, float& bearing, float& distance) {
  const Flag* post = worldModel->getFlag(name);
  if (!post->isSeenInSeconds(window)) {
    bearing = kAbsentBearing;
    distance = kAbsentDistance;
    return false;
  }
  const Polar p = post->getPolar();
  bearing = p.getTheta();
  distance = p.getDistance();
  return true;
}

// With one post in view only AnyPost passes, because the other rules compare two bearings. With
// both in view, opposite signs mean the heading runs between the posts and satisfy every rule;
// same-side posts go on to the alignment test only under BothStraddlingOrAligned.
bool Behaviour::facing(const char* first, const char* second, FacingRule rule) {
  float t1, d1, t2, d2;
  const bool has1 = postSeenWithin(first, kFacingWindow, t1, d1);
  const bool has2 = postSeenWithin(second, kFacingWindow, t2, d2);
  if (!has1 && !has2) return false;
  if (has1 != has2) return rule == FacingRule::AnyPost;
  if (rule == FacingRule::AnyPost || straddles(t1, t2)) return true;
  if (rule == FacingRule::BothStraddling) return false;
  const float a1 = std::fabs(t1);
  const float a2 = std::fabs(t2);
  const float gap = std::fabs(d1 - d2);
  // Accepts two posts nearly in line on one side of the heading. Bearings 5 and 3 with distances
  // 10 and 12.05 pass, since the gap of 2.05 lies between 2 and 2.09; distances 10 and 12.5 fail.
  return std::fabs(a1 - a2) < kAlignBearingDifference && a1 < kAlignMaxBearing &&
         a2 < kAlignMaxBearing && a1 > 0.0f && a2 > 0.0f && gap > kAlignMinDistanceGap &&
         gap < kAlignMaxDistanceGap;
}

bool Behaviour::isFacingGoal() {
  return isLeftSide() ? facing("G1R", "G2R", FacingRule::AnyPost)
                      : facing("G1L", "G2L", FacingRule::AnyPost);
}

bool Behaviour::isExactlyFacingGoal() {
  return isLeftSide() ? facing("G1R", "G2R", FacingRule::BothStraddlingOrAligned)
                      : facing("G1L", "G2L", FacingRule::BothStraddlingOrAligned);
}

// The own-goal pair reads the other way round: the plain name is the strict test.
bool Behaviour::isFacingMyGoal() {
  return isLeftSide() ? facing("G1L", "G2L", FacingRule::BothStraddling)
                      : facing("G1R", "G2R", FacingRule::BothStraddling);
}

bool Behaviour::isExactlyFacingMyGoal() {
  return isLeftSide() ? facing("G1L", "G2L", FacingRule::AnyPost)
                      : facing("G1R", "G2R", FacingRule::AnyPost);
}

// Uses the goal posts when one was seen within the window and falls back on the heading otherwise,
// so it always yields a left or right side.
Side Behaviour::DecideTurnSide() {
  // Facing the opponent goal, the first post is the left-hand one.
  const bool left = isLeftSide();
  float t1, d1, t2, d2;
  const bool has1 = postSeenWithin(left ? "G1R" : "G2L", kTurnSideWindow, t1, d1);
  const bool has2 = postSeenWithin(left ? "G2R" : "G1L", kTurnSideWindow, t2, d2);

  Side side;
  if (has1 && has2) {
    // Positive bearings are to the left, so a goal wholly on the left gives SIDE_RIGHT and one
    // wholly on the right gives SIDE_LEFT.
    if (t1 > 0.0f && t2 > 0.0f) {
      side = SIDE_RIGHT;
    } else if (t1 < 0.0f && t2 < 0.0f) {
      side = SIDE_LEFT;
    } else if (t1 > 0.0f && t2 < 0.0f) {
      // The heading runs through the goal, so the distances decide: with d1 = 8 and d2 = 9 the
      // first post is nearer and the side is left. Equal distances give right.
      side = d2 > d1 ? SIDE_LEFT : SIDE_RIGHT;
    } else {
      // Reached when the posts appear in swapped order or a bearing is exactly 0.
      side = SIDE_LEFT;
    }
  } else if (has1) {
    side = SIDE_LEFT;
  } else if (has2) {
    side = SIDE_RIGHT;
  } else {
    float h = agentModel->getMyDirection();
    // Folds a heading above 180 into the negative half: 270 becomes -90 and gives right.
    if (h > 180.0f) h -= 360.0f;
    side = h > 0.0f ? SIDE_LEFT : SIDE_RIGHT;
  }
  turnSide = side;
  return side;
}

double Behaviour::getObjectRelativeDirection(Salt::Vector3f p) {
  const double dx = p.x() - worldModel->getMyX();
  const double dy = p.y() - worldModel->getMyY();
  // The agent's own position has no direction; it counts as field direction 0.
  const double field = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx) * kRadToDeg;
  // fmod keeps the sign of its first argument, so the two corrections below are both needed. Field
  // direction 170 with heading -170 gives 340, then -20; -170 with heading 170 gives -340, then
  // 20.
  double relative = std::fmod(field - agentModel->getMyDirection(), 360.0);
  if (relative < 0.0) relative += 360.0;
  if (relative >= 180.0) relative -= 360.0;
  return relative;
}

Polar Behaviour::getObjectRelativePolar(Salt::Vector3f p) {
  const double dx = worldModel->getMyX() - p.x();
  const double dy = worldModel->getMyY() - p.y();
  return Polar(static_cast<float>(std::sqrt(dx * dx + dy * dy)),
               static_cast<float>(getObjectRelativeDirection(p)), 0.0f);
}

Salt::Vector3f Behaviour::getObjectRelativeCoordinate(Salt::Vector3f p) {
  return PtoC(getObjectRelativePolar(p));
}

double Behaviour::getMinFlagDis() {
  const bool left = isLeftSide();
  const float d1 = worldModel->getFlag(left ? "G1R" : "G1L")->getPolar().getDistance();
  const float d2 = worldModel->getFlag(left ? "G2R" : "G2L")->getPolar().getDistance();
  return d1 < d2 ? d1 : d2;
}

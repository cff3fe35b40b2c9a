// Self-localisation: turns the current frame's seen flags and goal posts into the agent's
// position (metres, own team's field frame) and heading (degrees, counter-clockwise from the
// own frame's +x), keeps the world model's confidence and last confident position, and smooths
// the position through a KFC. Called by the sensing step every cycle the robot is up:
// localize() first, Filter() after the odometry fall-back and the prediction.
#pragma once

#include <string>
#include <vector>

#include "KFC.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;
class Flag;

class Localization {
 public:
  Localization(WorldModel* worldModel, AgentModel* agentModel);
  ~Localization() = default;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The per-cycle fix: position, confidence (100 after a fix, one less per cycle without),
  // last confident position and heading.
  void localize();
  // Fixes from flags of one goal line, ordered so that y rises from the first to the second on
  // the left line and falls on the right line. Own frame, z = 0.
  Salt::Vector3f localizeWithTwoFlags(Flag& first, Flag& second);
  Salt::Vector3f localizeWithThreeFlags(Flag& first, Flag& second, Flag& third);
  // Least-squares fix in the frame of the flags' fixed positions. kNoFix when fewer than two
  // flags are given or the flags and the stored position are collinear (no unique solution).
  Salt::Vector3f localizeWithAllFlags(const std::vector<Flag*>& flags);
  // Heading in degrees, [0, 360), own frame; UNKNOWN_VALUE for an empty list.
  float calculateOrientation(const std::vector<Flag*>& flags);
  // Smooths the world model's position through the filter.
  void Filter();

  static const Salt::Vector3f kNoFix;

 private:
  // The shared geometry of the two- and three-flag fixes: the two candidates on either side of
  // the goal line, in the working frame (x negated, and y too for a right set).
  struct Candidates {
    float ax;    // candidate A's working-frame x
    float bx;    // candidate B's working-frame x
    float yw;    // working-frame y of both
    bool right;  // a right set
  };
  Candidates fixCandidates(Flag& first, Flag& second);
  // Near-own-goal override, then the mapping from the working frame to the own frame.
  Salt::Vector3f finishFix(const Candidates& c, float chosenX);
  // Adds the fix of a pair (or a triple) to the cycle's sum when all its flags are seen.
  void addPairFix(Flag* first, Flag* second);
  void addTripleFix(Flag* first, Flag* second, Flag* third);
  // Adds one fix to the cycle's sum unless it is not a finite point.
  void addFix(const Salt::Vector3f& fix);

  KFC filter;
  KFCFeed feed;
  WorldModel* worldModel;
  AgentModel* agentModel;

  static constexpr std::size_t kFlagCount = 8;
  static constexpr std::size_t kAnnotationCapacity = 32;
  static constexpr const char* kAnnotationSet = "ani";

  std::vector<Flag*> seenFlags;  // reserved once; refilled every cycle
  std::string annotation;        // two-flag debug text, reused
  Salt::Vector3f fixSum;
  int fixCount = 0;
};

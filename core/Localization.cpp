#include "Localization.h"

#include <cmath>

#include "AgentModel.h"
#include "Common.h"
#include "CWTSquareMatrix.h"
#include "Frame.h"
#include "Pi.h"
#include "RobovizInterface.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

constexpr int kFullConfidence = 100;
// Above this confidence the position counts as trusted and becomes the last confident one.
constexpr int kTrustedConfidence = 69;

// The near-own-goal heading override applies behind x = -9 m and above y = 1 m (own frame),
// where the two candidates of a left set are both close to the stored position.
constexpr float kNearOwnGoalX = -9.0f;
constexpr float kNearOwnGoalY = 1.0f;
// Headings (degrees) between these count as facing the own goal.
constexpr float kFacingBackFrom = 90.0f;
constexpr float kFacingBackTo = 270.0f;

constexpr double kRadToDeg = 180.0 / kPiDouble;

// Below this length (relative to the number of estimates) the heading estimates cancel out and
// their circular mean has no direction.
constexpr double kMinResultant = 1e-6;

// Below this determinant of the least-squares normal matrix, relative to its squared trace, the
// system counts as singular.
constexpr double kMinRelativeDeterminant = 1e-9;

// Two-flag debug annotation: colour and drawing set.
constexpr float kAnnotationR = 50.0f;
constexpr float kAnnotationG = 50.0f;
constexpr float kAnnotationB = 10.0f;

float planarDistance(float ax, float ay, const Salt::Vector3f& b) {
  const float dx = ax - b.x();
  const float dy = ay - b.y();
  return std::sqrt(dx * dx + dy * dy);
}

// The flag's global bearing from (mx, my) minus its body-relative bearing theta, degrees; the
// branches fix which of the values 360 apart comes out (up to 450).
double headingEstimate(float fx, float fy, float mx, float my, float theta) {
  const float t = std::fabs(theta);
  if (fy == my) {
    if (fx < mx) return theta > 0.0f ? 180.0f - t : 180.0f + t;
    if (fx > mx) return theta > 0.0f ? 360.0f - t : 360.0f + t;
    return 0.0f;
  }
  if (fx == mx) {
    if (fy > my) return theta > 0.0f ? 450.0f - t : 90.0f + t;
    return theta > 0.0f ? 270.0f - t : 270.0f + t;
  }
  // Angle between the line to the flag and the y axis, degrees.
  const float alpha =
      static_cast<float>(std::atan(std::fabs(fx - mx) / std::fabs(fy - my)) * kRadToDeg);
  if (fy > my) {
    if (fx < mx) {
      if (theta > 0.0f) return alpha <= t ? 450.0f - (t - alpha) : 90.0f + (alpha - t);
      return 90.0f + t + alpha;
    }
    if (theta < 0.0f) return alpha <= t ? 90.0f + (t - alpha) : 450.0f - (alpha - t);
    return 450.0f - (t + alpha);
  }
  if (fx < mx) {
    if (theta < 0.0f) return alpha <= t ? 270.0f + (t - alpha) : 270.0f - (alpha - t);
    return 270.0f - (t + alpha);
  }
  if (theta > 0.0f) return alpha <= t ? 270.0f - (t - alpha) : 270.0f + (alpha - t);
  return 270.0f + t + alpha;
}

// [0, 360) degrees.
float wrapDegrees(double degrees) {
  float wrapped = static_cast<float>(std::fmod(degrees, 360.0));
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

const Salt::Vector3f Localization::kNoFix(UNKNOWN_VALUE, UNKNOWN_VALUE, UNKNOWN_VALUE);

Localization::Localization(WorldModel* worldModel, AgentModel* agentModel)
    : worldModel(worldModel), agentModel(agentModel) {
  seenFlags.reserve(kFlagCount);
  annotation.reserve(kAnnotationCapacity);
}

void Localization::localize() {
  if (agentModel->getFalls()) {
    worldModel->setMyPosition(worldModel->getLastConfidentPosition());
    return;
  }

  seenFlags.clear();
  for (Flag& flag : worldModel->getCurrentFrame().getFlags()) {
    if (flag.isSeen()) seenFlags.push_back(&flag);
  }
  const std::size_t seen = seenFlags.size();

  Flag* f1r = worldModel->getFlag("F1R");
  Flag* f2r = worldModel->getFlag("F2R");
  Flag* g1r = worldModel->getFlag("G1R");
  Flag* g2r = worldModel->getFlag("G2R");
  Flag* f1l = worldModel->getFlag("F1L");
  Flag* f2l = worldModel->getFlag("F2L");
  Flag* g1l = worldModel->getFlag("G1L");
  Flag* g2l = worldModel->getFlag("G2L");

  fixSum = Salt::Vector3f(0.0f, 0.0f, 0.0f);
  fixCount = 0;
  // Every pair of one goal line, ordered along the line (y falling on the right line, rising on
  // the left one).
  auto addListedPairs = [&]() {
    addPairFix(f1r, g1r);
    addPairFix(f1r, g2r);
    addPairFix(f1r, f2r);
    addPairFix(g1r, g2r);
    addPairFix(g1r, f2r);
    addPairFix(g2r, f2r);
    addPairFix(f2l, g2l);
    addPairFix(f2l, g1l);
    addPairFix(f2l, f1l);
    addPairFix(g2l, g1l);
    addPairFix(g2l, f1l);
    addPairFix(g1l, f1l);
  };
  if (seen == 2) {
    addListedPairs();
  } else if (seen >= 3) {
    addTripleFix(f1r, g1r, g2r);
    addTripleFix(f1r, g1r, f2r);
    addTripleFix(f1r, g2r, f2r);
    addTripleFix(g1r, g2r, f2r);
    addTripleFix(f2l, g2l, g1l);
    addTripleFix(f2l, g2l, f1l);
    addTripleFix(g2l, g1l, f1l);
    // A pair next to the far line's corner flag of the same number.
    if (f2r->isSeen()) addPairFix(f2l, g2l);
    if (f2l->isSeen()) addPairFix(g2r, f2r);
    if (f1r->isSeen()) addPairFix(g1l, f1l);
    if (f1l->isSeen()) addPairFix(f1r, g1r);
    // Seen landmarks that form no listed triple (F2L, G1L, F1L for one) still hold pairs.
    if (fixCount == 0) addListedPairs();
  }

  if (fixCount == 0) {
    worldModel->decreaseConfidence();
    worldModel->setMyPosition(worldModel->getLastConfidentPosition());
  } else {
    worldModel->setConfidence(kFullConfidence);
    const float n = static_cast<float>(fixCount);
    worldModel->setMyPosition(Salt::Vector3f(fixSum.x() / n, fixSum.y() / n, 0.0f));
  }

  if (!seenFlags.empty()) agentModel->setMyDirection(calculateOrientation(seenFlags));

  if (worldModel->getConfidence() > kTrustedConfidence) {
    worldModel->setLastConfidentPosition(worldModel->getMyPosition());
  }
}

void Localization::addPairFix(Flag* first, Flag* second) {
  if (!first->isSeen() || !second->isSeen()) return;
  addFix(localizeWithTwoFlags(*first, *second));
}

void Localization::addTripleFix(Flag* first, Flag* second, Flag* third) {
  if (!first->isSeen() || !second->isSeen() || !third->isSeen()) return;
  addFix(localizeWithThreeFlags(*first, *second, *third));
}

// Distances near the float limit square to infinity and give a fix that is not a number; it
// would poison the mean and the last confident position. (The parser's number reader reads a
// number beyond the limit as 0, not as the limit.)
void Localization::addFix(const Salt::Vector3f& fix) {
  if (!std::isfinite(fix.x()) || !std::isfinite(fix.y())) return;
  fixSum += fix;
  ++fixCount;
}

Localization::Candidates Localization::fixCandidates(Flag& first, Flag& second) {
  const Salt::Vector3f p1 = first.getPosition();
  const float y2 = second.getPosition().y();
  const float d1 = first.getPolar().getDistance();
  const float d2 = second.getPolar().getDistance();
  Candidates c;
  c.right = first.getSide() == SIDE_RIGHT;
  const float ox = -p1.x();
  const float oy = c.right ? -p1.y() : p1.y();
  const float b = std::fabs(y2 - p1.y());
  // a: along the goal line from the first flag; h: distance from the goal line.
  const float a = (d1 * d1 + b * b - d2 * d2) / (2.0f * b);
  const float h = std::sqrt(std::fabs(d1 * d1 - a * a));
  c.ax = ox + h;
  c.bx = ox - h;
  c.yw = oy + a;
  return c;
}

Salt::Vector3f Localization::finishFix(const Candidates& c, float chosenX) {
  float xw = chosenX;
  const std::string& side = worldModel->getSide();
  if (side == "left" && worldModel->getMyX() < kNearOwnGoalX &&
      worldModel->getMyY() > kNearOwnGoalY) {
    const float direction = agentModel->getMyDirection();
    xw = (kFacingBackFrom < direction && direction < kFacingBackTo) ? c.bx : c.ax;
  }
  float x = -xw;
  float y = c.right ? -c.yw : c.yw;
  if (side == "right") {
    x = -x;
    y = -y;
  }
  return Salt::Vector3f(x, y, 0.0f);
}

Salt::Vector3f Localization::localizeWithTwoFlags(Flag& first, Flag& second) {
  const Candidates c = fixCandidates(first, second);
  const Salt::Vector3f last = worldModel->getLastConfidentPosition();
  const float distanceA = planarDistance(c.ax, c.yw, last);
  const float distanceB = planarDistance(c.bx, c.yw, last);
  const Salt::Vector3f fix = finishFix(c, distanceA <= distanceB ? c.ax : c.bx);
  if (kVariant) return fix;  // the variant draws nothing here

  annotation.clear();
  Utility::appendFloat(annotation, std::fabs(distanceA));
  annotation += "  ";
  Utility::appendFloat(annotation, std::fabs(distanceB));
  RobovizInterface* ri = worldModel->getRi();
  ri->drawAnnotation(annotation, Salt::Vector3f(0.0f, 0.0f, 0.0f), kAnnotationR, kAnnotationG,
                     kAnnotationB, kAnnotationSet);
  ri->swapBuffers(kAnnotationSet);
  return fix;
}

Salt::Vector3f Localization::localizeWithThreeFlags(Flag& first, Flag& second, Flag& third) {
  const Candidates c = fixCandidates(first, second);
  const Salt::Vector3f p3 = third.getPosition();
  const float d3 = third.getPolar().getDistance();
  // The third flag's fixed position is compared with the working-frame candidates as they are.
  const float errorA = std::fabs(planarDistance(c.ax, c.yw, p3) - d3);
  const float errorB = std::fabs(planarDistance(c.bx, c.yw, p3) - d3);
  return finishFix(c, errorA <= errorB ? c.ax : c.bx);
}

Salt::Vector3f Localization::localizeWithAllFlags(const std::vector<Flag*>& flags) {
  if (flags.size() < 2) return kNoFix;
  // The flags' fixed positions are field coordinates; the stored position is the own frame's.
  const bool right = worldModel->getSide() == "right";
  const double mirror = right ? -1.0 : 1.0;
  const double mx = mirror * worldModel->getMyX();
  const double my = mirror * worldModel->getMyY();

  const Flag& reference = *flags.back();
  const double xn = reference.getPosition().x();
  const double yn = reference.getPosition().y();
  const double dn = reference.getPolar().getDistance();
  const double referenceTerm = -xn * xn - yn * yn + dn * dn;

  const unsigned rows = static_cast<unsigned>(flags.size());
  CwMtx::CWTMatrix<double> m(rows, 2);
  CwMtx::CWTMatrix<double> c(rows, 1);
  // The stored position counts as one more point, seen at distance 0.
  m[0][0] = mx - xn;
  m[0][1] = my - yn;
  c[0][0] = (mx * mx + my * my + referenceTerm) / 2.0;
  for (unsigned i = 0; i + 1 < rows; ++i) {
    const double xi = flags[i]->getPosition().x();
    const double yi = flags[i]->getPosition().y();
    const double di = flags[i]->getPolar().getDistance();
    m[i + 1][0] = xi - xn;
    m[i + 1][1] = yi - yn;
    c[i + 1][0] = (xi * xi + yi * yi - di * di + referenceTerm) / 2.0;
  }

  CwMtx::CWTMatrix<double> mt(2, rows);
  mt.storeTranspose(m);
  CwMtx::CWTSquareMatrix<double> normal(2);
  normal.storeProduct(mt, m);
  // Collinear points (the stored position on the line through the flags) leave the normal
  // matrix singular, or so close to it that the solution means nothing.
  const double scale = normal[0][0] + normal[1][1];
  const double determinant = normal[0][0] * normal[1][1] - normal[0][1] * normal[1][0];
  if (!(std::fabs(determinant) > kMinRelativeDeterminant * scale * scale)) return kNoFix;
  if (!normal.makeInverse()) return kNoFix;
  CwMtx::CWTMatrix<double> mtc(2, 1);
  mtc.storeProduct(mt, c);
  CwMtx::CWTMatrix<double> solution(2, 1);
  solution.storeProduct(normal, mtc);

  const double x = solution[0][0];
  const double y = solution[1][0];
  if (!std::isfinite(x) || !std::isfinite(y)) return kNoFix;
  return Salt::Vector3f(static_cast<float>(mirror * x), static_cast<float>(mirror * y), 0.0f);
}

float Localization::calculateOrientation(const std::vector<Flag*>& flags) {
  if (flags.empty()) return UNKNOWN_VALUE;
  const bool right = worldModel->getSide() == "right";
  // The stored position in the frame of the flags' fixed positions.
  const float mx = right ? -worldModel->getMyPosition().x() : worldModel->getMyPosition().x();
  const float my = right ? -worldModel->getMyPosition().y() : worldModel->getMyPosition().y();

  // Circular mean: the estimates may straddle 0/360 (100 and 460 are one heading).
  double sumSin = 0.0;
  double sumCos = 0.0;
  double sum = 0.0;
  for (Flag* flag : flags) {
    const Salt::Vector3f f = flag->getPosition();
    const float theta = static_cast<float>(worldModel->getTargetTheta(flag->getPolar()));
    const double estimate = headingEstimate(f.x(), f.y(), mx, my, theta);
    sumSin += std::sin(estimate / kRadToDeg);
    sumCos += std::cos(estimate / kRadToDeg);
    sum += estimate;
  }
  const double count = static_cast<double>(flags.size());
  double mean = std::hypot(sumSin, sumCos) > kMinResultant * count
                    ? std::atan2(sumSin, sumCos) * kRadToDeg
                    : sum / count;
  if (right) mean -= 180.0;
  return wrapDegrees(mean);
}

void Localization::Filter() {
  worldModel->setMyPosition(feed.feed(filter, worldModel->getMyPosition()));
}

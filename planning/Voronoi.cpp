#include "Voronoi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common.h"
#include "Frame.h"
#include "Geometry.h"
#include "Utility.h"
#include "WorldModel.h"

namespace {

// Field limits and the cell frame, metres.
constexpr float kGoalLineX = Half_X_Area;       // 10.5
constexpr float kTouchLineY = Half_Y_Area;      // 7
constexpr float kFieldLength = 2 * Half_X_Area;  // 21, the defence divisor's base

// Ball and defence.
constexpr float kBallRecentSeconds = 5.0f;  // game time
constexpr float kDefenceLead = 4.0f;        // metres ahead of the ball that send us back
constexpr double kBallFar = 4.0;            // metres: farther, the ball itself is the target

// The window: a lateral band around the agent and an x range by the game situation.
constexpr float kBandOuterY = 4.0f;    // beyond |y| = 4 the band lies infield of the agent
constexpr float kBandHalf = 1.5f;      // half width of the centred band
constexpr float kBandNear = 0.5f;      // infield band: from 0.5 to 1.5 m off the agent
constexpr float kDeepBallX = -2.0f;    // ball deeper than this: the window follows the ball
constexpr float kBehind = 0.5f;        // metres behind the agent
constexpr float kAhead = 6.0f;         // metres ahead of (or behind) the agent
constexpr float kShortAhead = 1.5f;    // metres ahead while falling back
constexpr int kCrowdAhead = 4;         // more team-mates ahead: the window also reaches back

// Dividing lines and walks.
constexpr float kFlatStep = 0.0001f;      // stands in for a zero slope or a zero dy
constexpr double kFlatStepWide = 0.0001;  // the same, for the double division of dx
constexpr float kVerticalSlope = -1000.0f;
constexpr std::size_t kMaxPieces = 50;

// Target limits, field frame.
constexpr float kMaxTargetX = 10.2f;
constexpr float kPenaltyLineX = -8.5f;
constexpr float kMinTargetX = -10.0f;
constexpr float kMaxTargetY = 6.5f;
constexpr int kCrowdedPenaltyArea = 2;

// Defence post by uniform number: share f of the way from the ball to the own goal line, and a
// lateral offset d added to the ball's y.
struct DefencePost {
  int num;
  double share;
  double offset;  // metres
};
constexpr DefencePost kDefencePosts[] = {
    {4, 1.0 / 5, -1.7}, {5, 2.0 / 5, -0.7}, {8, 2.0 / 5, 0.7}, {9, 1.0 / 5, 1.7}};
constexpr DefencePost kDefaultPost = {0, 1.5 / 5, -0.2};

bool within(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

Voronoi::Voronoi(WorldModel* worldModel, AgentModel* agentModel)
    : worldModel(worldModel),
      agentModel(agentModel),
      chainClosed(false),
      vertexListed(false),
      agentBelowLine(false),
      defenceByPosition(false),
      teammatesAhead(0),
      lineSlope(0),
      lineIntercept(0),
      chainSlope(0),
      chainIntercept(0),
      crossingX(0),
      crossingY(0),
      perpendicularStep(0),
      crossing(0, 0, 0),
      matePosition(0, 0, 0),
      myPosition(0, 0, 0),
      myCellPosition(0, 0, 0),
      sideBMean(0, 0, 0),
      sideAMean(0, 0, 0),
      sideBMeanCell(0, 0, 0),
      sideAMeanCell(0, 0, 0),
      target(0, 0, 0),
      targetCell(0, 0, 0) {
  // The lists are emptied after every computation and keep their storage; reserved once for more
  // edges and points than a cell of the window and eight team-mates has, so none grows in play.
  constexpr std::size_t kListRoom = 64;
  for (auto* list : {&slopes, &intercepts}) list->reserve(kListRoom);
  for (auto* list : {&cellVertices, &sideBVertices, &sideAVertices, &crossings}) list->reserve(kListRoom);
  for (auto* list : {&cell, &sideB, &sideA}) list->reserve(kListRoom);
}

Voronoi::~Voronoi() = default;

Salt::Vector3f Voronoi::toCell(const Salt::Vector3f& field) {
  return Salt::Vector3f(kTouchLineY - field.y(), field.x() + kGoalLineX, field.z());
}

Salt::Vector3f Voronoi::toField(const Salt::Vector3f& cell) {
  return Salt::Vector3f(cell.y() - kGoalLineX, kTouchLineY - cell.x(), cell.z());
}

bool Voronoi::isVertical(const Edge& e) { return e.pointA.x() == e.pointB.x(); }

void Voronoi::coefficients(const Edge& e, float& m, float& c) {
  if (isVertical(e)) {
    m = kVerticalSlope;
    c = kVerticalSlope * e.pointB.x();
  } else {
    m = (e.pointB.y() - e.pointA.y()) / (e.pointB.x() - e.pointA.x());
    c = e.pointB.y() - e.pointB.x() * m;
  }
}

Salt::Vector3f Voronoi::CalculateVC() {
  myPosition = worldModel->getMyPosition();
  collectTeammates();
  buildWindow();

  const std::string ownId = Utility::intToString(worldModel->getMyNum());
  for (const Player& mate : worldModel->getCurrentFrame().getSeenOurPlayers()) {
    if (mate.idRef() == ownId || mate.isFall()) continue;
    cutBy(mate);
  }

  const bool ballRecent = worldModel->getCurrentFrame().getBall()->isSeenInSeconds(
      kBallRecentSeconds);
  target.set(0, 0, 0);
  if (defenceByPosition || (worldModel->isOpponentHasBall() && ballRecent)) {
    defencePoint();
  } else {
    targetCell = vertexMean(cell, cellVertices);
    target = toField(targetCell);
    if (worldModel->isBallSeen() && worldModel->getBallDistance() > kBallFar) {
      target = worldModel->getBallPosition();
    }
  }
  applyLimits();
  // Without a recent ball stay put; deliberately after the limits.
  if (!ballRecent) target = worldModel->getMyPosition();

  clearLists();
  return target;
}

void Voronoi::collectTeammates() {
  const std::string ownId = Utility::intToString(worldModel->getMyNum());
  teammatesAhead = 0;
  for (const Player& mate : worldModel->getCurrentFrame().getSeenOurPlayers()) {
    if (mate.idRef() == ownId || mate.isFall()) continue;
    if (mate.getPosition().x() > myPosition.x()) ++teammatesAhead;
  }
}

void Voronoi::buildWindow() {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const Salt::Vector3f& me = myPosition;
  if (me.x() > ball.x() + kDefenceLead) {
    defenceByPosition = true;
    return;
  }
  defenceByPosition = false;

  const float low = me.y() < -kBandOuterY ? ::max(-kTouchLineY, me.y() + kBandNear)
                                          : ::max(-kTouchLineY, me.y() - kBandHalf);
  const float high = me.y() > kBandOuterY ? ::min(kTouchLineY, me.y() - kBandNear)
                                          : ::min(kTouchLineY, me.y() + kBandHalf);
  float first;
  float second;
  if (ball.x() < kDeepBallX && me.x() <= ball.x()) {
    first = ::max(-kGoalLineX, me.x() - kBehind);
    second = ::min(kGoalLineX, me.x() + kAhead);
  } else if (ball.x() < kDeepBallX) {
    first = ::min(kGoalLineX, me.x() + kShortAhead);
    second = ::max(-kGoalLineX, me.x() - kAhead);
  } else if (teammatesAhead <= kCrowdAhead) {
    first = ::max(-kGoalLineX, me.x() - kBehind);
    second = ::min(kGoalLineX, me.x() + kAhead);
  } else {
    first = ::max(-kGoalLineX, me.x() - kAhead);
    second = ::min(kGoalLineX, me.x() + kAhead);
  }

  const Salt::Vector3f firstLow = toCell(Salt::Vector3f(first, low, 0));
  const Salt::Vector3f firstHigh = toCell(Salt::Vector3f(first, high, 0));
  const Salt::Vector3f secondLow = toCell(Salt::Vector3f(second, low, 0));
  const Salt::Vector3f secondHigh = toCell(Salt::Vector3f(second, high, 0));
  windowSide.setEdge(firstLow, firstHigh);
  cell.push_back(windowSide);
  windowSide.setEdge(secondLow, secondHigh);
  cell.push_back(windowSide);
  windowSide.setEdge(firstLow, secondLow);
  cell.push_back(windowSide);
  windowSide.setEdge(firstHigh, secondHigh);
  cell.push_back(windowSide);
}

void Voronoi::cutBy(const Player& mate) {
  // The dividing line runs through the team-mate, perpendicular to the direction to it.
  matePosition = mate.getPosition();
  const float dx = matePosition.x() - myPosition.x();
  const float dy = matePosition.y() - myPosition.y();
  float s = dy == 0 ? static_cast<float>(dx / kFlatStepWide) : dx / dy;
  if (s == 0) s = kFlatStep;
  perpendicularStep = -1 / s;
  const float k = perpendicularStep;

  Salt::Vector3f ends[2] = {
      Salt::Vector3f(matePosition.x() + k * (kTouchLineY - matePosition.y()), kTouchLineY, 0),
      Salt::Vector3f(matePosition.x() + k * (-kTouchLineY - matePosition.y()), -kTouchLineY, 0)};
  for (Salt::Vector3f& end : ends) {
    if (end.x() > kGoalLineX) {
      end.setX(kGoalLineX);
      end.setY(matePosition.y() + (1 / k) * (end.x() - matePosition.x()));
    } else if (end.x() < -kGoalLineX) {
      end.setX(-kGoalLineX);
      end.setY(matePosition.y() + (1 / k) * (end.x() - matePosition.x()));
    }
  }
  dividingLine.setEdge(toCell(ends[0]), toCell(ends[1]));
  coefficients(dividingLine, lineSlope, lineIntercept);

  slopes.clear();
  intercepts.clear();
  for (const Edge& e : cell) {
    float m;
    float c;
    coefficients(e, m, c);
    slopes.push_back(m);
    intercepts.push_back(c);
  }

  findCrossings();
  if (crossings.size() != 2) return;
  const Salt::Vector3f p0 = crossings[0];
  const Salt::Vector3f p1 = crossings[1];

  // Split the border at p0: toward each segment's first end on side A, its second on side B.
  for (std::size_t j = 0; j < cell.size(); ++j) {
    if (!isOnLine(p0, j)) continue;
    pieceA.setEdge(p0, cell[j].pointA);
    sideA.push_back(pieceA);
    pieceB.setEdge(p0, cell[j].pointB);
    sideB.push_back(pieceB);
  }
  // p0 was found on one of these lines, so this only guards rounding we do not expect.
  if (sideA.empty() || sideB.empty()) {
    sideA.clear();
    sideB.clear();
    return;
  }
  walk(sideB, chainEndB, p0, p1);
  walk(sideA, chainEndA, p0, p1);

  myCellPosition = toCell(myPosition);
  agentBelowLine = !(myCellPosition.y() > lineSlope * myCellPosition.x() + lineIntercept);

  sideBMeanCell = vertexMean(sideB, sideBVertices);
  sideAMeanCell = vertexMean(sideA, sideAVertices);
  sideBMean = toField(sideBMeanCell);
  sideAMean = toField(sideAMeanCell);

  // Below the line keep the piece nearer the own goal, above it the farther one; B on a tie.
  const bool keepA = agentBelowLine ? sideBMean.x() > sideAMean.x()
                                    : sideAMean.x() > sideBMean.x();
  const std::vector<Edge>& kept = keepA ? sideA : sideB;
  cell.assign(kept.begin(), kept.end());
  sideA.clear();
  sideB.clear();
}

void Voronoi::findCrossings() {
  crossings.clear();
  const Salt::Vector3f& a = dividingLine.pointA;
  const Salt::Vector3f& b = dividingLine.pointB;
  for (std::size_t j = 0; j < cell.size(); ++j) {
    const Edge& seg = cell[j];
    if (isVertical(dividingLine)) {
      crossingX = a.x();
      crossingY = intercepts[j] + slopes[j] * crossingX;
    } else if (isVertical(seg)) {
      crossingX = seg.pointA.x();
      crossingY = lineSlope * crossingX + lineIntercept;
    } else if (slopes[j] != lineSlope) {
      crossingX = (lineIntercept - intercepts[j]) / (slopes[j] - lineSlope);
      crossingY = intercepts[j] + slopes[j] * crossingX;
    } else {
      continue;
    }
    if (within(crossingX, a.x(), b.x()) && within(crossingX, seg.pointA.x(), seg.pointB.x()) &&
        within(crossingY, a.y(), b.y()) && within(crossingY, seg.pointA.y(), seg.pointB.y())) {
      crossing.set(crossingX, crossingY, 0);
      crossings.push_back(crossing);
    }
  }
}

bool Voronoi::isOnLine(const Salt::Vector3f& p, std::size_t j) const {
  const Edge& seg = cell[j];
  if (isVertical(seg) && p.x() == seg.pointB.x()) return true;
  // The same expression the crossing was computed with, so the comparison can be exact.
  return p.y() == intercepts[j] + slopes[j] * p.x();
}

void Voronoi::walk(std::vector<Edge>& side, Edge& chainEnd, const Salt::Vector3f& p0,
                   const Salt::Vector3f& p1) {
  chainEnd = side.back();
  chainClosed = false;
  std::size_t j = 0;
  while (j < cell.size()) {
    coefficients(chainEnd, chainSlope, chainIntercept);
    const Edge& seg = cell[j];
    if (slopes[j] == chainSlope && intercepts[j] == chainIntercept) {
      ++j;
      continue;
    }
    Salt::Vector3f start;
    Salt::Vector3f other;
    if (seg.pointA == chainEnd.pointB) {
      start = seg.pointA;
      other = seg.pointB;
    } else if (seg.pointB == chainEnd.pointB) {
      start = seg.pointB;
      other = seg.pointA;
    } else {
      ++j;
      continue;
    }
    if (isOnLine(p1, j)) {
      chainEnd.setEdge(start, p1);
      chainClosed = true;
    } else {
      chainEnd.setEdge(start, other);
    }
    side.push_back(chainEnd);
    if (side.size() > kMaxPieces) return;
    if (chainClosed) {
      side.push_back(Edge(p0, p1));
      return;
    }
    j = 0;
  }
}

Salt::Vector3f Voronoi::vertexMean(const std::vector<Edge>& segments,
                                   std::vector<Salt::Vector3f>& vertices) {
  vertices.clear();
  for (const Edge& e : segments) {
    for (const Salt::Vector3f* p : {&e.pointA, &e.pointB}) {
      vertexListed = std::find(vertices.begin(), vertices.end(), *p) != vertices.end();
      if (!vertexListed) vertices.push_back(*p);
    }
  }
  // Only an empty cell has no vertices, and then the cell frame's agent is the honest answer.
  if (vertices.empty()) return toCell(myPosition);
  Salt::Vector3f sum(0, 0, 0);
  for (const Salt::Vector3f& v : vertices) sum += v;
  sum /= static_cast<float>(vertices.size());
  return sum;
}

void Voronoi::defencePoint() {
  const Salt::Vector3f ball = worldModel->getBallPosition();
  const int num = worldModel->getMyNum();
  DefencePost post = kDefaultPost;
  for (const DefencePost& p : kDefencePosts) {
    if (p.num == num) post = p;
  }
  const double ballX = ball.x();
  const double ballY = ball.y();
  const double myX = myPosition.x();
  const double x = ballX + post.share * (-static_cast<double>(kGoalLineX) - ballX);
  // Zero when ball and agent both stand on a goal line: then the post keeps to the middle.
  const double divisor = kFieldLength - std::fabs(ballX) - std::fabs(myX);
  const double y =
      divisor == 0 ? 0.0 : (kGoalLineX - std::fabs(myX)) * (ballY + post.offset) / divisor;
  target.set(static_cast<float>(x), static_cast<float>(y), 0);
}

void Voronoi::applyLimits() {
  if (target.x() > kMaxTargetX) {
    target.setX(kMaxTargetX);
  } else if (target.x() < kPenaltyLineX) {
    if (worldModel->getNumberOfOurPlayersInOurPenaltyArea() >= kCrowdedPenaltyArea) {
      target.setX(kPenaltyLineX);
    } else if (target.x() < kMinTargetX) {
      target.setX(kMinTargetX);
    }
  }
  if (target.y() > kMaxTargetY) {
    target.setY(kMaxTargetY);
  } else if (target.y() < -kMaxTargetY) {
    target.setY(-kMaxTargetY);
  }
}

void Voronoi::clearLists() {
  cell.clear();
  sideA.clear();
  sideB.clear();
  crossings.clear();
  slopes.clear();
  intercepts.clear();
  cellVertices.clear();
  sideAVertices.clear();
  sideBVertices.clear();
}

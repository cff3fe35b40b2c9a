// The supporter's raw walking target: its own position with no recent ball, a defence point
// between ball and own goal, the ball when it is far, or else the vertex mean of its cell (a
// window around it cut by a dividing line per standing team-mate in sight). Reads the world
// model only and writes nothing outside itself. Owned by the supporter planner, which calls
// CalculateVC once per planning step.
#pragma once

#include <vector>

#include "Edge.h"
#include "Player.h"
#include "Vector3f.h"

class WorldModel;
class AgentModel;

class Voronoi {
 public:
  Voronoi(WorldModel* worldModel, AgentModel* agentModel);
  virtual ~Voronoi();
  Voronoi(const Voronoi&) = delete;
  Voronoi& operator=(const Voronoi&) = delete;

  // Field frame, metres.
  Salt::Vector3f CalculateVC();

 private:
  // The cell geometry is worked a quarter turn from the field: field (x, y) is cell (7 - y,
  // x + 10.5), so the field spans 0..14 by 0..21 there.
  static Salt::Vector3f toCell(const Salt::Vector3f& field);
  static Salt::Vector3f toField(const Salt::Vector3f& cell);
  // Cell frame: both ends at the same x'.
  static bool isVertical(const Edge& e);
  // y' = m x' + c; a vertical segment gets m = -1000 and c = -1000 x' of its second end.
  static void coefficients(const Edge& e, float& m, float& c);

  void collectTeammates();
  void buildWindow();
  void cutBy(const Player& mate);
  void findCrossings();
  // Whether a cell-frame point lies on the line of cell segment j.
  bool isOnLine(const Salt::Vector3f& p, std::size_t j) const;
  // Follows the cell's border from the side's last piece toward p1, closing the side with
  // p0 -> p1 when it gets there.
  void walk(std::vector<Edge>& side, Edge& chainEnd, const Salt::Vector3f& p0,
            const Salt::Vector3f& p1);
  // Mean of the distinct end points of the segments, listed into vertices; cell frame.
  Salt::Vector3f vertexMean(const std::vector<Edge>& segments,
                            std::vector<Salt::Vector3f>& vertices);
  void defencePoint();
  void applyLimits();
  void clearLists();

  WorldModel* worldModel;
  [[maybe_unused]] AgentModel* agentModel;  // kept for the planner's symmetry; the computation does not read it

  bool chainClosed;
  bool vertexListed;
  bool agentBelowLine;
  bool defenceByPosition;  // more than 4 m ahead of the ball: no window
  int teammatesAhead;

  // Scratch segments, cell frame.
  Edge windowSide;
  Edge dividingLine;
  Edge pieceA;
  Edge pieceB;
  Edge chainEndA;
  Edge chainEndB;

  std::vector<float> slopes;      // of the cell's segments, index for index
  std::vector<float> intercepts;  // cell frame, metres

  float lineSlope;          // dividing line, cell frame
  float lineIntercept;      // metres, cell frame
  float chainSlope;         // chain end of a walk
  float chainIntercept;     // metres, cell frame
  float crossingX;          // candidate crossing, cell frame, metres
  float crossingY;
  float perpendicularStep;  // field dx per dy along the dividing line

  std::vector<Salt::Vector3f> cellVertices;
  std::vector<Salt::Vector3f> sideBVertices;
  std::vector<Salt::Vector3f> sideAVertices;
  std::vector<Edge> cell;  // cell frame, no particular winding
  std::vector<Edge> sideB;
  std::vector<Edge> sideA;
  std::vector<Salt::Vector3f> crossings;  // cell frame

  Salt::Vector3f crossing;      // cell frame
  Salt::Vector3f matePosition;  // field frame
  Salt::Vector3f myPosition;    // field frame
  Salt::Vector3f myCellPosition;
  Salt::Vector3f sideBMean;  // field frame
  Salt::Vector3f sideAMean;  // field frame
  Salt::Vector3f sideBMeanCell;
  Salt::Vector3f sideAMeanCell;
  Salt::Vector3f target;  // field frame, metres
  Salt::Vector3f targetCell;
};

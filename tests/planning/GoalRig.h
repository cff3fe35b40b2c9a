// Test rig for the goalie and defender planners: the real world model, self model, parser, motion
// dispatcher and behaviour runner, fed one literal server message per cycle(). The scene is set
// in field terms (own pose, ball, players, posts); the rig writes the seen polars into the
// message and then, as the sensing step would, the own pose, the ball's field position and
// velocity and the players' positions into the world model, and runs the fall check.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "Player.h"
#include "Utility.h"
#include "WorldModel.h"

namespace goaltest {

constexpr double kDegPerRad = 57.29577951308232;

class GoalRig {
 public:
  static constexpr double kCycle = 0.02;  // seconds
  static constexpr const char* kUpright = "(ACC (n torso) (a 0.00 0.00 9.81))";
  static constexpr const char* kLyingOnSide = "(ACC (n torso) (a -9.80 0.00 0.00))";

  explicit GoalRig(int unum = 1, std::string side = "left") : unum(unum), side(std::move(side)) {
    world.setOurTeamName("Home");
    agent.setMyDirection(0.0f);
  }

  // Own pose: field metres, heading in degrees.
  void pose(float px, float py, float heading = 0.0f) {
    x = px;
    y = py;
    dir = heading;
    agent.setMyDirection(heading);
  }
  // The ball at a field point; seen in the next message unless `seen` is false (then it keeps
  // its last polar and last-seen time). vx: x velocity as the prediction estimates it, m/s.
  void ball(float bx, float by, bool seen = true, float vx = 0.0f) {
    ballX = bx;
    ballY = by;
    ballSeen = seen;
    ballVx = vx;
  }
  // A seen player at a field point, ours or theirs.
  void player(bool ours, const std::string& id, float px, float py) {
    players.push_back({ours, id, px, py});
  }
  void clearPlayers() { players.clear(); }
  // A goal post or corner flag seen from the pose at its fixed position.
  void flag(const std::string& name) { flags.push_back(name); }

  // Bearing (degrees, body-relative) and planar distance (metres) of a field point from the pose.
  double bearingTo(float px, float py) const {
    double b = std::atan2(py - y, px - x) * kDegPerRad - dir;
    while (b > 180.0) b -= 360.0;
    while (b <= -180.0) b += 360.0;
    return b;
  }
  double distanceTo(float px, float py) const { return std::hypot(px - x, py - y); }

  // One message dt seconds after the last, then the sensing step's share.
  void cycle(double dt = kCycle) {
    simTime += dt;
    gameTime += dt;
    char buf[200];
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(GS (unum %d) (team %s) (t %.4f) (pm %s))",
                  simTime, unum, side.c_str(), gameTime, playMode.c_str());
    std::string message = buf;
    message += "(HJ (n hj1) (ax 0))(HJ (n hj2) (ax 0))";
    message += lying ? kLyingOnSide : kUpright;
    std::string see;
    for (const std::string& name : flags) {
      float fx = 0.0f, fy = 0.0f;
      flagPosition(name, fx, fy);
      std::snprintf(buf, sizeof(buf), "(%s (pol %.4f %.4f 0))", name.c_str(), distanceTo(fx, fy),
                    bearingTo(fx, fy));
      see += buf;
    }
    if (ballSeen) {
      std::snprintf(buf, sizeof(buf), "(B (pol %.4f %.4f 0))", distanceTo(ballX, ballY),
                    bearingTo(ballX, ballY));
      see += buf;
    }
    for (const Seen& p : players) {
      std::snprintf(buf, sizeof(buf), "(P (team %s) (id %s) (head (pol %.4f %.4f 0)))",
                    p.ours ? "Home" : "Away", p.id.c_str(), distanceTo(p.x, p.y),
                    bearingTo(p.x, p.y));
      see += buf;
    }
    message += "(See " + see + ")";
    parser.parse(message);

    world.setMyPosition(Salt::Vector3f(x, y, 0.0f));
    // An unseen ball keeps the field position and velocity of its last sighting.
    world.setBallPosition(Salt::Vector3f(ballX, ballY, 0.0f));
    world.setBallVelocity(Salt::Vector3f(ballVx, 0.0f, 0.0f));
    Frame& frame = world.getCurrentFrame();
    for (std::vector<Player>* list : {&frame.getSeenOurPlayers(), &frame.getSeenOppPlayers()}) {
      for (Player& p : *list) {
        for (const Seen& s : players) {
          if (s.id != p.getId()) continue;
          p.setPosition(Salt::Vector3f(s.x, s.y, 0.0f));
          p.setPolar(Polar(static_cast<float>(distanceTo(s.x, s.y)),
                           static_cast<float>(bearingTo(s.x, s.y)), 0.0f));
        }
      }
    }
    agent.checkIfFall();
  }

  // The runner's and the dispatcher's share of the cycle.
  void run() {
    runner.doBehaviour();
    motion.doAction();
  }

  // Lying on the side for enough cycles that the fall check counts a fall.
  void fallDown() {
    lying = true;
    for (int i = 0; i < 12; ++i) cycle();
  }

  int unum;
  std::string side;
  std::string playMode = "PlayOn";
  bool lying = false;
  double simTime = 0.0;   // seconds
  double gameTime = 0.0;  // seconds
  std::vector<std::string> flags;

  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 1};
  MotionInterface motion{&world, &agent};
  BehaviourInterface runner{&motion};

 private:
  struct Seen {
    bool ours;
    std::string id;
    float x, y;  // field metres
  };
  static void flagPosition(const std::string& name, float& fx, float& fy) {
    fx = name[2] == 'L' ? -10.5f : 10.5f;
    if (name[0] == 'G') {
      fy = name[1] == '1' ? 1.0f : -1.0f;
    } else {
      fy = name[1] == '1' ? 7.0f : -7.0f;
    }
  }

  float x = -10.0f, y = 0.0f, dir = 0.0f;  // metres, degrees
  float ballX = -5.0f, ballY = 0.0f, ballVx = 0.0f;
  bool ballSeen = true;
  std::vector<Seen> players;
};

}  // namespace goaltest

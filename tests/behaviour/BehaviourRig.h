// Test rig for the behaviour tests: a real world model and self model fed by the real parser
// from literal server text, the real motion dispatcher and the behaviour runner. Each cycle()
// sends one message: clock, game state, head joints (degrees, as the server sends them), the
// other joints at 0 and the vision queued with see()/seeBall(). The own pose is set directly, as
// the localisation would.
#pragma once

#include <cstdio>
#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "Common.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "Player.h"
#include "Utility.h"
#include "WorldModel.h"

namespace behaviourtest {

class BehaviourRig {
 public:
  static constexpr double kCycle = 0.02;  // seconds

  // The heading is shared by every self model: start each rig facing +x.
  explicit BehaviourRig(const std::string& side = "left") : side(side) { agent.setMyDirection(0.0f); }

  // Queues one landmark or the ball ("B") for the next message: metres, degrees, camera-relative.
  void see(const std::string& name, double distance, double theta, double phi = 0.0) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%s (pol %.4f %.4f %.4f))", name.c_str(), distance, theta, phi);
    vision += buf;
  }
  void seeBall(double distance, double theta, double phi = 0.0) { see("B", distance, theta, phi); }

  // One server message `dt` seconds (simulation and game time) after the last. With
  // withVision false the message has no See group, so the world model carries the last one on.
  void cycle(double dt = kCycle, bool withVision = true) {
    gameTime += dt;
    cycleAtGameTime(gameTime, dt, withVision);
  }

  // The same at game time `t` (seconds), the simulation clock `dt` further on.
  void cycleAtGameTime(double t, double dt = kCycle, bool withVision = true) {
    simTime += dt;
    gameTime = t;
    char buf[160];
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(GS (unum 2) (team %s) (t %.4f) (pm %s))",
                  simTime, side.c_str(), gameTime, playMode.c_str());
    std::string message = buf;
    for (int j = 0; j < kJointCount; ++j) {
      std::string name = Utility::jointName(j);
      name[name.size() - 2] = 'j';
      const double degrees = j == HE1 ? headYaw : (j == HE2 ? headPitch : 0.0);
      std::snprintf(buf, sizeof(buf), "(HJ (n %s) (ax %.4f))", name.c_str(), degrees);
      message += buf;
    }
    message += extra;
    if (withVision) message += "(See " + vision + ")";
    vision.clear();
    parser.parse(message);
  }

  // A player the sensing step's prediction has placed in the current frame: seen at a camera
  // polar (metres, degrees), at a field position (metres).
  void addSeenPlayer(const std::string& team, const std::string& id, float distance, float theta,
                     const Salt::Vector3f& position) {
    Player p;
    p.setTeamName(team);
    p.setId(id);
    p.setPolar(Polar(distance, theta, 0.0f));
    p.setPosition(position);
    p.setSeen(true);
    world.getCurrentFrame().addSeenPlayer(p);
  }

  // Field metres and heading in degrees (counter-clockwise from +x).
  void setPose(float x, float y, float heading) {
    world.setMyPosition(Salt::Vector3f(x, y, 0.0f));
    agent.setMyDirection(heading);
  }

  // The runner's cycle followed by the dispatcher's; returns the effector line.
  std::string run() {
    runner.doBehaviour();
    motion.doAction();
    return motion.getActionString();
  }

  std::string side;
  std::string playMode = "PlayOn";
  double headYaw = 0.0;    // degrees
  double headPitch = 0.0;  // degrees
  double simTime = 0.0;    // seconds
  double gameTime = 0.0;   // seconds
  std::string extra;       // sent in every message, e.g. an "ACC" group

  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  AgentModel agent{&world, 2};
  MotionInterface motion{&world, &agent};
  BehaviourInterface runner{&motion};

 private:
  std::string vision;
};

}  // namespace behaviourtest

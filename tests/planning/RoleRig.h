// Test rig of the role assigner: one player's full decision stack on real models fed server
// text. Each step() sends one server message (clock, game state, joints, vision, heard say), sets
// what the sensing step would and runs plan().
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "Common.h"
#include "CostCalculator.h"
#include "Message.h"
#include "MotionInterface.h"
#include "Parser.h"
#include "RoleAssigner.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "WorldModel.h"

namespace roletest {

const char* const kTeam = "Probe";
const char* const kLying = "(ACC (n torso) (a 0.00 9.80 0.00))";
const char* const kUpright = "(ACC (n torso) (a 0.00 0.00 9.81))";

// One player's full decision stack. Each step() sends one server message (clock, game state,
// joints, vision), then sets what the sensing step would (pose, ball field position, play
// state, cycle count, confidence) and runs plan().
class RoleRig {
 public:
  explicit RoleRig(int num, const std::string& side = "left") : num(num), side(side) {
    world.setMyNum(num);
    world.setOurTeamName(kTeam);
    agent = std::make_unique<AgentModel>(&world, num);
    agent->setMyDirection(0.0f);
    motion = std::make_unique<MotionInterface>(&world, agent.get());
    runner = std::make_unique<BehaviourInterface>(motion.get());
    formation = std::make_unique<TeamStrategy>(&world, agent.get());
    roles = std::make_unique<RoleAssigner>(&world, runner.get(), agent.get(), formation.get(), &messenger);
  }

  // Ball seen this cycle at (distance m, bearing deg); its field position is set separately.
  void seeBall(double distance, double theta) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(B (pol %.4f %.4f 0))", distance, theta);
    vision += buf;
  }
  // A team-mate seen at a bearing; placed on the field at (x, y) after parsing.
  void seeMate(int id, double theta, float x, float y) {
    char buf[128];
    std::snprintf(buf, sizeof(buf), "(P (team %s) (id %d) (head (pol 3 %.1f 0)))", kTeam, id, theta);
    vision += buf;
    mates.push_back({id, Salt::Vector3f(x, y, 0.0f)});
  }

  // Parses one message at game time `t` (seconds) and applies the sensing step's results.
  void sense(double t) {
    gameTime = t;
    simTime += 0.02;
    char buf[200];
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(GS (unum %d) (team %s) (t %.4f) (pm %s))",
                  simTime, num, side.c_str(), gameTime, playMode.c_str());
    std::string message = buf;
    for (int j = 0; j < kJointCount; ++j) {
      std::string name = Utility::jointName(j);
      name[name.size() - 2] = 'j';
      std::snprintf(buf, sizeof(buf), "(HJ (n %s) (ax 0))", name.c_str());
      message += buf;
    }
    message += acc + hear;
    // Always a See group: without one the world model carries the last vision on.
    message += "(See " + vision + ")";
    vision.clear();
    hear.clear();
    messenger.setHeard(false);
    parser.parse(message);
    world.setStarted(started);
    world.setPlayable(playable);
    world.setCycleCount(cycleCount);
    world.setConfidence(confidence);
    world.setMyPosition(me);
    agent->setMyDirection(heading);
    world.setBallPosition(ball);
    for (Player& p : world.getCurrentFrame().getSeenOurPlayers()) {
      for (const auto& m : mates) {
        if (p.getId() == std::to_string(m.id)) p.setPosition(m.position);
      }
    }
    mates.clear();
    if (checkFalls) agent->checkIfFall();
  }

  void step(double t) {
    sense(t);
    roles->plan();
  }
  // The behaviour runner and the dispatcher after plan(), as the entry runs them.
  void act() {
    runner->doBehaviour();
    motion->doAction();
  }

  // A message heard from team-mate `robot`, as the decoder leaves it.
  void hearBid(int robot, int id, float cost, float time, Salt::Vector3f ballSeen = {87, 87, 87}) {
    Message m;
    m.setPrefix(std::string(1, MESSAGE_CYRPT));
    m.setId(id);
    m.setRobotID(robot);
    m.setCost(cost);
    m.setBallPosition(ballSeen);
    m.setTime(time);
    messenger.setHeardMessage(m);
  }

  float ownBid() const {
    return CostCalculator::calculateWalkForwardCost(me, ball, heading);
  }

  int num;
  std::string side;
  std::string playMode = "PlayOn";
  bool started = true;
  bool playable = true;
  double cycleCount = 1.0;  // odd: no exchange unless a test asks for one
  int confidence = 100;
  Salt::Vector3f me{-3.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  Salt::Vector3f ball{-1.0f, 0.0f, 0.0f};
  std::string acc = kUpright;
  std::string hear;
  bool checkFalls = false;
  double simTime = 0.0;
  double gameTime = 0.0;

  // The game clock is global: a new world model stamps its start-up ball with it.
  struct ClockReset {
    ClockReset() { Utility::serverTime = 0.0f; }
  } clockReset;
  WorldModel world;
  AgentCommunication messenger;
  Parser parser{&world, &messenger};
  std::unique_ptr<AgentModel> agent;
  std::unique_ptr<MotionInterface> motion;
  std::unique_ptr<BehaviourInterface> runner;
  std::unique_ptr<TeamStrategy> formation;
  std::unique_ptr<RoleAssigner> roles;

 private:
  struct Mate {
    int id;
    Salt::Vector3f position;
  };
  std::vector<Mate> mates;
  std::string vision;
};

}  // namespace roletest

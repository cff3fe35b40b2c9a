// Formation and role assigner at start-up: the kick-off beam poses by the command-line and the
// server's uniform numbers, and the roles both constructors set from the world model's number.
#include <gtest/gtest.h>

#include <string>

#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "MotionInterface.h"
#include "RoleAssigner.h"
#include "TeamStrategy.h"
#include "WorldModel.h"

namespace {

constexpr float kTol = 1e-4f;
// Rotations of numbers 6 and 9 towards the field centre, degrees.
constexpr float kRotation6 = 36.1267f;
constexpr float kRotation9 = -60.2551f;

struct Pose {
  float x;
  float y;
  float rotation;
};

// The kick-off pose table: number 0 and 10 stand for "any other number".
struct TableEntry {
  int num;
  Pose pose;
};
const TableEntry kTable[] = {
    {-1, {0.0f, 0.0f, 0.0f}},         {0, {0.0f, 0.0f, 0.0f}},
    {1, {-10.0f, 0.0f, 0.0f}},        {2, {-8.5f, -0.65f, 0.0f}},
    {3, {-8.5f, 0.65f, 0.0f}},        {4, {-4.5f, -0.5f, 0.0f}},
    {5, {-3.5f, 0.5f, 0.0f}},         {6, {-1.37f, -1.0f, kRotation6}},
    {7, {-6.9f, 0.0f, 0.0f}},         {8, {-2.5f, -3.0f, 0.0f}},
    {9, {-2.0f, 3.5f, kRotation9}},   {10, {0.0f, 0.0f, 0.0f}},
};

void expectPose(const Salt::Vector3f& p, const Pose& e, const std::string& what) {
  EXPECT_NEAR(p.x(), e.x, kTol) << what;
  EXPECT_NEAR(p.y(), e.y, kTol) << what;
  EXPECT_NEAR(p.z(), e.rotation, kTol) << what;
}

// World model numbered by the server (or the command line at start-up), self model by the
// command line.
struct Models {
  WorldModel world;
  AgentModel agent;
  // The role assigner's planners hand behaviours to the runner as they are built.
  MotionInterface motion{&world, &agent};
  BehaviourInterface runner{&motion};
  AgentCommunication messenger;
  Models(int commandLineNum, int worldNum) : agent(&world, commandLineNum) {
    world.setMyNum(worldNum);
  }
};

}  // namespace

TEST(TeamStrategy, InPoseFollowsTheCommandLineNumberOnly) {
  for (const TableEntry& e : kTable) {
    Models m(e.num, 4);  // the server's number must not matter
    TeamStrategy formation(&m.world, &m.agent);
    expectPose(formation.getBeamPositionIN(), e.pose, "number " + std::to_string(e.num));
  }
}

TEST(TeamStrategy, OutPoseTakesTheServersSixAndNine) {
  const Pose pose6 = {-1.37f, -1.0f, kRotation6};
  const Pose pose9 = {-2.0f, 3.5f, kRotation9};
  const Pose zero = {0.0f, 0.0f, 0.0f};
  struct Case {
    int commandLineNum;
    int serverNum;
    Pose expected;
  };
  const Case cases[] = {
      {2, 2, {-8.5f, -0.65f, 0.0f}},
      {2, 5, {-8.5f, -0.65f, 0.0f}},  // other server numbers leave the table entry
      {8, 1, {-2.5f, -3.0f, 0.0f}},
      {2, 6, pose6},
      {1, 9, pose9},
      {6, 6, pose6},
      {9, 9, pose9},
      {6, 3, zero},  // 6 and 9 from the command line alone give nothing
      {9, 7, zero},
      {11, 11, zero},
      {11, 9, pose9},
  };
  for (const Case& c : cases) {
    Models m(c.commandLineNum, c.serverNum);
    TeamStrategy formation(&m.world, &m.agent);
    expectPose(formation.getBeamPositionOUT(), c.expected,
               std::to_string(c.commandLineNum) + "/" + std::to_string(c.serverNum));
  }

  // Equal numbers in both models: OUT is IN.
  for (const TableEntry& e : kTable) {
    Models m(e.num, e.num);
    TeamStrategy formation(&m.world, &m.agent);
    EXPECT_EQ(formation.getBeamPositionOUT(), formation.getBeamPositionIN()) << e.num;
  }
}

TEST(TeamStrategy, StartUpRolesOfTheFormationAndTheRoleAssigner) {
  struct Case {
    int num;
    Role formation;     // after TeamStrategy's constructor
    Role roleAssigner;  // after RoleAssigner's constructor
  };
  // DEFENDER is set beforehand: numbers outside 1 to 9 must leave it.
  const Case cases[] = {
      {1, GOALIE, GOALIE},       {2, SUPPORTER, ATTACKER}, {5, SUPPORTER, ATTACKER},
      {9, SUPPORTER, ATTACKER},  {0, DEFENDER, DEFENDER},  {10, DEFENDER, DEFENDER},
      {-3, DEFENDER, DEFENDER},
  };
  for (const Case& c : cases) {
    Models m(c.num, c.num);
    m.agent.setRole(DEFENDER);
    TeamStrategy formation(&m.world, &m.agent);
    EXPECT_EQ(m.agent.getRole(), c.formation) << c.num;
    m.agent.setRole(DEFENDER);
    RoleAssigner assigner(&m.world, &m.runner, &m.agent, &formation, &m.messenger);
    EXPECT_EQ(m.agent.getRole(), c.roleAssigner) << c.num;
  }
}

TEST(TeamStrategy, RolesFollowTheWorldModelsNumber) {
  Models m(5, 1);  // command line 5, world model 1
  TeamStrategy formation(&m.world, &m.agent);
  EXPECT_EQ(m.agent.getRole(), GOALIE);
  Models other(1, 7);
  RoleAssigner assigner(&other.world, &other.runner, &other.agent, nullptr, &other.messenger);
  EXPECT_EQ(other.agent.getRole(), ATTACKER);
}

TEST(TeamStrategy, NumberWithoutAnEntryKeepsTheSelfModelsSupporterRole) {
  for (int num : {0, 10, 11}) {
    Models m(num, num);
    TeamStrategy formation(&m.world, &m.agent);
    RoleAssigner assigner(&m.world, &m.runner, &m.agent, &formation, &m.messenger);
    EXPECT_EQ(m.agent.getRole(), SUPPORTER) << num;
    EXPECT_EQ(formation.getBeamPositionIN(), Salt::Vector3f(0, 0, 0)) << num;
    EXPECT_EQ(formation.getBeamPositionOUT(), Salt::Vector3f(0, 0, 0)) << num;
  }
}

// Ball and player prediction: placing seen objects, the sampled velocity estimates, the
// possession guess and the players' mean polar and fall flag.
#include <gtest/gtest.h>

#include <cmath>

#include "Ball.h"
#include "SensingScene.h"
#include "VisionInterfaces.h"

using sensingtest::Scene;

namespace {

constexpr float kTol = 1e-4f;

// Zero elevation makes the given distance equal to the distance along the ground, so expected
// positions follow from the bearing alone.
Ball ballAt(float distance, float theta) {
  Ball b;
  b.setPolar(Polar(distance, theta, 0.0f));
  b.setSeen(true);
  return b;
}

// Angles are in degrees. The joint is marked seen like a body part reported by vision.
Joint part(const char* name, float distance, float theta, float phi) {
  Joint j;
  j.setName(name);
  j.setPolar(Polar(distance, theta, phi));
  j.setSeen(true);
  return j;
}

}  // namespace

TEST(VisionInterfaces, PlacesTheBallFromTheAgentsPose) {
  struct Case {
    Salt::Vector3f me;
    float heading;
    float headYaw;  // rad
    float distance;
    float theta;
    Salt::Vector3f expected;
  };
  // The bearing on the field is own heading plus head yaw plus theta. In the second case, 2 m at
  // 90 degrees from (1, 1) gives (1, 3). In the third, the head yaw of a quarter turn points the
  // camera along +y, so 1 m from (-2, 0.5) gives (-2, 1.5).
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 2.0f, 0.0f, {2.0f, 0.0f, 0.0f}},
      {{1.0f, 1.0f, 0.0f}, 90.0f, 0.0f, 2.0f, 0.0f, {1.0f, 3.0f, 0.0f}},
      {{-2.0f, 0.5f, 0.0f}, 0.0f, static_cast<float>(sensingtest::kPi / 2), 1.0f, 0.0f,
       {-2.0f, 1.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    Scene scene("left", c.headYaw);
    // Position and heading must be in place before predict(), which places the ball relative to
    // them.
    scene.world.setMyPosition(c.me);
    scene.agent.setMyDirection(c.heading);
    scene.world.getCurrentFrame().setBall(ballAt(c.distance, c.theta));
    VisionInterfaces vision(&scene.world, &scene.agent);
    vision.predict();
    const Salt::Vector3f p = scene.world.getBallPosition();
    EXPECT_NEAR(p.x(), c.expected.x(), kTol);
    EXPECT_NEAR(p.y(), c.expected.y(), kTol);
    EXPECT_EQ(p.z(), 0.0f);
    EXPECT_TRUE(scene.world.isBallSeen()) << "the stored ball is the frame's ball, updated";
  }
}

TEST(VisionInterfaces, VelocityComesFromSamplesAtLeastATenthOfASecondApart) {
  Scene scene("left");
  // Scene and vision live through all steps, because each estimate builds on samples from the
  // earlier ones.
  VisionInterfaces vision(&scene.world, &scene.agent);
  struct Step {
    float time;  // simulation time, s
    float x;     // own position, m
    float vx;    // expected own velocity, m/s
  };
  // Each position difference is divided by 0.1 s, although the samples lie 0.12 s apart. At 0.24 s
  // that is 0.1 / 0.1 = 1 m/s, times 0.4 gives 0.4. At 0.72 s the differences still held are 2, 3,
  // 4 and 5 m/s, with mean 3.5, which gives 1.4; with the first position kept it would be 1.2.
  const Step steps[] = {
      {0.12f, 0.0f, 0.0f},  // one sample: no velocity yet
      {0.24f, 0.1f, 0.4f},
      {0.36f, 0.3f, 0.6f},  // mean of 1 and 2 m/s, times the friction 0.4
      {0.42f, 5.0f, 0.6f},  // 0.06 s later: no sample, the estimate stays
      {0.48f, 0.6f, 0.8f},
      {0.60f, 1.0f, 1.0f},
      {0.72f, 1.5f, 1.4f},  // sixth sample: the first position is dropped
  };
  for (const Step& s : steps) {
    scene.world.setOverallTime(s.time);
    scene.world.setMyPosition(Salt::Vector3f(s.x, 0.0f, 0.0f));
    vision.predictMyVelocity();
    EXPECT_NEAR(scene.world.getMyVelocity().x(), s.vx, kTol) << "t = " << s.time;
    EXPECT_NEAR(scene.world.getMyVelocity().y(), 0.0f, kTol);
  }
}

TEST(VisionInterfaces, PossessionFollowsTheBallsVelocity) {
  struct Case {
    float speed;  // m/s along x; the estimate settles at 0.48 of it (0.12 s samples over 0.1 s)
    bool weHaveBall;
    bool opponentHasBall;
  };
  // The settled estimates are -0.72, 2.4 and 0.96 m/s. The first gives the ball to the opponent,
  // the second to us, and the third lies between the limits and changes neither flag.
  const Case cases[] = {{-1.5f, false, true}, {5.0f, true, false}, {2.0f, true, true}};
  for (const Case& c : cases) {
    Scene scene("left");
    scene.world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
    scene.agent.setMyDirection(0.0f);
    // Both set beforehand: a middling velocity must leave them as they are.
    scene.world.setWeHaveBall(true);
    scene.world.setOpponentHasBall(true);
    VisionInterfaces vision(&scene.world, &scene.agent);
    // 40 steps of 0.12 s let the sample window fill and slide, so only the constant speed is left
    // in the estimate.
    for (int i = 1; i <= 40; ++i) {
      const float t = 0.12f * static_cast<float>(i);
      scene.world.setOverallTime(t);
      Ball b = ballAt(6.0f + c.speed * t, 0.0f);
      vision.predictBall(b);
    }
    // b was a local copy, so finding the velocity here shows that predictBall stored its result in
    // the current frame.
    EXPECT_NEAR(scene.world.getCurrentFrame().getBall()->getVelocity().x(), 0.48f * c.speed, 0.02f);
    EXPECT_EQ(scene.world.isWeHaveBall(), c.weHaveBall) << c.speed;
    EXPECT_EQ(scene.world.isOpponentHasBall(), c.opponentHasBall) << c.speed;
  }
}

TEST(VisionInterfaces, PlayersTakeTheMeanOfTheirPartsAndAFallFlag) {
  Scene scene("left");
  scene.world.setOurTeamName("Us");
  Frame& frame = scene.world.getCurrentFrame();
  // The frame needs the team name too: its players are later found in separate lists for our side
  // and the opponents.
  frame.setOurTeamName("Us");

  Player standing;
  standing.setTeamName("Them");
  // The two parts average to distance (3.0 + 3.2) / 2 = 3.1, theta (10 + 12) / 2 = 11 and phi (-5
  // - 15) / 2 = -10.
  standing.getJoints().push_back(part("head", 3.0f, 10.0f, -5.0f));
  standing.getJoints().push_back(part("rfoot", 3.2f, 12.0f, -15.0f));
  frame.addSeenPlayer(standing);

  Player lying;  // head seen far below the horizon
  lying.setTeamName("Us");
  // At 2 m and -30 degrees the head is 2 * sin(30) = 1 m below the camera.
  lying.getJoints().push_back(part("head", 2.0f, 0.0f, -30.0f));
  frame.addSeenPlayer(lying);

  // Without joints there is nothing to average, so the polar set here must survive: 4 m at 90
  // degrees lands at (0, 4).
  Player noParts;
  noParts.setTeamName("Them");
  noParts.setPolar(Polar(4.0f, 90.0f, 0.0f));
  frame.addSeenPlayer(noParts);

  VisionInterfaces vision(&scene.world, &scene.agent);
  scene.world.setMyPosition(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  scene.agent.setMyDirection(0.0f);
  vision.predict();

  const Player& them = frame.getSeenOppPlayers()[0];
  EXPECT_NEAR(them.getPolar().getDistance(), 3.1f, kTol);
  EXPECT_NEAR(them.getPolar().getTheta(), 11.0f, kTol);
  EXPECT_NEAR(them.getPolar().getPhi(), -10.0f, kTol);
  EXPECT_FALSE(them.isFall());
  const double rad = 11.0 * sensingtest::kPi / 180.0;
  // The mean distance is used as it is: the elevation of -10 degrees does not shorten 3.1 m before
  // it is projected on x and y.
  EXPECT_NEAR(them.getPosition().x(), 3.1 * std::cos(rad), kTol);
  EXPECT_NEAR(them.getPosition().y(), 3.1 * std::sin(rad), kTol);

  EXPECT_TRUE(frame.getSeenOurPlayers()[0].isFall());

  const Player& kept = frame.getSeenOppPlayers()[1];
  EXPECT_NEAR(kept.getPolar().getDistance(), 4.0f, kTol);
  EXPECT_NEAR(kept.getPosition().x(), 0.0f, kTol);
  EXPECT_NEAR(kept.getPosition().y(), 4.0f, kTol);
}

// The bodies on their own: speed and angle, the speed range, overlaps, the eraser's
// reach in each size and the launch off it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/blot.h"
#include "game/bonus.h"
#include "game/eraser.h"
#include "game/small_blot.h"

namespace {

// A square body of that size at the origin.
template <class T>
void Square(T& body, int size) {
  body.Resize({size, size});
}

// `count` sizes of eraser, 40 pixels wide and `height` high, each ten pixels wider
// than the last, with a rest frame and one lost-life frame.
std::vector<EraserLook> EraserLooks(int count, int height) {
  std::vector<EraserLook> looks;
  for (int size = 0; size < count; ++size) looks.push_back({{{40 + 10 * size, height}, {40 + 10 * size, height}}});
  return looks;
}

TEST(FieldObjects, SpeedAndAngleGiveTheVelocity) {
  const struct {
    double speed, angle, vx, vy;
  } cases[] = {{2, 45, std::sqrt(2.0), -std::sqrt(2.0)}, {1, 90, 0, -1}, {1, -90, 0, 1}, {0.5, 0, 0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    SmallBlot smallBlot;
    smallBlot.SetSpeedAngle(c.speed, c.angle);
    EXPECT_NEAR(smallBlot.vx, c.vx, 1e-9);
    EXPECT_NEAR(smallBlot.vy, c.vy, 1e-9);
    EXPECT_EQ(smallBlot.speed, c.speed);
    EXPECT_EQ(smallBlot.angle, c.angle);
  }
}

TEST(FieldObjects, ClampSpeedKeepsTheDirectionAndTheBounds) {
  const struct {
    double vx, vy, expectVx, expectVy;
  } cases[] = {
      {0, 0, 0, 0},          // at rest stays at rest
      {0.05, 0, 0.1, 0},     // too slow
      {0, -3, 0, -1},        // too fast
      {0.1, 0, 0.1, 0},      // exactly the minimum
      {0.6, 0.8, 0.6, 0.8},  // exactly the maximum
  };
  for (const auto& c : cases) {
    SmallBlot smallBlot;
    smallBlot.params.minspeed = 0.1;
    smallBlot.params.maxspeed = 1;
    smallBlot.SetVelocity(c.vx, c.vy);
    smallBlot.ClampSpeed();
    EXPECT_NEAR(smallBlot.vx, c.expectVx, 1e-12) << c.vx << "," << c.vy;
    EXPECT_NEAR(smallBlot.vy, c.expectVy, 1e-12) << c.vx << "," << c.vy;
  }
}

TEST(FieldObjects, AMovingEyedBlotHasNoColour) {
  EXPECT_EQ(MovingEyedBlot().colour, NoColour);
  EXPECT_EQ(SmallBlot().colour, White);
}

TEST(FieldObjects, OverlapNeedsMoreThanTouching) {
  SmallBlot a, b;
  Square(a, 10);  // centre (5, 5), radius 5
  Square(b, 20);  // centre (x + 10, 5), radius 10
  b.y = -5;
  b.x = 10;  // centres 15 apart: touching
  EXPECT_FALSE(a.Overlaps(b));
  b.x = 9.99;
  EXPECT_TRUE(a.Overlaps(b));
}

TEST(FieldObjects, EraserTouchesWithTheWidthOfItsCurrentSize) {
  const std::vector<EraserLook> looks = EraserLooks(5, 40);
  Eraser eraser(looks);
  eraser.Resize({80, 40});  // its bounds over all sizes
  eraser.SetSize(2);        // 60 wide
  EXPECT_EQ(eraser.FrameWidth(), 60);
  SmallBlot smallBlot;
  Square(smallBlot, 10);
  smallBlot.x = 60, smallBlot.y = 25;  // centres (30, 30) and (65, 30): 35 = 30 + 5
  EXPECT_TRUE(eraser.Touches(smallBlot));
  EXPECT_TRUE(eraser.TouchesFree(smallBlot));
  smallBlot.attachedTo = &eraser;
  EXPECT_FALSE(eraser.TouchesFree(smallBlot));
  smallBlot.x = 60.01;
  EXPECT_FALSE(eraser.Touches(smallBlot));
}

TEST(FieldObjects, TheLostLifeFramesLastAFrameDelayEachAndTheLastEndsTheEraser) {
  const std::vector<EraserLook> looks = {{{{60, 20}, {60, 20}, {60, 20}, {60, 20}}}};
  Eraser eraser(looks);
  EXPECT_FALSE(eraser.Crumble(1000)) << "at rest nothing counts";
  eraser.StartCrumbling();
  EXPECT_EQ(eraser.Frame(), 1);
  EXPECT_FALSE(eraser.Crumble(Eraser::FrameDelay - 1));
  EXPECT_FALSE(eraser.Crumble(1));
  EXPECT_EQ(eraser.Frame(), 2);
  EXPECT_FALSE(eraser.Crumble(Eraser::FrameDelay));
  EXPECT_EQ(eraser.Frame(), 3);
  EXPECT_TRUE(eraser.Crumble(Eraser::FrameDelay));
}

TEST(FieldObjects, LaunchLeavesAwayFromTheEraserCentreAtTheSavedSpeed) {
  const std::vector<EraserLook> looks = EraserLooks(3, 40);
  Eraser eraser(looks);
  eraser.SetSize(2);  // at rest 60 x 40: centre (30, 20)
  SmallBlot smallBlot;
  Square(smallBlot, 10);
  smallBlot.SetSpeedAngle(0.5, 0);
  smallBlot.SaveVelocity();
  smallBlot.SetVelocity(0, 0);
  smallBlot.x = 55, smallBlot.y = -25;  // centre (60, -20): 30 right and 40 up of the eraser's
  smallBlot.attachedTo = &eraser;
  smallBlot.Launch();
  EXPECT_NEAR(smallBlot.vx, 0.3, 1e-12);
  EXPECT_NEAR(smallBlot.vy, -0.4, 1e-12);

  // A foreign saved game can hold it centred on the eraser: there is no way away from
  // the centre then, so it leaves straight up.
  smallBlot.x = 25, smallBlot.y = 15;
  smallBlot.Launch();
  EXPECT_EQ(smallBlot.vx, 0);
  EXPECT_NEAR(smallBlot.vy, -0.5, 1e-12);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "game/ball.h"
#include "game/bullet.h"
#include "game/goody.h"
#include "game/hitter.h"

namespace {

// Pictures with `sequences` sequences of `frames` square frames of the given size;
// sequence s of size step `step` is wider by s * step.
void Fill(OClip& clip, int sequences, int frames, int size, int step = 0) {
  for (int s = 0; s < sequences; ++s) {
    OClip* sequence = clip.NewSequence();
    for (int f = 0; f < frames; ++f) {
      auto image = std::make_unique<OBitmap>();
      image->Allocate(size + s * step, size, 0x404040);
      sequence->AddFrame(std::move(image));
    }
  }
  clip.SetFrame(0, 0);
}

TEST(FieldObjects, SpeedAndAngleGiveTheVelocity) {
  const struct {
    double speed, angle, vx, vy;
  } cases[] = {{2, 45, std::sqrt(2.0), -std::sqrt(2.0)}, {1, 90, 0, -1}, {1, -90, 0, 1}, {0.5, 0, 0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    Bullet bullet;
    bullet.SetSpeedAngle(c.speed, c.angle);
    EXPECT_NEAR(bullet.vx, c.vx, 1e-9);
    EXPECT_NEAR(bullet.vy, c.vy, 1e-9);
    EXPECT_EQ(bullet.speed, c.speed);
    EXPECT_EQ(bullet.angle, c.angle);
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
    Bullet bullet;
    bullet.params.minspeed = 0.1;
    bullet.params.maxspeed = 1;
    bullet.SetVelocity(c.vx, c.vy);
    bullet.ClampSpeed();
    EXPECT_NEAR(bullet.vx, c.expectVx, 1e-12) << c.vx << "," << c.vy;
    EXPECT_NEAR(bullet.vy, c.expectVy, 1e-12) << c.vx << "," << c.vy;
  }
}

TEST(FieldObjects, ColoursOfTheMovers) {
  Bullet bullet;
  Fill(bullet, 9, 8, 12);
  bullet.SetColour(3);
  EXPECT_EQ(bullet.GetColour(), 3);
  EXPECT_EQ(bullet.frameIndex, 0);

  Hinder hinder;
  Fill(hinder, 1, 2, 30);
  EXPECT_EQ(hinder.GetColour(), NoColour);
}

TEST(FieldObjects, ChangeFramesShowTheNewColourWhenTheyEnd) {
  HinderBullet blot;
  Fill(blot, 9, 8, 24);
  blot.SetFrameDelay(50, -1);
  blot.SetColour(Colour4);
  EXPECT_EQ(blot.GetColour(), Colour4);  // at once, for the rules
  EXPECT_EQ(blot.sequenceIndex, White);
  EXPECT_EQ(blot.frameIndex, Ball::ChangeFrame);
  for (int tick = 0; tick < 3; ++tick) blot.Animate(50);
  EXPECT_EQ(blot.sequenceIndex, Colour4);
  EXPECT_EQ(blot.frameIndex, 0);
}

TEST(FieldObjects, RemovalFramesEndTheBlotsLife) {
  Ball blot;
  Fill(blot, 9, 8, 30);
  blot.SetFrame(0, Colour2);
  blot.SetFrameDelay(50, -1);
  blot.StartRemoval();
  blot.Animate(50);
  blot.Animate(50);
  EXPECT_EQ(blot.FrameId(), Colour2 * 1000 + Ball::LastChangeFrame);
  EXPECT_NE(blot.life, 0);
  blot.Animate(50);
  EXPECT_EQ(blot.life, 0);
}

TEST(FieldObjects, OverlapNeedsMoreThanTouching) {
  Bullet a, b;
  Fill(a, 1, 1, 10);  // centre (5, 5), radius 5
  Fill(b, 1, 1, 20);  // centre (x + 10, 5), radius 10
  b.y = -5;
  b.x = 10;  // centres 15 apart: touching
  EXPECT_FALSE(a.Overlaps(b));
  b.x = 9.99;
  EXPECT_TRUE(a.Overlaps(b));
}

TEST(FieldObjects, EraserTouchesWithTheWidthOfItsCurrentFrame) {
  BallHitter eraser;
  Fill(eraser, 5, 2, 40, 10);
  eraser.SetFrame(0, 2);  // 60 wide, while the clip's own width is 80
  Bullet bullet;
  Fill(bullet, 1, 1, 10);
  eraser.x = 0, eraser.y = 0;
  bullet.x = 60, bullet.y = 25;  // centres (30, 30) and (65, 30): 35 = 30 + 5
  EXPECT_TRUE(eraser.Touches(bullet));
  EXPECT_TRUE(eraser.TouchesFree(bullet));
  bullet.attachedTo = &eraser;
  EXPECT_FALSE(eraser.TouchesFree(bullet));
  bullet.x = 60.01;
  EXPECT_FALSE(eraser.Touches(bullet));

  const Hitter plain;
  EXPECT_FALSE(plain.Touches(bullet));
}

TEST(FieldObjects, LaunchLeavesAwayFromTheEraserCentreAtTheSavedSpeed) {
  BallHitter eraser;
  Fill(eraser, 3, 2, 40, 10);
  eraser.SetFrame(0, 2);  // rest image 60 x 40: centre (30, 20)
  Bullet bullet;
  Fill(bullet, 1, 1, 10);
  bullet.SetSpeedAngle(0.5, 0);
  bullet.SaveVelocity();
  bullet.SetVelocity(0, 0);
  bullet.x = 55, bullet.y = -25;  // centre (60, -20): 30 right and 40 up of the eraser's
  bullet.attachedTo = &eraser;
  bullet.Launch();
  EXPECT_NEAR(bullet.vx, 0.3, 1e-12);
  EXPECT_NEAR(bullet.vy, -0.4, 1e-12);

  // A foreign saved game can hold it centred on the eraser: there is no way away from
  // the centre then, so it leaves straight up.
  bullet.x = 25, bullet.y = 15;
  bullet.Launch();
  EXPECT_EQ(bullet.vx, 0);
  EXPECT_NEAR(bullet.vy, -0.5, 1e-12);
}

TEST(FieldObjects, BonusKindIsItsSequence) {
  Goody goody;
  Fill(goody, GoodyTypeCount, 1, 20);
  goody.SetFrame(0, static_cast<int>(GoodyType::zerrox4));
  EXPECT_EQ(goody.Type(), GoodyType::zerrox4);
  EXPECT_EQ(GoodyKeys[static_cast<int>(GoodyType::zerrox4)], "zerrox4");
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "game/blot.h"
#include "game/bonus.h"
#include "game/eraser.h"
#include "game/small_blot.h"

namespace {

// Pictures with `sequences` sequences of `frames` square frames of the given size;
// sequence s of size step `step` is wider by s * step.
void Fill(Sprite& sprite, int sequences, int frames, int size, int step = 0) {
  for (int s = 0; s < sequences; ++s) {
    Sprite* sequence = sprite.NewSequence();
    for (int f = 0; f < frames; ++f) {
      auto image = std::make_unique<Bitmap>();
      image->Allocate(size + s * step, size, 0x404040);
      sequence->AddFrame(std::move(image));
    }
  }
  sprite.SetFrame(0, 0);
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

TEST(FieldObjects, ColoursOfTheMovers) {
  SmallBlot smallBlot;
  Fill(smallBlot, 9, 8, 12);
  smallBlot.SetColour(3);
  EXPECT_EQ(smallBlot.GetColour(), 3);
  EXPECT_EQ(smallBlot.frameIndex, 0);

  MovingEyedBlot movingEyed;
  Fill(movingEyed, 1, 2, 30);
  EXPECT_EQ(movingEyed.GetColour(), NoColour);
}

TEST(FieldObjects, ChangeFramesShowTheNewColourWhenTheyEnd) {
  HostileBlot blot;
  Fill(blot, 9, 8, 24);
  blot.SetFrameDelay(50, -1);
  blot.SetColour(Colour4);
  EXPECT_EQ(blot.GetColour(), Colour4);  // at once, for the rules
  EXPECT_EQ(blot.sequenceIndex, White);
  EXPECT_EQ(blot.frameIndex, Blot::ChangeFrame);
  for (int tick = 0; tick < 3; ++tick) blot.Animate(50);
  EXPECT_EQ(blot.sequenceIndex, Colour4);
  EXPECT_EQ(blot.frameIndex, 0);
}

TEST(FieldObjects, RemovalFramesEndTheBlotsLife) {
  Blot blot;
  Fill(blot, 9, 8, 30);
  blot.SetFrame(0, Colour2);
  blot.SetFrameDelay(50, -1);
  blot.StartRemoval();
  blot.Animate(50);
  blot.Animate(50);
  EXPECT_EQ(blot.FrameId(), Colour2 * 1000 + Blot::LastChangeFrame);
  EXPECT_NE(blot.life, 0);
  blot.Animate(50);
  EXPECT_EQ(blot.life, 0);
}

TEST(FieldObjects, OverlapNeedsMoreThanTouching) {
  SmallBlot a, b;
  Fill(a, 1, 1, 10);  // centre (5, 5), radius 5
  Fill(b, 1, 1, 20);  // centre (x + 10, 5), radius 10
  b.y = -5;
  b.x = 10;  // centres 15 apart: touching
  EXPECT_FALSE(a.Overlaps(b));
  b.x = 9.99;
  EXPECT_TRUE(a.Overlaps(b));
}

TEST(FieldObjects, EraserTouchesWithTheWidthOfItsCurrentFrame) {
  Eraser eraser;
  Fill(eraser, 5, 2, 40, 10);
  eraser.SetFrame(0, 2);  // 60 wide, while the sprite's own width is 80
  SmallBlot smallBlot;
  Fill(smallBlot, 1, 1, 10);
  eraser.x = 0, eraser.y = 0;
  smallBlot.x = 60, smallBlot.y = 25;  // centres (30, 30) and (65, 30): 35 = 30 + 5
  EXPECT_TRUE(eraser.Touches(smallBlot));
  EXPECT_TRUE(eraser.TouchesFree(smallBlot));
  smallBlot.attachedTo = &eraser;
  EXPECT_FALSE(eraser.TouchesFree(smallBlot));
  smallBlot.x = 60.01;
  EXPECT_FALSE(eraser.Touches(smallBlot));

}

TEST(FieldObjects, LaunchLeavesAwayFromTheEraserCentreAtTheSavedSpeed) {
  Eraser eraser;
  Fill(eraser, 3, 2, 40, 10);
  eraser.SetFrame(0, 2);  // rest image 60 x 40: centre (30, 20)
  SmallBlot smallBlot;
  Fill(smallBlot, 1, 1, 10);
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

TEST(FieldObjects, BonusKindIsItsSequence) {
  Bonus bonus;
  Fill(bonus, BonusKindCount, 1, 20);
  bonus.SetFrame(0, static_cast<int>(BonusKind::zerrox4));
  EXPECT_EQ(bonus.Kind(), BonusKind::zerrox4);
  EXPECT_EQ(BonusKeys[static_cast<int>(BonusKind::zerrox4)], "zerrox4");
}

}  // namespace

// Movement and collisions: edges, rebounds between bodies, the eraser's steering and
// its contacts.
#include <cmath>
#include <string>

#include "game/field_fixture.h"

namespace {

constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
constexpr int Width = Field::FieldWidth, Height = Field::FieldHeight;
constexpr int Right = Left + Width, Bottom = Top + Height;
using Heard = std::vector<std::pair<int, bool>>;

// An eraser of no size, for a small blot to be attached to.
const std::vector<EraserLook> NoLooks;

// A loose mover of the given size and speed range, for tests without a field.
void Shape(SmallBlot& mover, int size, double mass = 1, double coeff = 1) {
  mover.width = mover.height = size;
  mover.params = {mass, coeff, 0, 5};
}

TEST(EdgeBounce, EachEdgeReflectsAndTheBottomReportsTwo) {
  const struct {
    const char* where;
    double x, y;
    bool attached;
    int result;
    double xAfter, yAfter;
    bool flipX, flipY;
  } cases[] = {
      {"middle", 300, 300, false, 0, 300, 300, false, false},
      {"right", 622, 300, false, 1, Right - 1 - 12, 300, true, false},
      {"left", 41, 300, false, 1, Left + 1, 300, true, false},
      {"top", 300, 14, false, 1, 300, Top + 1, false, true},
      {"bottom", 300, 552, false, 2, 300, Bottom - 1 - 12, false, true},
      {"bottom left corner", 40, 560, false, 2, Left + 1, Bottom - 1 - 12, true, true},
      {"top right corner", 630, 5, false, 1, Right - 1 - 12, Top + 1, true, true},
      {"attached", 0, 0, true, 0, 0, 0, false, false},
  };
  Eraser eraser(NoLooks);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    SmallBlot smallBlot;
    Shape(smallBlot, 12);
    smallBlot.x = c.x, smallBlot.y = c.y;
    smallBlot.SetVelocity(0.3, -0.2);
    if (c.attached) smallBlot.attachedTo = &eraser;
    EXPECT_EQ(smallBlot.BounceInRect(Left, Top, Width, Height), c.result);
    EXPECT_EQ(smallBlot.x, c.xAfter);
    EXPECT_EQ(smallBlot.y, c.yAfter);
    EXPECT_EQ(smallBlot.vx, c.flipX ? -0.3 : 0.3);
    EXPECT_EQ(smallBlot.vy, c.flipY ? 0.2 : -0.2);
  }
}

TEST(EdgeBounce, BottomCornersAreTwoPixelsDeep) {
  const struct {
    double x, y;
    bool attached, inCorner;
  } cases[] = {
      {42, 551, false, true},  {43, 551, false, false}, {621, 551, false, true},
      {620, 551, false, false}, {41, 550, false, false}, {41, 551, true, false},
  };
  Eraser eraser(NoLooks);
  for (const auto& c : cases) {
    SmallBlot smallBlot;
    Shape(smallBlot, 12);
    smallBlot.x = c.x, smallBlot.y = c.y;
    if (c.attached) smallBlot.attachedTo = &eraser;
    EXPECT_EQ(smallBlot.InBottomCorner(Left, Top, Width, Height), c.inCorner) << c.x << "," << c.y;
  }
}

TEST(MoverCollision, MassesShareTheRebound) {
  const struct {
    double massA, massB, coeff;
    bool aAttached;
    double vaAfter, vbAfter;
  } cases[] = {
      {1, 1, 1, false, -1, 1},     // equal masses head-on exchange velocities
      {1, 3, 1, false, -2, 0},     // the lighter one takes the larger part
      {1, 1, 0.5, false, -0.5, 0.5},
      {1, 1, 1, true, 1, 3},       // against an attached one the other takes it all
  };
  Eraser eraser(NoLooks);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.massA << "/" << c.massB << (c.aAttached ? " attached" : ""));
    SmallBlot a, b;
    Shape(a, 12, c.massA, c.coeff);
    Shape(b, 12, c.massB, c.coeff);
    a.x = 100, b.x = 111;  // overlapping by one pixel
    a.SetVelocity(1, 0);
    b.SetVelocity(-1, 0);
    if (c.aAttached) a.attachedTo = &eraser;

    ASSERT_TRUE(a.Collide(b));
    EXPECT_NEAR(a.vx, c.vaAfter, 1e-12);
    EXPECT_NEAR(b.vx, c.vbAfter, 1e-12);
    EXPECT_EQ(a.vy, 0);
    // Free movers are pushed apart; an attached one stays and so does the other.
    EXPECT_EQ(b.x - a.x > 12, !c.aAttached);
  }
}

TEST(MoverCollision, TouchingOrLeavingMoversDoNotCollide) {
  SmallBlot a, b;
  Shape(a, 12);
  Shape(b, 12);
  a.x = 100, b.x = 112;  // touching
  a.SetVelocity(1, 0);
  b.SetVelocity(-1, 0);
  EXPECT_FALSE(a.Collide(b));
  b.x = 110;
  b.SetVelocity(2, 0);  // overlapping but running away
  EXPECT_FALSE(a.Collide(b));
  EXPECT_EQ(a.vx, 1);
}

// The two small blots of a TripleBlot leave at 45 and 135 degrees from places that
// may overlap. Lying on a diagonal, one of them runs head-on into the other, which
// crosses its way: the rebound takes all its speed, and it must not hang in the air.
TEST(MoverCollision, ASmallBlotThatGivesAllItsSpeedAwayStillLeavesAtItsLowestSpeed) {
  const struct {
    const char* which;
    double bx, by;  // a at (100, 100)
  } cases[] = {{"the first", 104, 96}, {"the second", 104, 104}};
  const double s = 0.3 / std::sqrt(2.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    SmallBlot a, b;
    for (SmallBlot* blot : {&a, &b}) {
      blot->width = blot->height = 12;
      blot->params = {1, 1, 0.3, 0.6};
    }
    a.x = 100, a.y = 100;
    b.x = c.bx, b.y = c.by;
    a.SetVelocity(s, -s);   // 45 degrees
    b.SetVelocity(-s, -s);  // 135 degrees
    ASSERT_TRUE(a.Collide(b));
    for (const SmallBlot* blot : {&a, &b}) EXPECT_GE(std::hypot(blot->vx, blot->vy), 0.3 - 1e-9);
    // Both leave each other.
    EXPECT_GT((a.x - b.x) * (a.vx - b.vx) + (a.y - b.y) * (a.vy - b.vy), 0);
  }
}

TEST(BlotCollision, AStillBlotReflectsWhatTouchesAndClosesIn) {
  const struct {
    const char* what;
    double moverX, moverVx;
    bool stub, hit;
  } cases[] = {
      {"touching", 100 - 21 + 15 - 6, 0.4, false, true},  // centres 21 apart: r 15 + 6
      {"apart", 100 - 22 + 15 - 6, 0.4, false, false},
      {"leaving", 100 - 20 + 15 - 6, -0.4, false, false},
      {"empty cell", 100 - 20 + 15 - 6, 0.4, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Blot blot;
    blot.width = blot.height = 30;
    blot.x = 100, blot.y = 100;
    blot.params.coeff = 1;
    blot.stub = c.stub;
    SmallBlot mover;
    Shape(mover, 12);
    mover.x = c.moverX, mover.y = 100 + 15 - 6;
    mover.SetVelocity(c.moverVx, 0);
    const double x = mover.x;
    EXPECT_EQ(blot.Collide(mover), c.hit);
    EXPECT_EQ(mover.vx, c.hit ? -c.moverVx : c.moverVx);
    EXPECT_EQ(mover.x, x);  // a blot never pushes
  }
}

using PhysicsTest = FieldTest;

TEST_F(PhysicsTest, ASideBounceNeverLeavesTheSmallBlotRunningFlat) {
  const struct {
    double x, y, vy, vyAfter;
  } cases[] = {
      {625, 300, 0, -0.03},   {625, 300, 0.01, 0.03}, {625, 300, -0.01, -0.03},
      {625, 300, 0.2, 0.2},   {625, 300, -0.2, -0.2}, {300, 13, -0.01, 0.03},  // the top edge too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " vy " << c.vy);
    Field& f = Play("");
    SmallBlot& smallBlot = *f.SmallBlots().front();
    smallBlot.x = c.x, smallBlot.y = c.y;
    smallBlot.SetVelocity(0.3, c.vy);
    Step();
    EXPECT_DOUBLE_EQ(smallBlot.vy, c.vyAfter);
    EXPECT_EQ(Sounds(), (Heard{{2, true}}));
  }
}

TEST_F(PhysicsTest, TheBottomTakesSmallBlotsUntilOneIsLeftUnlessLivesAreAtStake) {
  const struct {
    int gametype, count, leftAfter;
  } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 3, 1}, {1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gametype " << c.gametype << ", " << c.count << " small blots");
    Field& f = Play("", "gametype = " + std::to_string(c.gametype) + "\n");
    for (int i = 1; i < c.count; ++i) AddSmallBlot(f);
    for (const auto& smallBlot : f.SmallBlots()) {
      smallBlot->x = 300, smallBlot->y = 560;
      smallBlot->SetVelocity(0, 0.3);
    }
    // Taking one out skips the one after it until the next step.
    Step(2);
    ASSERT_EQ(static_cast<int>(f.SmallBlots().size()), c.leftAfter);
    if (c.leftAfter == 1) {
      EXPECT_LT(f.SmallBlots().front()->vy, 0);
    }
    for (const auto& sound : Sounds()) EXPECT_NE(sound.first, 2);  // no rebound sound
  }
}

// A foreign saved game can leave a mover all but still inside another or the eraser.
TEST_F(PhysicsTest, AnAlmostStillMoverIsStillPushedClear) {
  SmallBlot a, b;
  Shape(a, 12);
  Shape(b, 12);
  a.x = 100, b.x = 101;
  b.SetVelocity(-1e-300, 0);
  a.Collide(b);
  EXPECT_GE(b.x - a.x, 12);

  Field& f = Play("");
  Eraser& eraser = MainEraser(f);
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.x = eraser.x + (EraserWidth - SmallBlotSize) / 2.0;
  smallBlot.y = eraser.y + 2;
  smallBlot.SetVelocity(0, 1e-300);
  Step();
  EXPECT_GE(std::hypot(eraser.x + EraserWidth / 2.0 - (smallBlot.x + SmallBlotSize / 2.0),
                       eraser.y + EraserWidth / 2.0 - (smallBlot.y + SmallBlotSize / 2.0)),
            (EraserWidth + SmallBlotSize) / 2.0);
}

TEST_F(PhysicsTest, TheEraserReflectsInItsOwnFrameOfMotion) {
  const struct {
    double eraserVy, vyAfter;
  } cases[] = {{0, -0.4}, {-0.05, -0.5}, {-0.2, -0.6}};  // at most the small blot's maxspeed
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eraserVy);
    Field& f = Play("");
    Eraser& eraser = MainEraser(f);
    eraser.vy = c.eraserVy;
    SmallBlot& smallBlot = *f.SmallBlots().front();
    const double centreX = eraser.x + EraserWidth / 2.0;
    smallBlot.x = centreX - SmallBlotSize / 2.0;
    smallBlot.y = eraser.y - SmallBlotSize + 1;  // one pixel into the eraser
    smallBlot.SetVelocity(0, 0.4);
    ASSERT_TRUE(eraser.Collide(smallBlot));
    EXPECT_NEAR(smallBlot.vy, c.vyAfter, 1e-12);
    EXPECT_NEAR(smallBlot.vx, 0, 1e-12);
    EXPECT_LT(smallBlot.y + SmallBlotSize, eraser.y);  // pushed clear of it
  }
}

TEST_F(PhysicsTest, ASmallBlotOnTheEraserReboundsWithASound) {
  Field& f = Play("");
  const Eraser& eraser = MainEraser(f);
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.x = eraser.x + EraserWidth / 2.0 - SmallBlotSize / 2.0;
  smallBlot.y = eraser.y - SmallBlotSize + 1;
  smallBlot.SetVelocity(0, 0.4);
  Step();
  EXPECT_NEAR(smallBlot.vy, -0.4, 1e-12);
  EXPECT_EQ(Sounds(), (Heard{{3, false}}));
}

TEST_F(PhysicsTest, WithAdhesionASmallBlotSticksAndKeepsItsReboundForTheLaunch) {
  Field& f = Play("");
  Rewrite({{"globals.adhesion", 1}});
  Eraser& eraser = MainEraser(f);
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.x = eraser.x + EraserWidth / 2.0 - SmallBlotSize / 2.0;
  smallBlot.y = eraser.y - SmallBlotSize + 1;
  smallBlot.SetVelocity(0, 0.4);
  Field::Input right = Still(f);
  right.targetX += 2;  // an eighth of the way: 0.25 a step
  f.Step(right);
  EXPECT_EQ(smallBlot.attachedTo, &eraser);
  EXPECT_EQ(smallBlot.vx, 0.25);
  EXPECT_EQ(smallBlot.vy, 0);
  EXPECT_NEAR(smallBlot.launchVx, 0, 1e-12);
  EXPECT_NEAR(smallBlot.launchVy, -0.4, 1e-12);
  EXPECT_EQ(Sounds(), (Heard{{3, false}}));
}

TEST_F(PhysicsTest, AnAttachedSmallBlotKeepsToTheEraserWhenAFreeOneHitsIt) {
  Field& f = Start("");
  SmallBlot& attached = *f.SmallBlots().front();
  SmallBlot& free = AddSmallBlot(f);
  Approach(free, attached, 0.4);
  Field::Input right = Still(f);
  right.targetX += 4;  // 0.5 a step
  f.Step(right);
  EXPECT_EQ(attached.vx, 0.5);
  EXPECT_EQ(attached.vy, 0);
  EXPECT_LT(free.vx, 0);
}

TEST_F(PhysicsTest, TheEraserCoversTheWayInMassStepsWithinItsLimits) {
  const struct {
    double mass, maxspeed;
    int targetX, targetY;
    double vx, vy;
  } cases[] = {
      {0.5, 100, 340, 505, 10, 0},  // a mass below 1 counts as 1
      {1.9, 100, 340, 505, 10, 0},
      {4, 100, 340, 505, 2.5, 0},
      {4, 1.5, 340, 505, 1.5, 0},   // top speed
      {1, 1000, 0, 505, 70 - 330, 0},  // the circle stays on the clipboard
      {1, 1000, 1000, 505, 605 - 330, 0},
      {1, 100, 330, 0, 0, -20},     // no higher than its freedom allows
      {1, 100, 330, 900, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << " to " << c.targetX << "," << c.targetY);
    Field& f = Start("");
    Eraser& eraser = MainEraser(f);
    eraser.params.mass = c.mass;
    eraser.params.maxspeed = c.maxspeed;
    eraser.highestY = eraser.lowestY - 20;
    eraser.x = 300;  // centre 330
    ASSERT_EQ(eraser.y, 505);
    eraser.MoveTo(c.targetX, c.targetY, Left, Width, Top, Height, {});
    EXPECT_NEAR(eraser.vx, c.vx, 1e-12);
    EXPECT_NEAR(eraser.vy, c.vy, 1e-12);
  }
}

// Held toward a side, the keyboard's eraser goes at its top speed times the steering's
// share: a steady one at once, a speeding-up one from a part of it, growing while it is
// sent the same way and starting again when sent back. The mouse's ignores it.
TEST_F(PhysicsTest, TheKeyboardSteeringSetsTheTopSpeedOfTheKeyboardsEraser) {
  constexpr double Top = 0.1;  // pixels a step, so that no run reaches a side
  const struct {
    const char* what;
    bool keyboard;
    KeyboardSteering steering;
    int rightSteps, leftSteps;
    double share;
  } cases[] = {
      {"as before", true, {}, 1, 0, 1},
      {"half", true, {50, false}, 1, 0, 0.5},
      {"double, held long", true, {200, false}, 400, 0, 2},
      {"speeding up, at first", true, {100, true}, 1, 0, KeyboardSteering::RampStart},
      {"speeding up, half way", true, {100, true}, 251, 0, 0.7},
      {"speeding up, all the way", true, {150, true}, 700, 0, 1.5},
      {"sent back", true, {100, true}, 400, 1, KeyboardSteering::RampStart},
      {"the mouse's", false, {50, true}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Field& f = Play("");
    f.UseKeyboardEraser(c.keyboard);
    f.SetKeyboardSteering(c.steering);
    Eraser& eraser = MainEraser(f);
    eraser.params.mass = 1;
    eraser.params.maxspeed = Top;
    Field::Input input = Still(f);
    input.targetX = Right;
    for (int i = 0; i < c.rightSteps; ++i) f.Step(input);
    input.targetX = Left;
    for (int i = 0; i < c.leftSteps; ++i) f.Step(input);
    EXPECT_NEAR(std::fabs(eraser.vx), Top * c.share, 1e-12);
  }
}

TEST_F(PhysicsTest, AnAttachedSmallBlotAtASideHoldsTheEraserBack) {
  Field& f = Start("");
  Eraser& eraser = MainEraser(f);
  SmallBlot& smallBlot = *f.SmallBlots().front();
  smallBlot.x = Left + 1;
  eraser.MoveTo(0, 505, Left, Width, Top, Height, f.SmallBlots());
  EXPECT_EQ(eraser.vx, 0);
  eraser.MoveTo(600, 505, Left, Width, Top, Height, f.SmallBlots());
  EXPECT_GT(eraser.vx, 0);
  smallBlot.x = Right - 1 - SmallBlotSize;
  eraser.MoveTo(600, 505, Left, Width, Top, Height, f.SmallBlots());
  EXPECT_EQ(eraser.vx, 0);
}

TEST_F(PhysicsTest, AnotherEraserSizeKeepsTheVerticalFreedom) {
  Field& f = Start("");
  Eraser& eraser = MainEraser(f);
  eraser.highestY = eraser.lowestY - 20;
  eraser.SetSize(3);  // ten pixels wider
  eraser.MoveTo(330, 0, Left, Width, Top, Height, {});
  EXPECT_EQ(eraser.lowestY, Bottom - 70);
  EXPECT_EQ(eraser.highestY, Bottom - 90);
}

TEST_F(PhysicsTest, AnEraserPressingAMoverIntoABottomCornerHoldsItAndStops) {
  const struct {
    int steer;  // pixels the eraser is steered right of its centre: a mass of 8 goes an eighth of the way
    bool stops;
  } cases[] = {{-8, true}, {0, true}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steer);
    Field& f = Play("x");
    HostileBlot& hostile = *f.HostileBlots().front();
    hostile.x = 41, hostile.y = Bottom - 2 - 24;
    hostile.SetVelocity(-0.2, 0.2);
    Eraser& eraser = MainEraser(f);
    eraser.x = 60;  // centres about 40 apart: touching
    Field::Input input = Still(f);
    input.targetX += c.steer;
    f.Step(input);
    EXPECT_TRUE(hostile.pinned);
    EXPECT_EQ(eraser.vx == 0, c.stops);
    EXPECT_EQ(hostile.x, 41);
    EXPECT_EQ(hostile.y, Bottom - 2 - 24) << "held where it was";
  }
}

}  // namespace

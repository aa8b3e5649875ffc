// Movement and collisions: edges, rebounds between objects, the eraser's steering
// by mouse and keyboard, launching, and the pacing of the steps in a tick.
#include <cmath>
#include <string>

#include "game/play_fixture.h"

namespace {

constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
constexpr int Width = Field::FieldWidth, Height = Field::FieldHeight;
constexpr int Right = Left + Width, Bottom = Top + Height;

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
  Eraser eraser;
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
  Eraser eraser;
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
  Eraser eraser;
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

using PhysicsTest = PlayTest;

TEST_F(PhysicsTest, ASideBounceNeverLeavesTheSmallBlotRunningFlat) {
  const struct {
    double x, y, vy, vyAfter;
  } cases[] = {
      {625, 300, 0, -0.03},   {625, 300, 0.01, 0.03}, {625, 300, -0.01, -0.03},
      {625, 300, 0.2, 0.2},   {625, 300, -0.2, -0.2}, {300, 13, -0.01, 0.03},  // the top edge too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " vy " << c.vy);
    PlayField& f = Play("");
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.x = c.x, smallBlot.y = c.y;
    smallBlot.SetVelocity(0.3, c.vy);
    f.BounceWalls();
    EXPECT_DOUBLE_EQ(smallBlot.vy, c.vyAfter);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{2, true}}));
  }
}

TEST_F(PhysicsTest, TheBottomTakesSmallBlotsUntilOneIsLeftUnlessLivesAreAtStake) {
  const struct {
    int gametype, count, leftAfter;
  } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 3, 1}, {1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gametype " << c.gametype << ", " << c.count << " small blots");
    PlayField& f = Play("", "gametype = " + std::to_string(c.gametype) + "\n");
    for (int i = 1; i < c.count; ++i) f.Put(f.NewSmallBlot(0));
    std::vector<Sprite*> smallBlots(f.smallBlots_.begin(), f.smallBlots_.end());
    for (SmallBlot* smallBlot : f.smallBlots_) {
      smallBlot->x = 300, smallBlot->y = 560;
      smallBlot->SetVelocity(0, 0.3);
    }
    // Taking one out skips the one after it until the next step.
    f.BounceWalls();
    f.MoveObjects(1);
    f.BounceWalls();
    ASSERT_EQ(static_cast<int>(f.smallBlots_.size()), c.leftAfter);
    if (c.leftAfter == 1) {
      EXPECT_LT(f.smallBlots_.front()->vy, 0);
    }
    int shown = 0;
    for (Sprite* smallBlot : smallBlots) shown += OnScreen(smallBlot);
    EXPECT_EQ(shown, c.leftAfter);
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

  PlayField& f = Play("");
  Eraser& eraser = *f.erasers_.front();
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.attachedTo = nullptr;
  smallBlot.x = eraser.x + (EraserWidth - SmallBlotSize) / 2.0;
  smallBlot.y = eraser.y + 2;
  smallBlot.SetVelocity(0, 1e-300);
  f.EraserContacts();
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
    PlayField& f = Play("");
    Eraser& eraser = *f.erasers_.front();
    eraser.vy = c.eraserVy;
    SmallBlot& smallBlot = *f.smallBlots_.front();
    const double centreX = eraser.x + EraserWidth / 2.0;
    smallBlot.x = centreX - SmallBlotSize / 2.0;
    smallBlot.y = eraser.y - SmallBlotSize + 1;  // one pixel into the eraser
    smallBlot.SetVelocity(0, 0.4);
    f.EraserContacts();
    EXPECT_NEAR(smallBlot.vy, c.vyAfter, 1e-12);
    EXPECT_NEAR(smallBlot.vx, 0, 1e-12);
    EXPECT_LT(smallBlot.y + SmallBlotSize, eraser.y);  // pushed clear of it
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{3, false}}));
  }
}

TEST_F(PhysicsTest, WithAdhesionASmallBlotSticksAndKeepsItsReboundForTheLaunch) {
  PlayField& f = Play("");
  f.adhesion_ = true;
  Eraser& eraser = *f.erasers_.front();
  eraser.vx = 0.25;
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.x = eraser.x + EraserWidth / 2.0 - SmallBlotSize / 2.0;
  smallBlot.y = eraser.y - SmallBlotSize + 1;
  smallBlot.SetVelocity(0, 0.4);
  f.EraserContacts();
  EXPECT_EQ(smallBlot.attachedTo, &eraser);
  EXPECT_EQ(smallBlot.vx, 0.25);
  EXPECT_EQ(smallBlot.vy, 0);
  EXPECT_NEAR(smallBlot.launchVx, 0, 1e-12);
  EXPECT_NEAR(smallBlot.launchVy, -0.4, 1e-12);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{3, false}}));
}

TEST_F(PhysicsTest, AnAttachedSmallBlotKeepsToTheEraserWhenAFreeOneHitsIt) {
  PlayField& f = Start("");
  Eraser& eraser = *f.erasers_.front();
  eraser.vx = 0.5;
  SmallBlot& attached = *f.smallBlots_.front();
  SmallBlot& free = *f.NewSmallBlot(0);
  Approach(free, attached, 0.4);
  f.HitMovers();
  f.FollowEraser();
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
    PlayField& f = Start("");
    Eraser& eraser = *f.erasers_.front();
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

TEST_F(PhysicsTest, AnAttachedSmallBlotAtASideHoldsTheEraserBack) {
  PlayField& f = Start("");
  Eraser& eraser = *f.erasers_.front();
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.x = Left + 1;
  eraser.MoveTo(0, 505, Left, Width, Top, Height, f.smallBlots_);
  EXPECT_EQ(eraser.vx, 0);
  eraser.MoveTo(600, 505, Left, Width, Top, Height, f.smallBlots_);
  EXPECT_GT(eraser.vx, 0);
  smallBlot.x = Right - 1 - SmallBlotSize;
  eraser.MoveTo(600, 505, Left, Width, Top, Height, f.smallBlots_);
  EXPECT_EQ(eraser.vx, 0);
}

TEST_F(PhysicsTest, AnotherEraserSizeKeepsTheVerticalFreedom) {
  PlayField& f = Start("");
  Eraser& eraser = *f.erasers_.front();
  eraser.highestY = eraser.lowestY - 20;
  eraser.SetFrame(0, 3);  // ten pixels wider
  eraser.MoveTo(330, 0, Left, Width, Top, Height, {});
  EXPECT_EQ(eraser.lowestY, Bottom - 70);
  EXPECT_EQ(eraser.highestY, Bottom - 90);
}

TEST_F(PhysicsTest, AnEraserPressingAMoverIntoABottomCornerHoldsItAndStops) {
  const struct {
    double eraserVx;
    bool stops;
  } cases[] = {{-1, true}, {0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eraserVx);
    PlayField& f = Play("x");
    HostileBlot& hostile = *f.hostileBlots_.front();
    hostile.x = 41, hostile.y = Bottom - 2 - 24;
    hostile.SetVelocity(-0.2, 0.2);
    Eraser& eraser = *f.erasers_.front();
    eraser.x = 60;  // centres about 40 apart: touching
    eraser.vx = c.eraserVx;
    eraser.vy = 0;
    f.EraserContacts();
    EXPECT_TRUE(hostile.pinned);
    EXPECT_EQ(eraser.vx == 0, c.stops);
    f.MoveObjects(1);
    EXPECT_EQ(hostile.x, 41);
  }
}

TEST_F(PhysicsTest, ReleasingAnArrowStopsTheEraserOnlyWhenItMovesThatWay) {
  PlayField& f = Start("");
  f.GameRuledBy = 1;
  Eraser& eraser = *f.erasers_.front();
  f.OnKeyDown(platform::KeyLeft, 0);
  EXPECT_EQ(f.targetX_, Left);
  for (int i = 0; i < 10; ++i) f.Step();
  ASSERT_LT(eraser.vx, 0);

  f.OnKeyUp(platform::KeyRight, 0);  // the other way: nothing changes
  EXPECT_EQ(f.targetX_, Left);
  f.OnKeyUp(platform::KeyLeft, 0);
  EXPECT_EQ(f.targetX_, static_cast<int>(eraser.x + EraserWidth / 2.0));

  f.OnKeyDown(platform::KeyUp, 0);
  EXPECT_EQ(f.targetY_, eraser.highestY);
  f.OnKeyUp(platform::KeyUp, 0);
  EXPECT_EQ(f.targetY_, static_cast<int>(eraser.y));
  f.OnKeyDown(platform::KeyRight, 0);
  EXPECT_EQ(f.targetX_, Right);
}

TEST_F(PhysicsTest, OnlyAClickOnTheClipboardLaunches) {
  const struct {
    int x, y;
    bool launches;
  } cases[] = {{700, 300, false},   {Left - 1, 300, false}, {300, Bottom + 1, false},
               {Left, Top, true},    {Right, Bottom, true},  {300, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    PlayField& f = Start("1");
    machine->ShowCursor(true);
    f.OnLButtonDown(c.x, c.y);
    SmallBlot& smallBlot = *f.smallBlots_.front();
    EXPECT_EQ(smallBlot.attachedTo == nullptr, c.launches);
    EXPECT_EQ(f.waitingForLaunch_, !c.launches);
    EXPECT_EQ(f.levelBanner_ == nullptr, c.launches);
    EXPECT_EQ(f.startHint_ == nullptr, c.launches);
    EXPECT_EQ(machine->CursorShown(), !c.launches);
    if (c.launches) {
      EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-12);
    }
  }
}

TEST_F(PhysicsTest, AClickOnTheClipboardResumesAPausedGameWithoutLaunching) {
  for (const int ruledBy : {0, 1}) {
    PlayField& f = Start("1");
    f.GameRuledBy = ruledBy;
    f.Paused = true;
    f.OnLButtonDown(300, 300);
    EXPECT_FALSE(f.Paused);
    EXPECT_TRUE(f.waitingForLaunch_);
  }
}

TEST_F(PhysicsTest, EachControlModeLaunchesByItsOwnInput) {
  for (const int ruledBy : {0, 1}) {
    SCOPED_TRACE(ruledBy == 0 ? "mouse" : "keyboard");
    PlayField& clicked = Start("1");
    clicked.GameRuledBy = ruledBy;
    clicked.OnLButtonDown(300, 300);
    EXPECT_EQ(clicked.waitingForLaunch_, ruledBy == 1);

    PlayField& spaced = Start("1");
    spaced.GameRuledBy = ruledBy;
    spaced.OnKeyDown(platform::KeySpace, 0);
    EXPECT_EQ(spaced.waitingForLaunch_, ruledBy == 0);
  }
}

// Thirty steps of one millisecond: fifteen at once, then a sleep until half the
// tick has passed, then fifteen more. The field reaches the screen in between. A tick
// that comes late runs the same thirty: a busy machine plays in slow motion, not in jumps.
TEST_F(PhysicsTest, ATickRunsThirtyStepsInTwoBatchesHalfATickApart) {
  for (const int elapsed : {30, 90}) {
    SCOPED_TRACE(elapsed);
    PlayField& f = Play("1");  // one blot far away, so the level isn't cleared under the test
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x, y = smallBlot.y;
    const std::uint32_t start = machine->Ticks();
    const int flushes = machine->FlushCount();
    f.OnTick(elapsed);
    EXPECT_NEAR(smallBlot.x, x + 9, 1e-9);
    EXPECT_NEAR(smallBlot.y, y + 6, 1e-9);
    EXPECT_EQ(machine->Ticks() - start, 15u);
    EXPECT_EQ(machine->FlushCount(), flushes + 1);
  }
}

TEST_F(PhysicsTest, NoStepsRunWhilePausedOrOver) {
  for (const bool paused : {true, false}) {
    PlayField& f = Play("");
    f.Paused = paused;
    f.GameOverPending = !paused;
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x;
    const std::uint32_t start = machine->Ticks();
    f.OnTick(30);
    EXPECT_EQ(smallBlot.x, x);
    EXPECT_EQ(machine->Ticks(), start);
  }
}

TEST_F(PhysicsTest, ThePointerIsConfinedToTheErasersReachInMouseModeOnly) {
  const struct {
    int ruledBy;
    bool paused, demo, confined;
  } cases[] = {{0, false, false, true}, {1, false, false, false}, {0, true, false, false}, {0, false, true, false}};
  for (const auto& c : cases) {
    PlayField& f = Start("");
    window->PlaceWindow(100, 50, 800, 580);
    f.GameRuledBy = c.ruledBy;
    f.Paused = c.paused;
    f.DemoRunning = c.demo;
    machine->ConfineCursor({0, 0, 1, 1});
    f.OnTick(30);
    ASSERT_EQ(machine->Confinement().has_value(), c.confined);
    if (!c.confined) continue;
    const Eraser& eraser = *f.erasers_.front();
    const platform::Rect& r = *machine->Confinement();
    EXPECT_EQ(r.left, 100 + Left);
    EXPECT_EQ(r.right, 100 + Right);
    EXPECT_EQ(r.top, 50 + eraser.highestY);
    EXPECT_EQ(r.bottom, 50 + eraser.lowestY);
  }
}

TEST_F(PhysicsTest, MouseModeSteersToThePointerAndHidesIt) {
  PlayField& f = Play("");
  machine->SetCursor(100, 300);
  machine->ShowCursor(true);
  f.Step();
  const Eraser& eraser = *f.erasers_.front();
  EXPECT_EQ(f.targetX_, 100);
  EXPECT_EQ(f.targetY_, 300);
  EXPECT_LT(eraser.vx, 0);
  EXPECT_FALSE(machine->CursorShown());
}

// A resume by a click or a key holds the field still for half a second while the
// eraser blinks; in mouse mode the pointer goes back to the eraser, so that the click
// that resumed does not pull the eraser to where it was made.
TEST_F(PhysicsTest, AResumeHoldsTheFieldStillForHalfASecond) {
  for (const int ruledBy : {0, 1}) {
    SCOPED_TRACE(ruledBy == 0 ? "mouse" : "keyboard");
    PlayField& f = Play("1");
    f.GameRuledBy = ruledBy;
    f.Pause();
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x;
    const Eraser& eraser = *f.erasers_.front();
    const double eraserX = eraser.x;
    if (ruledBy == 0) f.OnLButtonDown(100, 300);
    else f.OnKeyDown('A', 0);
    ASSERT_FALSE(f.Paused);
    int cursorX = 0, cursorY = 0;
    machine->CursorClientPos(cursorX, cursorY);
    if (ruledBy == 0) {
      EXPECT_EQ(cursorX, static_cast<int>(eraserX + EraserWidth / 2.0));
    }

    bool blinked = false;
    for (int t = 0; t < 480; t += 30) {
      f.OnTick(30);
      blinked = blinked || !eraser.visible;
    }
    EXPECT_EQ(smallBlot.x, x);
    EXPECT_EQ(eraser.x, eraserX);
    EXPECT_TRUE(blinked);
    f.OnTick(30);
    f.OnTick(30);
    EXPECT_GT(smallBlot.x, x) << "after the beat the game goes on";
    EXPECT_TRUE(eraser.visible);
    EXPECT_NEAR(eraser.x, eraserX, 1) << "the eraser stays where it was";
  }
}

TEST_F(PhysicsTest, AGamepadSteersAndLaunchesAsTheKeyboardAndTakesOverFromTheMouse) {
  PlayField& f = Start("1");
  ASSERT_EQ(f.GameRuledBy, 0);
  f.OnKeyDown(platform::KeyPadLeft, 0);
  EXPECT_EQ(f.GameRuledBy, 1) << "the gamepad steers as the keyboard does";
  EXPECT_EQ(f.targetX_, Left);
  EXPECT_FALSE(f.Paused);
  for (int i = 0; i < 10; ++i) f.Step();
  f.OnKeyUp(platform::KeyPadLeft, 0);
  EXPECT_EQ(f.targetX_, static_cast<int>(f.erasers_.front()->x + EraserWidth / 2.0));

  f.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_FALSE(f.waitingForLaunch_) << "A launches";
  f.OnKeyDown(platform::KeyPadStart, 0);
  EXPECT_TRUE(f.Paused) << "Start pauses";
  f.OnKeyDown(platform::KeyPadStart, 0);
  EXPECT_TRUE(f.Paused);
  f.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_FALSE(f.Paused) << "A goes on";
}

TEST_F(PhysicsTest, TheStartHintStaysWhileTheSmallBlotWaits) {
  PlayField& f = Start("1");
  for (int i = 0; i < 100; ++i) f.OnTick(30);  // longer than the level banner stays
  EXPECT_EQ(f.levelBanner_, nullptr);
  ASSERT_NE(f.startHint_, nullptr);
  f.OnLButtonDown(300, 300);
  EXPECT_EQ(f.startHint_, nullptr);
}

}  // namespace

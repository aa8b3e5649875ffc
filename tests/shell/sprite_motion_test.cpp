// The per-sprite step of a screen's tick: motion, waypoints, ageing and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Writes each motion callback into the shared log under a "clip" prefix, so tests can compare
// their order with the screen's callbacks.
class ProbeSprite : public Sprite {
public:
  // One 10x10 frame of 0x00FF00 gives the sprite a size. The repaint test reads that colour at
  // (25, 35), inside the sprite placed at (20, 30).
  explicit ProbeSprite(std::vector<std::string>& log) : log_(log) {
    auto image = std::make_unique<Bitmap>();
    image->Allocate(10, 10, 0x00FF00);
    AddFrame(std::move(image));
  }
  void OnWaypoint(const PointSpeed& w) override { log_.push_back("clip waypoint " + Where(w)); }
  void OnPathDone(const PointSpeed& w) override { log_.push_back("clip done " + Where(w)); }
  void OnDeath() override { log_.push_back("clip death"); }
  static std::string Where(const PointSpeed& w) {
    return std::to_string(static_cast<int>(w.x)) + "," + std::to_string(static_cast<int>(w.y));
  }

private:
  std::vector<std::string>& log_;
};

class ProbeScreen : public Screen {
public:
  ProbeScreen(Window& window, std::vector<std::string>& log) : Screen(window, 0, 0, 200, 200), log_(log) {}
  void OnSpriteRemoved(Sprite*) override { log_.push_back("screen removed"); }
  void OnSpriteWaypoint(Sprite*, const PointSpeed& w) override {
    log_.push_back("screen waypoint " + ProbeSprite::Where(w));
  }
  void OnSpritePathDone(Sprite*, const PointSpeed& w) override { log_.push_back("screen done " + ProbeSprite::Where(w)); }

private:
  std::vector<std::string>& log_;
};

class SpriteMotionTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    window = std::make_unique<TestWindow>(*machine);
    screen = std::make_unique<ProbeScreen>(*window, log);
  }
  ProbeSprite* AddProbe() {
    auto sprite = std::make_unique<ProbeSprite>(log);
    return screen->Adopt(sprite);
  }

  // As the first member it is destroyed last, because the screen and every probe append to it
  // through references.
  std::vector<std::string> log;
  std::unique_ptr<TestWindow> window;
  std::unique_ptr<ProbeScreen> screen;
};

// Only whole 30 ms steps are counted, at most five: 45 ms is one step, 65 ms is two (4 px at vx
// 2), and 400 ms is held to five (10 px). The per-step vy of -1 and vz of 0.5 make y and z equal
// to -moved/2 and moved/4.
TEST_F(SpriteMotionTest, VelocityMovesWholeStepsOfTheTickIntervalUpToFive) {
  const struct {
    int elapsed;
    double moved;
  } cases[] = {{0, 0}, {29, 0}, {30, 2}, {45, 2}, {59, 2}, {65, 4}, {149, 8}, {150, 10}, {400, 10}};
  for (const auto& c : cases) {
    ProbeSprite* sprite = AddProbe();
    sprite->vx = 2;
    sprite->vy = -1;
    sprite->vz = 0.5;
    screen->OnTick(c.elapsed);
    EXPECT_DOUBLE_EQ(sprite->x, c.moved) << c.elapsed << " ms";
    EXPECT_DOUBLE_EQ(sprite->y, -c.moved / 2) << c.elapsed << " ms";
    EXPECT_DOUBLE_EQ(sprite->z, c.moved / 4) << c.elapsed << " ms";
    // Removing the probe keeps it from moving again during later cases' ticks.
    screen->RemoveSprite(sprite);
  }
}

// moving = false skips only the position update. Life still drops from 100 to 70, and the stored
// vx of 3 applies as soon as moving is turned back on.
TEST_F(SpriteMotionTest, ASpriteThatDoesNotMoveKeepsItsVelocity) {
  ProbeSprite* sprite = AddProbe();
  sprite->vx = 3;
  sprite->moving = false;
  sprite->life = 100;
  screen->OnTick(30);
  EXPECT_EQ(sprite->x, 0);
  EXPECT_EQ(sprite->life, 70) << "it still ages";
  sprite->moving = true;
  screen->OnTick(30);
  EXPECT_EQ(sprite->x, 3);
}

// The target (30, 40) is 50 px away along (0.6, 0.8) with a step of 11, so 30 ms gives (6.6, 8.8).
// Three 45 ms ticks add one step each, leaving 6 px. The following step of 11 would pass the
// target, so the sprite stops exactly on it.
TEST_F(SpriteMotionTest, APathIsFollowedAtItsOwnSpeedAndEndsExactlyOnTheTarget) {
  ProbeSprite* sprite = AddProbe();
  sprite->vx = 7;
  sprite->vy = 9;
  sprite->path.push_back({30, 40, 5, 11});
  screen->OnTick(30);
  EXPECT_NEAR(sprite->x, 6.6, 1e-9);
  EXPECT_NEAR(sprite->y, 8.8, 1e-9);
  for (int tick = 2; tick <= 4; ++tick) screen->OnTick(45);
  EXPECT_NEAR(std::hypot(30 - sprite->x, 40 - sprite->y), 6, 1e-9);
  EXPECT_EQ(sprite->vx, 7) << "the velocity is left alone while a path is followed";
  EXPECT_EQ(sprite->vy, 9);
  EXPECT_TRUE(log.empty());
  screen->OnTick(30);
  EXPECT_EQ(sprite->x, 30);
  EXPECT_EQ(sprite->y, 40);
  EXPECT_EQ(sprite->z, 0) << "the target depth does not move the clip";
  EXPECT_EQ(log, (std::vector<std::string>{"clip done 30,40", "screen done 30,40"}));
  EXPECT_EQ(sprite->vx, 0);
  EXPECT_EQ(sprite->vy, 0);
  EXPECT_TRUE(sprite->path.empty());
}

// At speed 4 and k = 2 the sprite moves 8 px per tick, going 50, 42, then 10 after four more
// ticks. That point is the first waypoint, so only the waypoint callbacks fire, since the path
// goes on.
TEST_F(SpriteMotionTest, WaypointsStraightUpDownAndCloserThanAStep) {
  ProbeSprite* sprite = AddProbe();
  sprite->x = 50;
  sprite->y = 50;
  sprite->path.push_back({50, 10, 0, 4});
  sprite->path.push_back({52, 10, 0, 4});
  screen->OnTick(60);  // k = 2: twice the speed
  EXPECT_EQ(sprite->x, 50);
  EXPECT_EQ(sprite->y, 42);
  for (int tick = 0; tick < 4; ++tick) screen->OnTick(60);
  EXPECT_EQ(sprite->y, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"clip waypoint 50,10", "screen waypoint 50,10"}));
  log.clear();
  screen->OnTick(30);  // 2 pixels away, a step of 4: snap without overshoot
  EXPECT_EQ(sprite->x, 52);
  EXPECT_EQ(log, (std::vector<std::string>{"clip done 52,10", "screen done 52,10"}));
}

// Elapsed 0 yields no motion step, but a sprite with life 0 is removed anyway. The screen's
// removal call is logged before the sprite's death call.
TEST_F(SpriteMotionTest, AZeroTickMovesNothingButRemovesTheDead) {
  ProbeSprite* still = AddProbe();
  still->vx = 5;
  ProbeSprite* dead = AddProbe();
  dead->life = 0;
  screen->OnTick(0);
  EXPECT_EQ(still->x, 0);
  ASSERT_EQ(screen->Sprites().size(), 1u);
  EXPECT_EQ(screen->Sprites().front().get(), still);
  EXPECT_EQ(log, (std::vector<std::string>{"screen removed", "clip death"}));
}

// First's life of 50 lasts one 30 ms tick and runs out on the next. Its area at (20, 30) is then
// repainted blue in that same tick, while second, at 1 per tick, still reaches x = 2.
TEST_F(SpriteMotionTest, ASpriteDyingInItsAnimationIsRemovedInThatTickAndItsPlaceRepainted) {
  screen->redrawMode = Screen::RedrawDirtyRects;
  screen->backgroundColor = 0x0000FF;
  ProbeSprite* first = AddProbe();
  first->life = 50;
  first->x = 20;
  first->y = 30;
  ProbeSprite* second = AddProbe();
  second->vx = 1;
  screen->Show();
  screen->OnTick(30);
  EXPECT_EQ(machine->WindowPixel(25, 35), 0x00FF00u);

  screen->OnTick(30);
  ASSERT_EQ(screen->Sprites().size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"screen removed", "clip death"}));
  EXPECT_EQ(second->x, 2) << "the walk goes on after a removal";
  EXPECT_EQ(machine->WindowPixel(25, 35), 0x0000FFu) << "the old place is repainted in the same tick";
}

}  // namespace

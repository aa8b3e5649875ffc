// The per-clip step of a screen's tick: motion, waypoints, ageing and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// Logs each motion callback under a "clip" prefix in the shared vector, so a test sees which
// callbacks fired and their order relative to the screen's.
class ProbeClip : public OClip {
public:
  // A 10x10 frame of 0x00FF00 gives the clip a size. The repaint test reads that colour at (25,
  // 35), inside a clip placed at (20, 30).
  explicit ProbeClip(std::vector<std::string>& log) : log_(log) {
    auto image = std::make_unique<OBitmap>();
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

class ProbeScreen : public OEngine {
public:
  ProbeScreen(OWindow& window, std::vector<std::string>& log) : OEngine(window, 0, 0, 200, 200), log_(log) {}
  void OnClipRemoved(OClip*) override { log_.push_back("screen removed"); }
  void OnClipWaypoint(OClip*, const PointSpeed& w) override {
    log_.push_back("screen waypoint " + ProbeClip::Where(w));
  }
  void OnClipPathDone(OClip*, const PointSpeed& w) override { log_.push_back("screen done " + ProbeClip::Where(w)); }

private:
  std::vector<std::string>& log_;
};

class ClipMotionTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    window = std::make_unique<TestWindow>();
    screen = std::make_unique<ProbeScreen>(*window, log);
  }
  ProbeClip* AddProbe() {
    auto clip = std::make_unique<ProbeClip>(log);
    return screen->Adopt(clip);
  }

  // Declared first, so it is destroyed last, because the screen and its probes append to it
  // through references.
  std::vector<std::string> log;
  std::unique_ptr<TestWindow> window;
  std::unique_ptr<ProbeScreen> screen;
};

// Only whole 30 ms steps count, capped at five. 0 and 29 ms give none, 59 ms gives one (2 px at vx
// 2), 149 ms gives four, and both 150 and 400 ms give five, which is 10 px. With -1 and 0.5 per
// step, y and z come to -moved/2 and moved/4.
TEST_F(ClipMotionTest, VelocityMovesWholeStepsOfTheTickIntervalUpToFive) {
  const struct {
    int elapsed;
    double moved;
  } cases[] = {{0, 0}, {29, 0}, {30, 2}, {45, 2}, {59, 2}, {65, 4}, {149, 8}, {150, 10}, {400, 10}};
  for (const auto& c : cases) {
    ProbeClip* clip = AddProbe();
    clip->vx = 2;
    clip->vy = -1;
    clip->vz = 0.5;
    screen->OnTick(c.elapsed);
    EXPECT_DOUBLE_EQ(clip->x, c.moved) << c.elapsed << " ms";
    EXPECT_DOUBLE_EQ(clip->y, -c.moved / 2) << c.elapsed << " ms";
    EXPECT_DOUBLE_EQ(clip->z, c.moved / 4) << c.elapsed << " ms";
    // Removing each probe means no earlier clip moves again during a later case's tick.
    screen->RemoveClip(clip);
  }
}

// With moving false, only the position update stops: life still falls by the elapsed 30 ms. The
// kept vx of 3 moves the clip once moving is set again.
TEST_F(ClipMotionTest, AClipThatDoesNotMoveKeepsItsVelocity) {
  ProbeClip* clip = AddProbe();
  clip->vx = 3;
  clip->moving = false;
  clip->life = 100;
  screen->OnTick(30);
  EXPECT_EQ(clip->x, 0);
  EXPECT_EQ(clip->life, 70) << "it still ages";
  clip->moving = true;
  screen->OnTick(30);
  EXPECT_EQ(clip->x, 3);
}

// The target (30, 40) is 50 px away along (0.6, 0.8) and the step is 11, so 30 ms brings the clip
// to (6.6, 8.8). Each 45 ms tick is one step, which leaves 6 px after four steps. The next step of
// 11 would overshoot, so the clip lands exactly on the target.
TEST_F(ClipMotionTest, APathIsFollowedAtItsOwnSpeedAndEndsExactlyOnTheTarget) {
  ProbeClip* clip = AddProbe();
  clip->vx = 7;
  clip->vy = 9;
  clip->path.push_back({30, 40, 5, 11});
  screen->OnTick(30);
  EXPECT_NEAR(clip->x, 6.6, 1e-9);
  EXPECT_NEAR(clip->y, 8.8, 1e-9);
  for (int tick = 2; tick <= 4; ++tick) screen->OnTick(45);
  EXPECT_NEAR(std::hypot(30 - clip->x, 40 - clip->y), 6, 1e-9);
  EXPECT_EQ(clip->vx, 7) << "the velocity is left alone while a path is followed";
  EXPECT_EQ(clip->vy, 9);
  EXPECT_TRUE(log.empty());
  screen->OnTick(30);
  EXPECT_EQ(clip->x, 30);
  EXPECT_EQ(clip->y, 40);
  EXPECT_EQ(clip->z, 0) << "the target depth does not move the clip";
  EXPECT_EQ(log, (std::vector<std::string>{"clip done 30,40", "screen done 30,40"}));
  EXPECT_EQ(clip->vx, 0);
  EXPECT_EQ(clip->vy, 0);
  EXPECT_TRUE(clip->path.empty());
}

// Speed 4 at k = 2 moves the clip 8 px per 60 ms tick, from 50 to 42. Four more ticks reach
// exactly 10, the first waypoint, which fires only the waypoint callbacks because another point
// follows.
TEST_F(ClipMotionTest, WaypointsStraightUpDownAndCloserThanAStep) {
  ProbeClip* clip = AddProbe();
  clip->x = 50;
  clip->y = 50;
  clip->path.push_back({50, 10, 0, 4});
  clip->path.push_back({52, 10, 0, 4});
  screen->OnTick(60);  // k = 2: twice the speed
  EXPECT_EQ(clip->x, 50);
  EXPECT_EQ(clip->y, 42);
  for (int tick = 0; tick < 4; ++tick) screen->OnTick(60);
  EXPECT_EQ(clip->y, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"clip waypoint 50,10", "screen waypoint 50,10"}));
  log.clear();
  screen->OnTick(30);  // 2 pixels away, a step of 4: snap without overshoot
  EXPECT_EQ(clip->x, 52);
  EXPECT_EQ(log, (std::vector<std::string>{"clip done 52,10", "screen done 52,10"}));
}

// A zero tick gives no steps, yet a clip whose life is already 0 is still removed. The screen's
// removal callback is logged before the clip's own death.
TEST_F(ClipMotionTest, AZeroTickMovesNothingButRemovesTheDead) {
  ProbeClip* still = AddProbe();
  still->vx = 5;
  ProbeClip* dead = AddProbe();
  dead->life = 0;
  screen->OnTick(0);
  EXPECT_EQ(still->x, 0);
  ASSERT_EQ(screen->Clips().size(), 1u);
  EXPECT_EQ(screen->Clips().front().get(), still);
  EXPECT_EQ(log, (std::vector<std::string>{"screen removed", "clip death"}));
}

// The first clip's life of 50 drops to 20 after one 30 ms tick and below zero after the second.
// Its 10x10 area is then filled with the blue background, while the second clip keeps moving by 1
// per tick.
TEST_F(ClipMotionTest, AClipDyingInItsAnimationIsRemovedInThatTickAndItsPlaceRepainted) {
  screen->redrawMode = OEngine::RedrawDirtyRects;
  screen->backgroundColor = 0x0000FF;
  ProbeClip* first = AddProbe();
  first->life = 50;
  first->x = 20;
  first->y = 30;
  ProbeClip* second = AddProbe();
  second->vx = 1;
  screen->Show(&CurrentScreen);
  screen->OnTick(30);
  EXPECT_EQ(machine->WindowPixel(25, 35), 0x00FF00u);

  screen->OnTick(30);
  ASSERT_EQ(screen->Clips().size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"screen removed", "clip death"}));
  EXPECT_EQ(second->x, 2) << "the walk goes on after a removal";
  EXPECT_EQ(machine->WindowPixel(25, 35), 0x0000FFu) << "the old place is repainted in the same tick";
}

}  // namespace

// The one mapping between window pixels and game pixels: pointer positions, the held
// pointer's band and the areas to show again, at whole and in-between scales and with
// the borders of a screen of other proportions.
#include "platform/viewport.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Viewport;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

Point ToGame(const Viewport& view, int x, int y) {
  Point p{};
  view.ToGame(x, y, p.x, p.y);
  return p;
}

void ExpectRect(const Rect& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

TEST(ViewportTest, TheWindowPixelsOfAGamePixelMapBackToIt) {
  const struct {
    const char* what;
    int windowW, windowH;
    int left, top, pictureW, pictureH;
  } cases[] = {
      {"1x", 800, 580, 0, 0, 800, 580},
      {"1.5x", 1200, 870, 0, 0, 1200, 870},
      {"2x", 1600, 1160, 0, 0, 1600, 1160},
      {"3x", 2400, 1740, 0, 0, 2400, 1740},
      {"fullscreen 1920 x 1080", 1920, 1080, 215, 0, 1490, 1080},
      {"fullscreen 1280 x 1024", 1280, 1024, 0, 48, 1280, 928},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Viewport view(800, 580, c.windowW, c.windowH);
    ExpectRect(view.Picture(), c.left, c.top, c.left + c.pictureW, c.top + c.pictureH);
    // The picture's corners are the game's corners; a pixel beyond them is beyond the game.
    EXPECT_EQ(ToGame(view, c.left, c.top), (Point{0, 0}));
    EXPECT_EQ(ToGame(view, c.left + c.pictureW - 1, c.top + c.pictureH - 1), (Point{799, 579}));
    EXPECT_EQ(ToGame(view, c.left - 1, c.top - 1), (Point{-1, -1}));
    EXPECT_EQ(ToGame(view, c.left + c.pictureW, c.top + c.pictureH), (Point{800, 580}));
    // Every game column's window pixels lead back to it, and no others do.
    for (int x = 0; x < 800; ++x) {
      const Rect w = view.ToWindow({x, 0, x + 1, 1});
      ASSERT_LT(w.left, w.right) << x;
      EXPECT_EQ(ToGame(view, w.left, c.top).x, x);
      EXPECT_EQ(ToGame(view, w.right - 1, c.top).x, x);
      EXPECT_EQ(ToGame(view, w.left - 1, c.top).x, x - 1);
    }
  }
}

TEST(ViewportTest, TheHeldPointersBandIsScaledAndShifted) {
  // The eraser's reach: the clipboard's width, a band near its foot.
  const Rect band{40, 500, 635, 560};
  ExpectRect(Viewport(800, 580, 800, 580).ToWindow(band), 40, 500, 635, 560);
  ExpectRect(Viewport(800, 580, 1600, 1160).ToWindow(band), 80, 1000, 1270, 1120);
  ExpectRect(Viewport(800, 580, 1200, 870).ToWindow(band), 60, 750, 953, 840);
  ExpectRect(Viewport(800, 580, 1920, 1080).ToWindow(band), 215 + 75, 932, 215 + 1183, 1043);
}

TEST(ViewportTest, AChangedAreaCoversEveryWindowPixelThatShowsAnyOfIt) {
  const Viewport half(800, 580, 1200, 870);
  // Game pixel 1 covers window pixels 1.5 to 3: window pixel 1 mixes it with pixel 0.
  ExpectRect(half.Covering({1, 1, 2, 2}), 1, 1, 3, 3);
  ExpectRect(half.Covering({0, 0, 2, 2}), 0, 0, 3, 3);
  ExpectRect(Viewport(800, 580, 1600, 1160).Covering({1, 1, 2, 2}), 2, 2, 4, 4);
  // Beyond the picture there is nothing to show.
  ExpectRect(half.Covering({-10, 570, 10, 600}), 0, 855, 15, 870);
  const Rect none = half.Covering({900, 0, 950, 10});
  EXPECT_EQ(none.left, none.right);
}

}  // namespace

// How large the window shows the game: the start scale for common screens, a wanted
// scale kept to what fits, and the steps of the scale keys.
#include "shell/display_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1280x1024 could hold 1.5 (1200x870) yet expects 1, and 5120x2880 expects 4 though 4.5 would fit,
// so the start scale keeps a margin beyond a bare fit.
TEST(DisplayScaleTest, TheStartScaleLeavesRoomAroundTheWindow) {
  const struct {
    int usableW, usableH;
    double scale;
  } cases[] = {
      {1920, 1080, 1.5}, {3840, 2160, 3}, {2560, 1440, 2}, {1280, 1024, 1},
      {1366, 768, 1},    {1024, 600, 1},  {2560, 1600, 2}, {5120, 2880, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usableW) + " x " + std::to_string(c.usableH));
    EXPECT_EQ(StartScale(800, 580, c.usableW, c.usableH), c.scale);
  }
}

// A scale off the half grid, such as 1.25, is kept as asked. 0, negative, NaN and infinite
// requests fall back to the start scale for that screen, and nothing goes below 1, even where
// 800x580 does not fit.
TEST(DisplayScaleTest, AWantedScaleIsKeptToWhatFits) {
  const struct {
    double wanted;
    int usableW, usableH;
    double scale;
  } cases[] = {
      {2, 2560, 1440, 2},       {2, 1920, 1080, 1.5},  {3, 1920, 1080, 1.5},  {1.25, 1920, 1080, 1.25},
      {0, 1920, 1080, 1.5},     {-1, 3840, 2160, 3},   {0.5, 1920, 1080, 1},  {2, 640, 480, 1},
      {NAN, 1920, 1080, 1.5},   {INFINITY, 1920, 1080, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wanted) + " on " + std::to_string(c.usableW) + " x " + std::to_string(c.usableH));
    EXPECT_EQ(FittingScale(c.wanted, 800, 580, c.usableW, c.usableH), c.scale);
  }
}

// Steps are 0.5, and the result stays between 1 and largest. A scale off the grid moves to the
// nearest half in the step's direction, so 1.25 goes to 1.5 or to 1.
TEST(DisplayScaleTest, TheScaleKeysStepByHalvesWithinWhatFits) {
  const struct {
    double scale;
    int steps;
    double largest, result;
  } cases[] = {
      {1, 1, 3, 1.5},  {1.5, 1, 3, 2}, {3, 1, 3, 3},    {1.5, 1, 1.5, 1.5},
      {2, -1, 3, 1.5}, {1, -1, 3, 1},  {1.25, 1, 3, 1.5}, {1.25, -1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " by " + std::to_string(c.steps));
    EXPECT_EQ(SteppedScale(c.scale, c.steps, c.largest), c.result);
  }
}

}  // namespace

// Trying a level as the level editor does: the demo's steering plays it on the seeds
// given, as levelsim's demo does, and says how it went.
#include "game/level_trial.h"

#include <gtest/gtest.h>

#include "gamescreen/field_pictures.h"

namespace {

class LevelTrialTest : public testing::Test {
protected:
  static void SetUpTestSuite() { set_ = new LevelSet(LoadLevelSet(GameFolder(BLOTRIX_GAME_DIR))); }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }

  static LevelTrial Try(int level, const TrialLimits& limits = {}, bool stopped = false) {
    const std::atomic<bool> stop{stopped};
    return TryLevel(set_->config, set_->params, set_->measures, level, {1}, stop, limits);
  }

  static LevelSet* set_;
};

LevelSet* LevelTrialTest::set_ = nullptr;

TEST_F(LevelTrialTest, SaysHowLongTheDemoTookOrWhyItStopped) {
  // levelsim --seed 1 --player demo 1: "cleared in 0m25s".
  const LevelTrial cleared = Try(1);
  EXPECT_EQ(cleared.cleared, 1);
  EXPECT_EQ(TrialText(cleared), "Cleared by the demo in 1 play, in 0m25s at most");

  const LevelTrial late = Try(1, {.gameTimeMs = 3000});
  EXPECT_EQ(late.cleared, 0);
  EXPECT_TRUE(TrialText(late).starts_with("Not cleared in 1 play: out of time after 0m03s (left: ")) << TrialText(late);

  const LevelTrial idle = Try(1, {.stallMs = 600});
  EXPECT_TRUE(TrialText(idle).starts_with("Not cleared in 1 play: no blot taken away for 0m00s")) << TrialText(idle);

  const LevelTrial asked = Try(1, {}, true);
  EXPECT_TRUE(asked.interrupted);
  EXPECT_EQ(asked.plays, 0);
}

}  // namespace

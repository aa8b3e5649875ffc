/*
 * Checks a GameScreen built on a headless test window: it reports game state 0 both before and
 * after NewGame, NewGame clears the score and both pending flags, and StartDemo saves the player's
 * options, which StopDemo then restores.
 */
#include "gamescreen/game_screen.h"

#include <gtest/gtest.h>

#include "support/headless.h"

namespace {

class PlainGameScreenTest : public HeadlessTest {
protected:
  // Each test builds its screen on this window; it uses the fixture's machine, which the
  // HeadlessTest base constructs before this member.
  TestWindow window{*machine};
};

TEST_F(PlainGameScreenTest, APlainGameScreenNeverReportsAnEndOfGame) {
  GameScreen screen(window);
  EXPECT_EQ(screen.GetGameState(), 0);
  screen.NewGame();
  EXPECT_EQ(screen.GetGameState(), 0);
}

TEST_F(PlainGameScreenTest, NewGameClearsTheScoreAndThePendingFlags) {
  GameScreen screen(window);
  screen.Score = 120;
  screen.EndGame();
  screen.QueueNewGame();
  screen.NewGame();
  EXPECT_EQ(screen.Score, 0);
  EXPECT_FALSE(screen.GameOverPending());
  EXPECT_FALSE(screen.NewGameQueued());
}

TEST_F(PlainGameScreenTest, TheDemoKeepsTheOptionsAndGivesThemBack) {
  GameScreen screen(window);
  screen.SoundOn = false;
  screen.Skill = 2;
  screen.GameSpeed = 5;
  screen.Score = 4321;
  screen.GameKind = 1;
  screen.GameRuledBy = 1;
  screen.Pause();
  screen.StartDemo();
  EXPECT_FALSE(screen.Paused);  // the demo resumes a paused game first
  EXPECT_TRUE(screen.demoRunning);
  EXPECT_EQ(screen.snapshotText, "0 1 0 2 5 4321 1 1 ");
  // These values, changed while the demo runs, are overwritten by StopDemo with the ones saved at
  // StartDemo.
  screen.Skill = 0;
  screen.Score = 7;
  screen.SoundOn = true;
  screen.StopDemo();
  EXPECT_FALSE(screen.demoRunning);
  EXPECT_FALSE(screen.SoundOn);
  EXPECT_EQ(screen.Skill, 2);
  EXPECT_EQ(screen.Score, 4321);
  EXPECT_EQ(screen.ScoreCategory(), "102");
}

}  // namespace

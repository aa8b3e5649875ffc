/*
 * Runs the whole window as it starts up and checks that the game screen's panel buttons open the
 * score and confirmation screens built at start-up. Space skips the intro, and the game-over
 * screen is then reached through the game screen's menus. Top Ten, New Game and Exit are each
 * pressed in turn; the test checks the screen's type and geometry, then leaves it by key. Every
 * screen must hand control back to the game screen, and a confirmed restart is queued rather than
 * started.
 */
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "gamescreen/game_screen.h"
#include "menus/confirmation.h"
#include "menus/game_over_screen.h"
#include "menus/top_ten_screen.h"
#include "platform/platform.h"
#include "support/game_dir.h"

namespace {

class ScoreScreensStartUpTest : public StartUpTest {
protected:
  // Clicks the centre of a panel button by passing its own coordinates straight to the window.
  // Unlike the fixture's Click, no screen offset is added.
  static void Press(MainWindow& window, GameScreen::PanelButton which) {
    const Sprite& button = *window.GameField()->ButtonOf(which);
    const int x = static_cast<int>(button.x) + button.width / 2, y = static_cast<int>(button.y) + button.height / 2;
    window.OnLButtonDown(x, y);
    window.OnLButtonUp(x, y);
  }
};

TEST_F(ScoreScreensStartUpTest, ThePanelButtonsOpenTheScreensStartUpBuilt) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  window.OnKeyDown(platform::KeySpace, 0);  // past the intro
  GameScreen* game = window.GameField();
  ASSERT_EQ(window.CurrentScreen(), game);
  auto* gameOver = dynamic_cast<GameOverScreen*>(game->menus.gameOver);
  ASSERT_NE(gameOver, nullptr);
  // The same left and height the top-ten tests give their screens.
  EXPECT_EQ(gameOver->Left(), 185);
  EXPECT_EQ(gameOver->Height(), 561);

  Press(window, GameScreen::PanelButton::TopTen);
  auto* topTen = dynamic_cast<TopTenScreen*>(window.CurrentScreen());
  ASSERT_NE(topTen, nullptr);
  EXPECT_EQ(topTen->Top(), 10);
  EXPECT_EQ(topTen->Listed(0).name, "NOBODY");
  window.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window.CurrentScreen(), game);

  // With a score set, New Game is expected to open the restart confirmation, and Enter on it to
  // queue a new game.
  game->Score = 10;
  Press(window, GameScreen::PanelButton::NewGame);
  auto* restart = dynamic_cast<RestartConfirmation*>(window.CurrentScreen());
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->Left(), 190);
  EXPECT_EQ(restart->Top(), 187);
  window.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window.CurrentScreen(), game);
  EXPECT_TRUE(game->NewGameQueued());

  Press(window, GameScreen::PanelButton::Exit);
  auto* exit = dynamic_cast<ExitConfirmation*>(window.CurrentScreen());
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->Width(), 318);
  EXPECT_EQ(exit->Height(), 206);
  window.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window.CurrentScreen(), game) << "cancelling the exit carries on";
  // Ends the window inside the test, after every check has run.
  window.OnDestroy();
}

}  // namespace

/*
 * Runs the full start-up through MainWindow. A key skips the intro, then F1 and the game panel's
 * Options button open the help and options screens that start-up built, and Escape returns each
 * time to the game screen.
 */
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "gamescreen/game_screen.h"
#include "menus/help_screen.h"
#include "menus/options_screen.h"
#include "platform/platform.h"
#include "support/game_dir.h"

namespace {

using MenuStartUpTest = StartUpTest;

TEST_F(MenuStartUpTest, TheHelpKeyAndTheOptionsButtonOpenTheScreensStartUpBuilt) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  window.OnKeyDown(platform::KeySpace, 0);  // past the intro
  GameScreen* game = window.GameField();
  ASSERT_EQ(window.CurrentScreen(), game);

  window.OnKeyDown(platform::KeyF1, 0);
  auto* help = dynamic_cast<HelpScreen*>(window.CurrentScreen());
  ASSERT_NE(help, nullptr);
  // 550 wide and centred in the 800-wide window: (800 - 550) / 2 = 75.
  EXPECT_EQ(help->Left(), 75);
  EXPECT_EQ(help->Width(), 550);
  window.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window.CurrentScreen(), game);

  const Sprite& button = *game->ButtonOf(GameScreen::PanelButton::Options);
  // The middle of the Options button, whose float x and y are cut to int first.
  const int x = static_cast<int>(button.x) + button.width / 2, y = static_cast<int>(button.y) + button.height / 2;
  window.OnLButtonDown(x, y);
  window.OnLButtonUp(x, y);
  auto* options = dynamic_cast<OptionsScreen*>(window.CurrentScreen());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Left(), 185);
  window.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window.CurrentScreen(), game);
  window.OnDestroy();
}

}  // namespace

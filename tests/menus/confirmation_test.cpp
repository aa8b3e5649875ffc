#include "menus/confirmation.h"

#include <gtest/gtest.h>

#include "menus/screens_fixture.h"

namespace {

using ConfirmationTest = MenuScreensTest;

TEST_F(ConfirmationTest, TheRestartAnswerGoesIntoNewGameNeeded) {
  RestartConfirmation restart(*window, 190, 187, 318, 206);
  restart.Build();
  const struct {
    int key;
    bool before;
    int result;
    bool after;
  } cases[] = {{platform::KeyEnter, false, 0, true}, {platform::KeyEscape, true, 1, false}};
  for (const auto& c : cases) {
    GameScreen::NewGameNeeded = c.before;
    restart.Show(&CurrentScreen);
    restart.OnKeyDown(c.key, 0);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(game->closed.back().second, c.result);
    EXPECT_EQ(GameScreen::NewGameNeeded, c.after) << "key " << c.key;
  }
}

TEST_F(ConfirmationTest, TheRestartButtonsSitFortyPixelsAboveTheBottom) {
  RestartConfirmation restart(*window, 190, 187, 318, 206);
  restart.Build();
  EXPECT_EQ(restart.AcceptButton()->x, 55);
  EXPECT_EQ(restart.AcceptButton()->y, 206 - 30 - 40);
  EXPECT_EQ(restart.CancelButton()->x, 318 - 64 - 55);
  EXPECT_EQ(restart.Title()->y, 45);
  EXPECT_EQ(restart.Title()->x, (318 - 200) / 2);
}

TEST_F(ConfirmationTest, TheExitMiddleButtonGivesThreeBetweenYesAndCancel) {
  ExitConfirmation exit(*window, 190, 187, 318, 206);
  exit.Build();
  const Control& yes = *exit.AcceptButton();
  const Control& cancel = *exit.CancelButton();
  const Control& middle = *exit.MiddleButton();
  EXPECT_EQ(yes.x, 20);
  EXPECT_EQ(cancel.x, 318 - 70 - 20);
  EXPECT_EQ(middle.x, 80 + (228 - 64 - 80) * 0.5);
  EXPECT_EQ(middle.y, yes.y);

  const struct {
    const Sprite* button;
    int result;
  } cases[] = {{&yes, 0}, {&middle, 3}, {&cancel, 1}};
  for (const auto& c : cases) {
    exit.Show(&CurrentScreen);
    Click(exit, *c.button);
    EXPECT_EQ(CurrentScreen, game.get());
    EXPECT_EQ(game->closed.back().second, c.result);
  }
  // No key gives 3.
  for (const int key : {platform::KeyEnter, platform::KeyEscape}) {
    exit.Show(&CurrentScreen);
    exit.OnKeyDown(key, 0);
    EXPECT_EQ(game->closed.back().second, key == platform::KeyEnter ? 0 : 1);
  }
}

}  // namespace

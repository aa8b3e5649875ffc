#include "menus/confirmation.h"

#include <gtest/gtest.h>

#include <vector>

#include "menus/screens_fixture.h"

namespace {

using ConfirmationTest = MenuScreensTest;

TEST_F(ConfirmationTest, TheRestartAnswerGoesToTheScreenThatAsked) {
  RestartConfirmation restart(*window, 190, 187, 318, 206);
  restart.Build();
  const struct {
    int key;
    int result;
  } cases[] = {{platform::KeyEnter, 0}, {platform::KeyEscape, 1}};
  for (const auto& c : cases) {
    restart.Show();
    restart.OnKeyDown(c.key, 0);
    EXPECT_EQ(window->CurrentScreen(), game.get());
    EXPECT_EQ(game->closed.back().second, c.result) << "key " << c.key;
  }
}

// Every confirmation has its buttons on one line at the same height, centred together
// 24 pixels apart (Yes 60, No 64 and Cancel 70 wide).
TEST_F(ConfirmationTest, ButtonsStandOnOneLineCentredTogether) {
  RestartConfirmation restart(*window, 190, 187, 318, 206);
  ClearTopTenConfirmation clear(*window, 190, 187, 318, 206);
  ExitConfirmation exit(*window, 190, 187, 318, 206);
  for (Confirmation* confirmation : std::initializer_list<Confirmation*>{&restart, &clear, &exit}) confirmation->Build();
  const struct {
    const char* name;
    std::vector<const Control*> buttons;
    std::vector<int> xs;
  } cases[] = {{"restart", {restart.AcceptButton(), restart.CancelButton()}, {85, 169}},
               {"clear", {clear.AcceptButton(), clear.CancelButton()}, {85, 169}},
               {"exit", {exit.AcceptButton(), exit.MiddleButton(), exit.CancelButton()}, {38, 122, 210}}};
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ(c.buttons[i]->x, c.xs[i]) << c.name << " " << i;
      EXPECT_EQ(c.buttons[i]->y, 206 - 45 - 30) << c.name << " " << i;
    }
  }
  EXPECT_EQ(restart.Title()->y, 45);
  EXPECT_EQ(restart.Title()->x, (318 - 200) / 2);
}

// With buttons as wide as the game's own (86 pixels), three in a row would reach the
// sheet's torn sides at the usual gap: the gap narrows to keep them on the plain paper;
// two keep the usual gap.
TEST_F(ConfirmationTest, ButtonsKeepClearOfTheSheetsTornSides) {
  for (const int index : {4, 5, 6}) window->sharedImages.buttons[index] = MakeControl<Button>(3, 86, 30);
  ExitConfirmation exit(*window, 190, 187, 318, 206);
  RestartConfirmation restart(*window, 190, 187, 318, 206);
  exit.Build();
  restart.Build();
  const Control* row[] = {exit.AcceptButton(), exit.MiddleButton(), exit.CancelButton()};
  for (const Control* button : row) {
    EXPECT_GE(button->x, 18);
    EXPECT_LE(button->x + button->width, 318 - 18);
  }
  EXPECT_EQ(row[1]->x - (row[0]->x + 86), row[2]->x - (row[1]->x + 86)) << "even gaps";
  EXPECT_EQ(restart.CancelButton()->x - (restart.AcceptButton()->x + 86), 24);
}

TEST_F(ConfirmationTest, TheExitMiddleButtonGivesThreeBetweenYesAndCancel) {
  ExitConfirmation exit(*window, 190, 187, 318, 206);
  exit.Build();
  const Control& yes = *exit.AcceptButton();
  const Control& cancel = *exit.CancelButton();
  const Control& middle = *exit.MiddleButton();

  const struct {
    const Sprite* button;
    int result;
  } cases[] = {{&yes, 0}, {&middle, 3}, {&cancel, 1}};
  for (const auto& c : cases) {
    exit.Show();
    Click(exit, *c.button);
    EXPECT_EQ(window->CurrentScreen(), game.get());
    EXPECT_EQ(game->closed.back().second, c.result);
  }
  // No key gives 3.
  for (const int key : {platform::KeyEnter, platform::KeyEscape}) {
    exit.Show();
    exit.OnKeyDown(key, 0);
    EXPECT_EQ(game->closed.back().second, key == platform::KeyEnter ? 0 : 1);
  }
}

}  // namespace

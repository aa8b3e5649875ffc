/*
 * Drives AOptionsWnd over a recording AGameWnd in a headless window, with test pictures held in
 * the global BackgroundImages and ButtonImages tables. Screens are shown through the shared
 * CurrentScreen pointer. A new game is signalled by the static AGameWnd::NewGameNeeded flag, so
 * the flag is reset around each test. The tests check the opening choices, closing at once on an
 * unchanged skill, the restart confirmation for a new one, Escape discarding edits, and labels
 * choosing nothing.
 */
#include "menus/options_wnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gamescreen/game_wnd.h"
#include "gfx/look_clips.h"
#include "menus/confirm_wnd.h"
#include "menus/shared_images.h"
#include "menus/stand_in_pictures.h"
#include "platform/platform.h"
#include "support/headless.h"

namespace {

// A game screen that notes what the screens above it reported.
class RecordingGame : public AGameWnd {
public:
  using AGameWnd::AGameWnd;
  void OnChildClosed(OEngine* screen, int result) override { closed.emplace_back(screen, result); }
  std::vector<std::pair<OEngine*, int>> closed;
};

class OptionsWndTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InstallPictures();
    window = std::make_unique<TestWindow>();
    game = std::make_unique<RecordingGame>(*window);
    // Screens are shown through the address of CurrentScreen, which the tests read to see which
    // screen is up.
    game->Show(&CurrentScreen);
    // Static and shared by every test, so it is cleared before any skill choice that could set it.
    AGameWnd::NewGameNeeded = false;
    game->Level = AOptionsWnd::Expert;
    game->GameRuledBy = AOptionsWnd::Keyboard;
    game->Sound = false;
    options = std::make_unique<AOptionsWnd>(*window, *game, 185, 10, 323, 561);
    options->Build();
    restart = std::make_unique<ARestartWnd>(*window, 190, 187, 318, 206);
    restart->Build();
    game->menus.restart = restart.get();
    options->Show(&CurrentScreen);
  }
  void TearDown() override {
    // Cleared again so that a new game queued here does not show in a later test.
    AGameWnd::NewGameNeeded = false;
    options.reset();
    // The picture tables are global; emptying them keeps one test's pictures out of the next.
    BackgroundImages.clear();
    ButtonImages.clear();
    HeadlessTest::TearDown();
  }

  // Frame, labels and buttons at the sizes of the game's own pictures.
  static void InstallPictures() {
    const BackgroundSize backgrounds[] = {
        {0, {64, 64}},   {1, {22, 511}},  {2, {323, 24}},  {3, {24, 511}},  {4, {323, 26}},
        {9, {130, 26}},  {10, {130, 26}}, {11, {130, 26}}, {12, {130, 26}}, {13, {130, 26}},
        {14, {130, 26}}, {16, {220, 54}}, {28, {200, 30}}, {33, {140, 30}}, {34, {140, 30}},
        {40, {130, 26}}, {42, {318, 206}}};
    InstallBackgrounds(backgrounds);
    // The buttons at indices 4, 5, 6 and 23 share one set of arguments, and 21 and 22 share
    // another.
    for (int index : {4, 5, 6, 23}) ButtonImages[index] = MakeControl<OClipButton>(3, 86, 30);
    for (int index : {21, 22}) ButtonImages[index] = MakeControl<OClipButton>(6, 22, 22);
  }

  // A press and release in the middle of a clip, in window coordinates.
  void Click(const OClip& clip) {
    // Adds the screen's offset: a 130-wide clip at x 20 is pressed at 185 + 20 + 65 = 270.
    const int x = options->Left() + static_cast<int>(clip.x) + clip.width / 2;
    const int y = options->Top() + static_cast<int>(clip.y) + clip.height / 2;
    // Sent to CurrentScreen, so the click reaches the restart confirmation while it is up.
    CurrentScreen->OnLButtonDown(x, y);
    CurrentScreen->OnLButtonUp(x, y);
  }
  // What the window shows in the middle of a clip.
  std::uint32_t WindowLook(const OClip& clip) const {
    return machine->WindowPixel(options->Left() + static_cast<int>(clip.x) + clip.width / 2,
                                options->Top() + static_cast<int>(clip.y) + clip.height / 2);
  }
  void ClickSkill(int level) { Click(*options->SkillGroup().Boxes()[level]); }
  void Key(int key) { CurrentScreen->OnKeyDown(key, 0); }

  // One report from the options screen: 0 after accepting, 1 after Escape in these tests.
  std::vector<std::pair<OEngine*, int>> Closed(int result) const { return {{options.get(), result}}; }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<RecordingGame> game;
  std::unique_ptr<AOptionsWnd> options;
  std::unique_ptr<ARestartWnd> restart;
};

TEST_F(OptionsWndTest, OpensWithTheGameScreensOptions) {
  EXPECT_EQ(options->SkillGroup().Selected(), AOptionsWnd::Expert);
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(options->SkillGroup().Boxes()[level]->checked, level == AOptionsWnd::Expert) << level;
  }
  EXPECT_EQ(options->ControlGroup().Selected(), AOptionsWnd::Keyboard);
  EXPECT_FALSE(options->SoundBox()->checked);
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Expert);
}

TEST_F(OptionsWndTest, AcceptingTheSameSkillClosesAtOnceWithTheOtherChoices) {
  Click(*options->SoundBox());
  Click(*options->ControlGroup().Boxes()[AOptionsWnd::Mouse]);
  Click(*options->AcceptButton());
  EXPECT_EQ(CurrentScreen, game.get());
  EXPECT_EQ(game->closed, Closed(0));
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Expert);
  EXPECT_TRUE(options->SoundChosen());
  EXPECT_EQ(options->ChosenControlMode(), AOptionsWnd::Mouse);
  // The flag stays false because the skill never left Expert.
  EXPECT_FALSE(AGameWnd::NewGameNeeded);
}

TEST_F(OptionsWndTest, ASkillChangedAndChangedBackNeedsNoConfirmation) {
  // Only the final skill is compared with the starting one.
  ClickSkill(AOptionsWnd::Custom);
  ClickSkill(AOptionsWnd::Expert);
  Key(platform::KeyEnter);
  EXPECT_EQ(CurrentScreen, game.get());
  EXPECT_EQ(game->closed, Closed(0));
}

TEST_F(OptionsWndTest, EscapeDiscardsEveryChange) {
  ClickSkill(AOptionsWnd::Master);
  Click(*options->SoundBox());
  Click(*options->ControlGroup().Boxes()[AOptionsWnd::Mouse]);
  Key(platform::KeyEscape);
  EXPECT_EQ(game->closed, Closed(1));
  EXPECT_EQ(game->Level, AOptionsWnd::Expert);

  // Showing again rebuilds the choices from the game, dropping every discarded edit.
  options->Show(&CurrentScreen);
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Expert);
  EXPECT_TRUE(options->SkillGroup().Boxes()[AOptionsWnd::Expert]->checked);
  EXPECT_FALSE(options->SkillGroup().Boxes()[AOptionsWnd::Master]->checked);
  EXPECT_FALSE(options->SoundBox()->checked);
  EXPECT_EQ(options->ChosenControlMode(), AOptionsWnd::Keyboard);
}

TEST_F(OptionsWndTest, ANewSkillIsAcceptedOnlyThroughTheConfirmation) {
  ClickSkill(AOptionsWnd::Novice);
  Click(*options->SoundBox());
  // A different skill makes Enter raise the confirmation instead of closing.
  Key(platform::KeyEnter);
  EXPECT_EQ(CurrentScreen, restart.get());
  EXPECT_TRUE(game->closed.empty());

  // Enter in the confirmation closes the options with 0 and sets NewGameNeeded.
  Key(platform::KeyEnter);
  EXPECT_EQ(CurrentScreen, game.get());
  EXPECT_EQ(game->closed, Closed(0));
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Novice);
  EXPECT_TRUE(options->SoundChosen());
  EXPECT_TRUE(AGameWnd::NewGameNeeded);
}

TEST_F(OptionsWndTest, DecliningTheConfirmationRestoresTheStartingSkillAndKeepsTheRest) {
  ClickSkill(AOptionsWnd::Master);
  Click(*options->SoundBox());
  Click(*options->AcceptButton());
  ASSERT_EQ(CurrentScreen, restart.get());
  // Escape in the confirmation returns to the options with Expert checked again, both in state and
  // on screen, while the sound change stays.
  Key(platform::KeyEscape);
  EXPECT_EQ(CurrentScreen, options.get());
  EXPECT_TRUE(game->closed.empty());
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Expert);
  EXPECT_EQ(options->SkillGroup().Selected(), AOptionsWnd::Expert);
  EXPECT_EQ(WindowLook(*options->SkillGroup().Boxes()[AOptionsWnd::Expert]), LookColour(1)) << "checked";
  EXPECT_EQ(WindowLook(*options->SkillGroup().Boxes()[AOptionsWnd::Master]), LookColour(0)) << "unchecked";
  EXPECT_TRUE(options->SoundChosen()) << "the other choices stay as edited";

  // With the starting skill back, Enter closes without asking.
  Key(platform::KeyEnter);
  EXPECT_EQ(game->closed, Closed(0)) << "the skill is the starting one again: no question";
}

TEST_F(OptionsWndTest, ClickingALabelChoosesNothing) {
  Click(*options->SkillGroup().Labels()[AOptionsWnd::Master]);
  Click(*options->ControlGroup().Labels()[AOptionsWnd::Mouse]);
  EXPECT_EQ(options->ChosenLevel(), AOptionsWnd::Expert);
  EXPECT_EQ(options->ControlGroup().Selected(), AOptionsWnd::Keyboard);
}

}  // namespace

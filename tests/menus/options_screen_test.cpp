/*
 * Drives the options screen over a recording game screen in a headless window, with test pictures
 * and a click sound. It checks that the screen opens with the game's skill, control mode and
 * sound. Accepting an unchanged skill closes at once, a new skill must pass the restart
 * confirmation, and Escape discards those choices. The paged settings (volume, palette, speed,
 * calm, fullscreen, window size and key bindings) are stepped with keys, mouse and gamepad. Each
 * change is written to the player's file at once, which the tests read back.
 */
#include "menus/options_screen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gamescreen/game_screen.h"
#include "gfx/look_sprites.h"
#include "menus/confirmation.h"
#include "menus/stand_in_pictures.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "platform/headless_audio.h"
#include "sound/wav_fixture.h"
#include "support/scratch_dir.h"

namespace {

// A game screen that notes what the screens above it reported.
class RecordingGame : public GameScreen {
public:
  using GameScreen::GameScreen;
  // Keeps every close report in order, so a test can tell no close from one close or several.
  void OnChildClosed(Screen* screen, int result) override { closed.emplace_back(screen, result); }
  std::vector<std::pair<Screen*, int>> closed;
};

class OptionsScreenTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    auto ownAudio = std::make_unique<platform::HeadlessAudio>();
    // Keeps a raw pointer before ownership passes to the machine, to read the samples played
    // later.
    audio = ownAudio.get();
    machine->UseAudio(std::move(ownAudio));
    window = std::make_unique<TestWindow>(*machine);
    window->interfaceSound.Load(0, dir.Write("click.wav", CanonicalWav(Samples(64))));
    InstallPictures(window->sharedImages);
    game = std::make_unique<RecordingGame>(*window);
    game->Show();
    // Set before the options screen is built and shown, so it opens with Expert, Keyboard and no
    // sound.
    game->Skill = OptionsScreen::Expert;
    game->GameRuledBy = OptionsScreen::Keyboard;
    game->SoundOn = false;
    game->dataFilePath = dir.PathOf("blotrix.dat");
    options = std::make_unique<OptionsScreen>(*window, *game, 185, 10, 323, 561);
    options->Build();
    restart = std::make_unique<RestartConfirmation>(*window, 190, 187, 318, 206);
    restart->Build();
    // Through this pointer the options screen reaches the confirmation it raises for a new skill.
    game->menus.restart = restart.get();
    options->Show();
  }
  void TearDown() override {
    // The options screen goes first, before the base tear-down runs and before the remaining
    // members are destroyed.
    options.reset();
    HeadlessTest::TearDown();
  }

  // Frame, labels and buttons at the sizes of the game's own pictures.
  static void InstallPictures(SharedImages& images) {
    // Picture index and size pairs; 42 is the confirmation sheet, 318 by 206, the same size as the
    // restart confirmation built in SetUp.
    const BackgroundSize backgrounds[] = {
        {0, {64, 64}},   {1, {22, 511}},  {2, {323, 24}},  {3, {24, 511}},  {4, {323, 26}},
        {9, {130, 26}},  {10, {130, 26}}, {11, {130, 26}}, {12, {130, 26}}, {13, {130, 26}},
        {14, {130, 26}}, {16, {220, 54}}, {28, {200, 30}}, {33, {140, 30}}, {34, {140, 30}},
        {40, {130, 26}}, {42, {318, 206}}};
    InstallBackgrounds(images, backgrounds);
    for (int index : {4, 5, 6, 23}) images.buttons[index] = MakeControl<Button>(3, 86, 30);
    for (int index : {21, 22}) images.buttons[index] = MakeControl<Button>(6, 22, 22);
    for (int index : {19, 20}) images.buttons[index] = MakeControl<Button>(3, 30, 30);
  }

  // A press and release in the middle of a sprite, in window coordinates.
  void Click(const Sprite& sprite) {
    // Sprite positions are relative to the screen, so the screen's Left and Top are added: a
    // 130-wide sprite at x 20 is pressed at 185 + 20 + 65 = 270.
    const int x = options->Left() + static_cast<int>(sprite.x) + sprite.width / 2;
    const int y = options->Top() + static_cast<int>(sprite.y) + sprite.height / 2;
    // Sent to whichever screen is current, so the same helper reaches the restart confirmation
    // while it is up.
    window->CurrentScreen()->OnLButtonDown(x, y);
    window->CurrentScreen()->OnLButtonUp(x, y);
  }
  // What the window shows in the middle of a sprite.
  std::uint32_t WindowLook(const Sprite& sprite) const {
    return machine->WindowPixel(options->Left() + static_cast<int>(sprite.x) + sprite.width / 2,
                                options->Top() + static_cast<int>(sprite.y) + sprite.height / 2);
  }
  void ClickSkill(int level) { Click(*options->SkillGroup().Boxes()[level]); }
  void Key(int key) { window->CurrentScreen()->OnKeyDown(key, 0); }

  // The expected close record is one report from the options screen: 0 after accepting, 1 after
  // Escape in these tests.
  std::vector<std::pair<Screen*, int>> Closed(int result) const { return {{options.get(), result}}; }

  // A release on the sprite at `share` of its width from its left.
  void ClickAcross(const Sprite& sprite, double share) {
    // The share picks the part of a stepper that is pressed: on a 200-wide stepper at x 10, 0.1
    // presses at 185 + 10 + 20 = 215, in its left half.
    const int x = options->Left() + static_cast<int>(sprite.x + sprite.width * share);
    const int y = options->Top() + static_cast<int>(sprite.y) + sprite.height / 2;
    window->CurrentScreen()->OnLButtonDown(x, y);
    window->CurrentScreen()->OnLButtonUp(x, y);
  }
  // Tab until the control has the focus.
  void TabTo(const Control* control) {
    // At most 20 Tabs; the assertion fails if the control never comes into the focus order.
    for (int i = 0; i < 20 && options->Focus() != control; ++i) Key(platform::KeyTab);
    ASSERT_EQ(options->Focus(), control);
  }
  // The options as the player's file has them now.
  SavedOptions Saved() {
    ConfigTree tree;
    SavedOptions saved;
    ScoreTable table;
    // Reads the whole file into fresh objects and keeps only the options, so the result shows what
    // was written, not what the game holds.
    LoadSavedData(game->dataFilePath, tree, saved, table);
    return saved;
  }

  ScratchDir dir;
  platform::HeadlessAudio* audio = nullptr;
  std::unique_ptr<TestWindow> window;
  std::unique_ptr<RecordingGame> game;
  std::unique_ptr<OptionsScreen> options;
  std::unique_ptr<RestartConfirmation> restart;
};

TEST_F(OptionsScreenTest, OpensWithTheGameScreensOptions) {
  EXPECT_EQ(options->SkillGroup().Selected(), OptionsScreen::Expert);
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(options->SkillGroup().Boxes()[level]->checked, level == OptionsScreen::Expert) << level;
  }
  EXPECT_EQ(options->ControlGroup().Selected(), OptionsScreen::Keyboard);
  EXPECT_FALSE(options->SoundBox()->checked);
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Expert);
}

// A skill that play raised is said under the skill choices, while that game lasts.
TEST_F(OptionsScreenTest, ASkillRaisedByPlayIsSaid) {
  // The line exists even while hidden, and it starts hidden.
  ASSERT_NE(options->SkillRaisedLine(), nullptr);
  EXPECT_FALSE(options->SkillRaisedLine()->visible);
  // Escape closes the screen so that Show can run again; each showing takes the line's visibility
  // from the game's raisedSkill.
  Key(platform::KeyEscape);
  game->raisedSkill = OptionsScreen::Expert;
  options->Show();
  EXPECT_TRUE(options->SkillRaisedLine()->visible);
  EXPECT_EQ(FramedScreen::SkillRaisedWords(game->raisedSkill), "Play raised the skill to Expert.");
  const Bitmap& image = *options->SkillRaisedLine()->frames.back();
  int ink = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ink += image.GetPixel(x, y) != 0xE6E6E6;
  EXPECT_GT(ink, 0) << "the words are drawn, not cut off by the line's height";
  Key(platform::KeyEscape);
  game->raisedSkill.reset();
  options->Show();
  EXPECT_FALSE(options->SkillRaisedLine()->visible);
}

TEST_F(OptionsScreenTest, AcceptingTheSameSkillClosesAtOnceWithTheOtherChoices) {
  // Sound and control mode change but the skill stays Expert, so Accept closes with 0 and queues
  // no new game.
  Click(*options->SoundBox());
  Click(*options->ControlGroup().Boxes()[OptionsScreen::Mouse]);
  Click(*options->AcceptButton());
  EXPECT_EQ(window->CurrentScreen(), game.get());
  EXPECT_EQ(game->closed, Closed(0));
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Expert);
  EXPECT_TRUE(options->SoundChosen());
  EXPECT_EQ(options->ChosenControlMode(), OptionsScreen::Mouse);
  EXPECT_FALSE(game->NewGameQueued());
}

TEST_F(OptionsScreenTest, ASkillChangedAndChangedBackNeedsNoConfirmation) {
  // Only the final skill is compared with the starting one; passing through Custom does not count
  // as a change.
  ClickSkill(OptionsScreen::Custom);
  ClickSkill(OptionsScreen::Expert);
  Key(platform::KeyEnter);
  EXPECT_EQ(window->CurrentScreen(), game.get());
  EXPECT_EQ(game->closed, Closed(0));
}

TEST_F(OptionsScreenTest, EscapeDiscardsEveryChange) {
  ClickSkill(OptionsScreen::Master);
  Click(*options->SoundBox());
  Click(*options->ControlGroup().Boxes()[OptionsScreen::Mouse]);
  Key(platform::KeyEscape);
  // Escape reports 1 and leaves the game's skill as it was.
  EXPECT_EQ(game->closed, Closed(1));
  EXPECT_EQ(game->Skill, OptionsScreen::Expert);

  // Showing again rebuilds every choice from the game, so none of the discarded edits remain.
  options->Show();
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Expert);
  EXPECT_TRUE(options->SkillGroup().Boxes()[OptionsScreen::Expert]->checked);
  EXPECT_FALSE(options->SkillGroup().Boxes()[OptionsScreen::Master]->checked);
  EXPECT_FALSE(options->SoundBox()->checked);
  EXPECT_EQ(options->ChosenControlMode(), OptionsScreen::Keyboard);
}

TEST_F(OptionsScreenTest, ANewSkillIsAcceptedOnlyThroughTheConfirmation) {
  ClickSkill(OptionsScreen::Novice);
  Click(*options->SoundBox());
  // A different skill sends Enter to the restart confirmation instead of closing, and nothing is
  // reported yet.
  Key(platform::KeyEnter);
  EXPECT_EQ(window->CurrentScreen(), restart.get());
  EXPECT_TRUE(game->closed.empty());

  // Enter in the confirmation accepts: the options screen closes with 0, keeps the sound change
  // and queues a new game.
  Key(platform::KeyEnter);
  EXPECT_EQ(window->CurrentScreen(), game.get());
  EXPECT_EQ(game->closed, Closed(0));
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Novice);
  EXPECT_TRUE(options->SoundChosen());
  EXPECT_TRUE(game->NewGameQueued());
}

TEST_F(OptionsScreenTest, DecliningTheConfirmationRestoresTheStartingSkillAndKeepsTheRest) {
  ClickSkill(OptionsScreen::Master);
  Click(*options->SoundBox());
  Click(*options->AcceptButton());
  ASSERT_EQ(window->CurrentScreen(), restart.get());
  // Escape in the confirmation goes back to the options screen, not to the game.
  Key(platform::KeyEscape);
  EXPECT_EQ(window->CurrentScreen(), options.get());
  EXPECT_TRUE(game->closed.empty());
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Expert);
  EXPECT_EQ(options->SkillGroup().Selected(), OptionsScreen::Expert);
  // The drawn window is checked as well as the state, against the checked and unchecked look
  // colours.
  EXPECT_EQ(WindowLook(*options->SkillGroup().Boxes()[OptionsScreen::Expert]), LookColour(1)) << "checked";
  EXPECT_EQ(WindowLook(*options->SkillGroup().Boxes()[OptionsScreen::Master]), LookColour(0)) << "unchecked";
  EXPECT_TRUE(options->SoundChosen()) << "the other choices stay as edited";

  Key(platform::KeyEnter);
  EXPECT_EQ(game->closed, Closed(0)) << "the skill is the starting one again: no question";
}

TEST_F(OptionsScreenTest, ClickingALabelChoosesNothing) {
  // The labels sit beside the boxes but choose nothing; clicking them changes neither group.
  Click(*options->SkillGroup().Labels()[OptionsScreen::Master]);
  Click(*options->ControlGroup().Labels()[OptionsScreen::Mouse]);
  EXPECT_EQ(options->ChosenLevel(), OptionsScreen::Expert);
  EXPECT_EQ(options->ControlGroup().Selected(), OptionsScreen::Keyboard);
}

// The pages go round with Page Up and Page Down; each shows only its own choices.
TEST_F(OptionsScreenTest, PagesTurnWithTheKeysAndShowOnlyTheirOwnChoices) {
  // As these steps show, the pages run Game, Controls, Sound, Display, Colours and round again, so
  // Page Up from the first page wraps to Colours.
  EXPECT_EQ(options->PageShown(), OptionsScreen::GamePage);
  EXPECT_TRUE(options->SoundBox()->visible);
  EXPECT_FALSE(options->SettingStepper(OptionsScreen::Volume)->visible);
  Key(platform::KeyPageUp);
  EXPECT_EQ(options->PageShown(), OptionsScreen::ColoursPage) << "round the end";
  EXPECT_FALSE(options->SoundBox()->visible);
  EXPECT_FALSE(options->SkillGroup().Boxes()[0]->visible);
  EXPECT_TRUE(options->SettingStepper(OptionsScreen::Speed)->visible);
  Key(platform::KeyPageDown);
  Key(platform::KeyPageDown);
  Key(platform::KeyPageDown);
  EXPECT_EQ(options->PageShown(), OptionsScreen::SoundPage);
  EXPECT_TRUE(options->SettingStepper(OptionsScreen::Volume)->visible);
  EXPECT_FALSE(options->SettingStepper(OptionsScreen::Speed)->visible);
}

// With the keys alone: Tab to a setting, the arrows change it; it counts and is in the
// player's file at once, and Escape takes nothing back.
TEST_F(OptionsScreenTest, KeysAloneChangeEverySettingAndEachIsSavedAtOnce) {
  // Two Page Downs from the Game page reach the Sound page, where the volume is.
  Key(platform::KeyPageDown);
  Key(platform::KeyPageDown);
  TabTo(options->SettingStepper(OptionsScreen::Volume));
  // Volume samples play only while the game's sound is on; the sound box itself is left unchanged.
  game->SoundOn = true;  // the game's, not yet the box's: samples sound only with sound on
  audio->ClearPlays();
  // Volume steps by 10 from 100, going 90, 80, 70, each saved at once and each with a sample at
  // the new volume.
  for (int i = 0; i < 3; ++i) Key(platform::KeyLeft);
  EXPECT_EQ(game->Volume, 70);
  EXPECT_EQ(Saved().Volume, 70);
  std::vector<int> volumes;
  for (const auto& play : audio->Plays()) volumes.push_back(play.volume);
  EXPECT_EQ(volumes, (std::vector<int>{90, 80, 70})) << "a sample at each step, at its volume";
  // Sound, Display, then Colours, where palette and speed are.
  Key(platform::KeyPageDown);
  Key(platform::KeyPageDown);
  TabTo(options->SettingStepper(OptionsScreen::Palette));
  Key(platform::KeyLeft);
  EXPECT_EQ(game->Palette, 3) << "colours go round";
  TabTo(options->SettingStepper(OptionsScreen::Speed));
  Key(platform::KeyLeft);
  Key(platform::KeyLeft);
  Key(platform::KeyLeft);
  // With steps of 10 from full speed 100, three steps back give 70 and one forward gives 80.
  Key(platform::KeyRight);
  EXPECT_EQ(game->Speed, 80);
  TabTo(options->SettingStepper(OptionsScreen::Calm));
  // Space toggles the calm setting on.
  Key(platform::KeySpace);
  EXPECT_TRUE(game->Calm);
  // Escape closes with 1 but takes back none of these settings, which are already in the file.
  Key(platform::KeyEscape);
  EXPECT_EQ(game->closed, Closed(1));
  const SavedOptions saved = Saved();
  EXPECT_EQ(saved.Palette, 3);
  EXPECT_EQ(saved.Speed, 80);
  EXPECT_TRUE(saved.Calm);
}

// With the mouse: the round buttons turn the pages, a click on a setting's left half
// steps it back, elsewhere forward; amounts stop at their ends.
TEST_F(OptionsScreenTest, TheMouseTurnsThePagesAndStepsTheSettings) {
  Click(*options->PageBackButton());
  ASSERT_EQ(options->PageShown(), OptionsScreen::ColoursPage);
  const Stepper& speed = *options->SettingStepper(OptionsScreen::Speed);
  // The right part steps forward, but speed is already 100, its top, so it stays.
  ClickAcross(speed, 0.9);
  EXPECT_EQ(game->Speed, 100) << "no faster than full speed";
  ClickAcross(speed, 0.1);
  ClickAcross(speed, 0.1);
  EXPECT_EQ(game->Speed, 80);
  // SpeedPlayed holds the slowest speed used in the running game. Stepping back to 80 lowers it,
  // and stepping up to 90 leaves it at 80.
  EXPECT_EQ(game->SpeedPlayed, 80) << "the game in progress is marked by it";
  ClickAcross(speed, 0.9);
  EXPECT_EQ(game->Speed, 90);
  EXPECT_EQ(game->SpeedPlayed, 80) << "its slowest speed stays";
  // Forward from Colours wraps round to the Game page.
  Click(*options->PageForwardButton());
  EXPECT_EQ(options->PageShown(), OptionsScreen::GamePage);
}

// With a gamepad: the shoulders turn the pages, the d-pad moves up and down and steps
// sideways, A steps forward.
TEST_F(OptionsScreenTest, AGamepadTurnsThePagesAndStepsTheSettings) {
  Key(platform::KeyPadRightShoulder);
  Key(platform::KeyPadRightShoulder);
  Key(platform::KeyPadRightShoulder);
  ASSERT_EQ(options->PageShown(), OptionsScreen::DisplayPage);
  while (options->Focus() != options->SettingStepper(OptionsScreen::Fullscreen)) Key(platform::KeyPadDown);
  // A steps Fullscreen forward, turning it on in both the window and the game's setting.
  Key(platform::KeyPadA);
  EXPECT_TRUE(window->Fullscreen());
  EXPECT_TRUE(game->Fullscreen);
  // The d-pad steps sideways too, and from on it turns fullscreen off again.
  Key(platform::KeyPadRight);
  EXPECT_FALSE(window->Fullscreen());
  // Up moves the focus to the stepper above, the window size.
  Key(platform::KeyPadUp);
  ASSERT_EQ(options->Focus(), options->SettingStepper(OptionsScreen::WindowSize));
  Key(platform::KeyPadRight);
  EXPECT_EQ(game->Scale, 1) << "from the screen's choice to the smallest window";
  EXPECT_EQ(Saved().Scale, 1);
  // Turning the page drops the focus, since the focused stepper is not on the Sound page.
  Key(platform::KeyPadLeftShoulder);
  EXPECT_EQ(options->PageShown(), OptionsScreen::SoundPage);
  EXPECT_EQ(options->Focus(), nullptr) << "the focus goes with its page";
}

// The controls page: a press on an action's key asks for the next key or button; a
// key another action had swaps with a note; Escape keeps the key; all come back at once.
TEST_F(OptionsScreenTest, KeysAreMovedOnTheControlsPageAndSavedAtOnce) {
  Key(platform::KeyPageDown);
  ASSERT_EQ(options->PageShown(), OptionsScreen::ControlsPage);
  // Launch starts with its default key, shown as Space.
  TabTo(options->KeyStepper(PlayAction::Launch));
  EXPECT_EQ(options->KeyStepper(PlayAction::Launch)->SelectedText(), "Space");
  // Space on a key stepper asks for a key. The X that follows becomes Launch's key, and Keys lists
  // only that one binding.
  Key(platform::KeySpace);
  Key('X');
  EXPECT_EQ(game->Keys, (KeyNames{{"Launch", "X"}}));
  EXPECT_EQ(options->KeyStepper(PlayAction::Launch)->SelectedText(), "X");
  EXPECT_EQ(Saved().Keys, game->Keys);
  // A click also asks for a key, showing the prompt text until one comes.
  Click(*options->KeyStepper(PlayAction::Left));
  EXPECT_EQ(options->KeyStepper(PlayAction::Left)->SelectedText(), "Press a key");
  // X belonged to Launch, so the two swap: Left gets X, Launch takes Left's key, and the note
  // appears.
  Key('X');
  EXPECT_EQ(options->KeyStepper(PlayAction::Left)->SelectedText(), "X");
  EXPECT_EQ(options->KeyStepper(PlayAction::Launch)->SelectedText(), "Left");
  EXPECT_TRUE(options->KeysNote()->visible) << "the swap is told";
  // Escape while asking keeps the old binding and is used up by the question, so the options
  // screen stays.
  Click(*options->KeyStepper(PlayAction::PadLaunch));
  Key(platform::KeyEscape);
  EXPECT_EQ(options->KeyStepper(PlayAction::PadLaunch)->SelectedText(), "Pad A");
  EXPECT_EQ(window->CurrentScreen(), options.get()) << "Escape answered the question alone";
  // Reset empties the bindings in the game and in the file, and the steppers show their default
  // keys again.
  Click(*options->ResetKeysStepper());
  EXPECT_TRUE(game->Keys.empty());
  EXPECT_TRUE(Saved().Keys.empty());
  EXPECT_EQ(options->KeyStepper(PlayAction::Left)->SelectedText(), "Left");
}

}  // namespace

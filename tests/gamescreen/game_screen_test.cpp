// The game screen on its own: layout, pausing, keys and mouse buttons, the panel's
// buttons with stand-in menu screens, dragging and blinking.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "data/assets.h"
#include "gamescreen/game_screen_fixture.h"
#include "gfx/number_display.h"
#include "gfx/rich_text.h"
#include "menus/options_screen.h"
#include "game/random.h"

namespace {

using PanelButton = GameScreen::PanelButton;

TEST_F(GameScreenTest, BuildLaysOutThePanelAroundTheClipboard) {
  machine->SetTime(4321);
  TestScreen& game = Build();
  Random fromTheClock(4321);
  // Both generators are seeded with 4321, so their first values must match.
  EXPECT_EQ(window->rollingDigits.Next(), fromTheClock.Next()) << "the rolling digits are seeded from the clock";

  // 800 − 165 = 635. Help, Minimise and Exit are then at x 662, 701 and 738.
  const int panelX = 800 - PanelWidth;
  struct Place {
    PanelButton which;
    int x, y;
  };
  for (const Place& place : {Place{PanelButton::NewGame, 654, 339}, Place{PanelButton::Demo, 654, 371},
                             Place{PanelButton::TopTen, 654, 403}, Place{PanelButton::Options, 654, 470},
                             Place{PanelButton::Help, panelX + 27, 11}, Place{PanelButton::Minimise, panelX + 66, 11},
                             Place{PanelButton::Exit, panelX + 103, 11}}) {
    const Button* button = game.ButtonOf(place.which);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x, place.x) << static_cast<int>(place.which);
    EXPECT_EQ(button->y, place.y) << static_cast<int>(place.which);
  }
  // Hint at 40 + 20 = 60 across and 580 − 15 − 20 = 545 down.
  EXPECT_EQ(game.Hint()->x, LeftStripWidth + 20);
  EXPECT_EQ(game.Hint()->y, 580 - 15 - 20);
  // Eight score digits, the leftmost at x 663.
  EXPECT_EQ(game.ScoreDisplay()->Digits().size(), 8u);
  EXPECT_EQ(game.ScoreDisplay()->Digits().front()->x, 663);
  // The window shows the panel on the right and the left strip over the clipboard's edge.
  EXPECT_EQ(machine->WindowPixel(790, 300), 0x808080u);
  // Each colour is one of the fixture's one-colour pictures: the left strip, then the top band,
  // then the bottom band over the clipboard.
  EXPECT_EQ(machine->WindowPixel(5, 300), 0x606060u);
  EXPECT_EQ(machine->WindowPixel(300, 5), 0x505050u);
  EXPECT_EQ(machine->WindowPixel(300, 575), 0x707070u);
}

TEST_F(GameScreenTest, TheSkillIndicatorAndScoreFollowTheGame) {
  TestScreen& game = Build();
  game.OnTick(30);  // the first tick only notes what is shown
  game.Skill = 2;
  game.Score = 120;
  game.OnTick(30);
  EXPECT_EQ(game.SkillIndicator()->frameIndex, 2);
  // 120 over eight digits reads 00000120. The digit at index 5 shows 1, index 6 shows 2 and the
  // last shows 0; each sequence index equals its digit.
  EXPECT_EQ(game.ScoreDisplay()->Digits().back()->sequenceIndex, 0);
  EXPECT_EQ(game.ScoreDisplay()->Digits()[6]->sequenceIndex, 2);
  EXPECT_EQ(game.ScoreDisplay()->Digits()[5]->sequenceIndex, 1);
}

TEST_F(GameScreenTest, AnotherProgramInFrontPausesTheGameButNotTheDemo) {
  TestScreen& game = Build();
  machine->SetForeground(false);
  game.OnTick(30);
  EXPECT_TRUE(game.Paused);
  EXPECT_NE(game.PausePicture(), nullptr);
  EXPECT_NE(game.NotePicture(), nullptr);

  machine->SetForeground(true);
  // Coming back to the front does not resume by itself; the test resumes explicitly.
  game.Resume();
  EXPECT_EQ(game.PausePicture(), nullptr);
  Click(game, PanelButton::Demo);
  machine->SetForeground(false);
  game.OnTick(30);
  EXPECT_TRUE(game.demoRunning);
  // The demo keeps running in the background, unpaused.
  EXPECT_FALSE(game.Paused);
}

// One key press: the control mode, whether the game was paused before, the key, and the pause
// state expected after.
struct KeyCase {
  int mode;  // 0 mouse, 1 keyboard
  bool pausedBefore;
  int key;
  bool pausedAfter;
};

TEST_F(GameScreenTest, KeysPauseAndResumeByControlMode) {
  const KeyCase cases[] = {
      {1, true, platform::KeyEscape, true},  // Escape keeps the pause
      {1, true, 'A', false},                 // another key goes on
      {1, true, platform::KeyPause, true},
      {1, false, platform::KeyEscape, true},
      {1, false, platform::KeyPause, true},
      {1, false, 'A', false},
      {0, false, 'A', true},                 // with the mouse every key pauses
      {0, true, 'A', true},
      {0, true, platform::KeyEscape, true},
      {1, false, platform::KeyF1, true},     // keys that open a screen pause first
      {1, true, platform::KeyF2, true},
      {1, true, platform::KeyTab, true},     // focus keys never go on
      {1, true, platform::KeyPadStart, true},
      {1, true, platform::KeyPadA, false},   // a gamepad's A goes on
      {1, true, platform::KeyFirstUnnamed + 51, false},  // so does a key with no name
  };
  TestScreen& game = Build();
  for (const KeyCase& c : cases) {
    // The mode and pause state are set afresh for every case, so each outcome does not depend on
    // the case before.
    game.GameRuledBy = c.mode;
    if (c.pausedBefore) {
      game.Pause();
    } else {
      game.Resume();
    }
    game.OnKeyDown(c.key, 0);
    EXPECT_EQ(game.Paused, c.pausedAfter) << "mode " << c.mode << " paused " << c.pausedBefore << " key " << c.key;
    // The pause picture is up exactly when the game is paused.
    EXPECT_EQ(game.PausePicture() != nullptr, c.pausedAfter);
  }
}

// The modifiers and locks alone, the window's keys and the desktop's keep the pause
// and the focus: the player is doing something else.
TEST_F(GameScreenTest, KeysMeantForSomethingElseNeitherGoOnNorDropTheFocus) {
  // Each key with its modifier flags. Alt+Enter and Ctrl with plus, minus or 0 are included
  // alongside the lone keys.
  const struct {
    int key, modifiers;
  } cases[] = {
      {platform::KeyShift, platform::ModShift}, {platform::KeyControl, platform::ModCtrl},
      {platform::KeyAlt, platform::ModAlt},     {platform::KeySystem, 0},
      {platform::KeyCapsLock, 0},               {platform::KeyF11, 0},
      {platform::KeyF3, 0},                     {platform::KeyEnter, platform::ModAlt},
      {platform::KeyPlus, platform::ModCtrl},   {platform::KeyMinus, platform::ModCtrl},
      {'0', platform::ModCtrl},
  };
  TestScreen& game = Build();
  game.GameRuledBy = GameScreen::KeyboardMode;
  // In keyboard mode Tab pauses and gives a panel control the focus; every case below must leave
  // both as they are.
  game.OnKeyDown(platform::KeyTab, 0);
  Control* focus = game.Focus();
  ASSERT_NE(focus, nullptr);
  for (const auto& c : cases) {
    game.OnKeyDown(c.key, c.modifiers);
    EXPECT_TRUE(game.Paused) << c.key << " " << c.modifiers;
    EXPECT_NE(game.PausePicture(), nullptr) << c.key;
    EXPECT_EQ(game.Focus(), focus) << c.key;
  }

  // Shift+Tab, with Shift going down first as on a keyboard, steps back.
  game.OnKeyDown(platform::KeyTab, 0);
  // The second Tab has moved the focus on, so stepping back has somewhere to return from.
  ASSERT_NE(game.Focus(), focus);
  game.OnKeyDown(platform::KeyShift, platform::ModShift);
  game.OnKeyDown(platform::KeyTab, platform::ModShift);
  // Shift pressed first, then Tab with the Shift flag, returns to the first focused control.
  EXPECT_EQ(game.Focus(), focus);
}

// The focus a menu screen's button kept while the screen was open is gone when it
// closes: the key that goes on does not open the screen again. Play lights no button.
TEST_F(GameScreenTest, GoingOnAfterAMenuPressesNoPanelButtonAndLightsNone) {
  TestScreen& game = Build();
  Screen help(*window, 75, 10, 550, 561);
  game.menus.help = &help;
  game.GameRuledBy = GameScreen::KeyboardMode;
  Button* helpButton = game.ButtonOf(PanelButton::Help);
  // At most 10 Tabs, so a button that is never reached fails the assert instead of looping
  // forever.
  for (int i = 0; i < 10 && game.Focus() != helpButton; ++i) game.OnKeyDown(platform::KeyTab, 0);
  ASSERT_EQ(game.Focus(), helpButton);
  // Space presses the focused button, which opens the help screen.
  game.OnKeyDown(platform::KeySpace, 0);
  ASSERT_EQ(window->CurrentScreen(), &help);
  help.Close(1);
  // No focus mark remains after the help screen closes.
  EXPECT_EQ(game.FocusMark(), nullptr);
  // The same Space now goes on with play; it does not press Help again.
  game.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(window->CurrentScreen(), &game);
  EXPECT_FALSE(game.Paused);

  // A click, the pointer left over the button, and a key to go on.
  machine->SetCursor(static_cast<int>(helpButton->x) + 2, static_cast<int>(helpButton->y) + 2);
  // Escape pauses, so the panel click that follows meets a paused game.
  game.OnKeyDown(platform::KeyEscape, 0);
  Click(game, PanelButton::Help);
  help.Close(1);
  game.OnKeyDown('A', 0);
  EXPECT_FALSE(game.Paused);
  // The pointer is still over the button, yet going on leaves it unlit and in its normal look.
  EXPECT_FALSE(helpButton->highlighted);
  EXPECT_EQ(helpButton->sequenceIndex, Button::LookNormal);
}

TEST_F(GameScreenTest, RightClickPausesOnlyAMouseGameInPlay) {
  TestScreen& game = Build();
  game.OnRButtonDown(300, 300);
  EXPECT_TRUE(game.Paused);
  const Sprite* picture = game.PausePicture();
  // The second right click on a paused game changes neither the pause nor the picture.
  game.OnRButtonDown(300, 300);
  EXPECT_TRUE(game.Paused);
  EXPECT_EQ(game.PausePicture(), picture) << "a second right click changes nothing";

  game.Resume();
  game.GameRuledBy = 1;
  // A keyboard game ignores the right button.
  game.OnRButtonDown(300, 300);
  EXPECT_FALSE(game.Paused);
  game.GameRuledBy = 0;
  Click(game, PanelButton::Demo);
  // In the demo the right button does not pause either.
  game.OnRButtonDown(300, 300);
  EXPECT_FALSE(game.Paused);
}

// A mouse game hides the pointer and holds it within the eraser's reach; whatever
// stops the play gives it back at once, also to a screen opened in the same moment.
TEST_F(GameScreenTest, APauseOrTheEndOfTheGameFreesAndShowsThePointer) {
  const struct {
    const char* what;
    std::function<void(TestScreen&)> stop;
  } cases[] = {
      {"Escape", [](TestScreen& game) { game.OnKeyDown(platform::KeyEscape, 0); }},
      {"F1 opens the help", [](TestScreen& game) { game.OnKeyDown(platform::KeyF1, 0); }},
      {"right button", [](TestScreen& game) { game.OnRButtonDown(300, 300); }},
      {"another program in front",
       [this](TestScreen& game) {
         machine->SetForeground(false);
         game.OnTick(30);
       }},
      {"game over", [](TestScreen& game) { game.Finish(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window for each case, so no cursor or screen state leaks from the previous one.
    NewWindow();
    TestScreen& game = Build();
    Screen help(*window, 75, 10, 550, 561);
    Screen gameOver(*window, 185, 10, 323, 561);
    game.menus.help = &help;
    game.menus.gameOver = &gameOver;
    machine->SetForeground(true);
    // Puts the machine in a mouse game's state: pointer hidden and confined to that rectangle.
    machine->ShowCursor(false);
    machine->ConfineCursor({40, 500, 635, 545});
    c.stop(game);
    EXPECT_TRUE(machine->CursorShown());
    EXPECT_FALSE(machine->Confinement().has_value());
    // The screen is dropped before the next NewWindow replaces the window it was built on, the
    // same order TearDown keeps.
    screen.reset();
  }
}

TEST_F(GameScreenTest, NewGameButtonStartsAGameWithoutPointsAtTheNextTick) {
  TestScreen& game = Build();
  Screen restart(*window, 190, 187, 318, 206);
  game.menus.restart = &restart;
  Click(game, PanelButton::NewGame);
  // With no points there is nothing to confirm: the new game is queued and no screen opens.
  EXPECT_TRUE(game.NewGameQueued());
  EXPECT_EQ(window->CurrentScreen(), &game) << "nothing to ask about";
  game.EndGame();
  game.OnTick(30);
  EXPECT_TRUE(game.NewGameQueued()) << "no new game while the game over is pending";
  // Only once the game over is done does the next tick start the queued game.
  game.GameOverDone();
  game.OnTick(30);
  EXPECT_FALSE(game.NewGameQueued());
}

TEST_F(GameScreenTest, NewGameButtonAsksFirstWhenTheGameHasPoints) {
  TestScreen& game = Build();
  game.Score = 10;
  // A game with points needs the restart screen; while none is set, the click does nothing.
  Click(game, PanelButton::NewGame);  // no restart confirmation yet: nothing happens
  EXPECT_FALSE(game.NewGameQueued());

  Screen restart(*window, 190, 187, 318, 206);
  game.menus.restart = &restart;
  Click(game, PanelButton::NewGame);
  EXPECT_EQ(window->CurrentScreen(), &restart);
  // Answer 1 declines the restart and answer 0 accepts it.
  restart.Close(1);
  EXPECT_EQ(window->CurrentScreen(), &game);
  EXPECT_FALSE(game.NewGameQueued());
  Click(game, PanelButton::NewGame);
  restart.Close(0);
  EXPECT_TRUE(game.NewGameQueued());
  game.OnTick(30);
  // The queued game starts on the tick, and the score goes back to 0.
  EXPECT_EQ(game.Score, 0);
}

TEST_F(GameScreenTest, AFinishedGameGoesToTheGameOverScreenAndTheButtonsRest) {
  TestScreen& game = Build();
  Screen gameOver(*window, 185, 10, 323, 561);
  game.menus.gameOver = &gameOver;
  // Sets the state to 1 and ends the game, as a field out of lives would.
  game.Finish();
  EXPECT_EQ(window->CurrentScreen(), &gameOver);
  EXPECT_TRUE(game.GameOverPending());
  gameOver.Close(0);

  // While the game over is pending these buttons do nothing: no new game, no demo, no minimise, no
  // exit.
  for (const PanelButton which : {PanelButton::NewGame, PanelButton::Demo, PanelButton::Minimise, PanelButton::Exit}) Click(game, which);
  EXPECT_FALSE(game.NewGameQueued());
  EXPECT_FALSE(game.demoRunning);
  EXPECT_FALSE(machine->Minimised());
  EXPECT_EQ(window->CurrentScreen(), &game);
  game.OnTick(30);
  EXPECT_EQ(window->CurrentScreen(), &game) << "shown once per finished game";
}

// The hint steps aside for the eraser; the field's screen draws only what changed,
// and nothing of the hint is left where it stood.
TEST_F(GameScreenTest, TheEscapeHintLeavesNoTraceWhereItStood) {
  TestScreen& game = Build();
  // Only changed rectangles are drawn, so a hint that moves must repaint where it stood.
  game.redrawMode = Screen::RedrawDirtyRects;
  game.OnTick(30);
  const RichText& hint = *game.Hint();
  const int left = static_cast<int>(hint.x), top = static_cast<int>(hint.y);
  // Reads the back buffer over the rectangle where the hint first stood.
  const auto where = [&] {
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + hint.height; ++y)
      for (int x = left; x < left + hint.width; ++x) pixels.push_back(game.BackBuffer()->GetPixel(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> hinted = where();
  // The span left..left+10 crosses the hint's left edge, which makes the hint move.
  game.KeepEscHintClearOf(left, left + 10);
  game.OnTick(30);
  ASSERT_NE(static_cast<int>(hint.x), left);
  const std::vector<std::uint32_t> leftBehind = where();
  game.Redraw();
  EXPECT_NE(where(), hinted);
  // What the dirty-rect drawing left behind must equal a full redraw, and the full redraw no
  // longer shows the hint, so no trace remains.
  EXPECT_EQ(leftBehind, where());
}

// Only a mouse game in play is told how to pause: not while paused, in the demo, at
// its end, or with the keyboard.
TEST_F(GameScreenTest, TheEscapeHintShowsOnlyWhileAMouseGameIsPlayed) {
  TestScreen& game = Build();
  Screen gameOver(*window, 185, 10, 323, 561);
  game.menus.gameOver = &gameOver;
  // The hint counts as shown if any pixel of its last frame differs from 0xEBEBEB; a frame wholly
  // of that colour counts as empty.
  const auto hinted = [&game] {
    const Bitmap& text = *game.Hint()->frames.back();
    for (int y = 0; y < text.Height(); ++y)
      for (int x = 0; x < text.Width(); ++x)
        if (text.GetPixel(x, y) != 0xEBEBEB) return true;
    return false;
  };
  const struct {
    const char* step;
    std::function<void()> action;
    bool hinted;
  } steps[] = {
      {"playing", [] {}, true},
      {"paused", [&game] { game.Pause(); }, false},
      {"resumed", [&game] { game.Resume(); }, true},
      {"demo", [&game] { Click(game, PanelButton::Demo); }, false},
      {"demo over", [&game] { game.StopDemo(); }, true},
      {"keyboard", [&game] { game.GameRuledBy = 1; }, false},
      {"mouse", [&game] { game.GameRuledBy = 0; }, true},
      {"game over", [&game] { game.Finish(); }, false},
  };
  // The steps run in order, each from the state the one before left, with one tick before the
  // check.
  for (const auto& s : steps) {
    s.action();
    game.OnTick(30);
    EXPECT_EQ(hinted(), s.hinted) << s.step;
  }
}

TEST_F(GameScreenTest, TheMinimiseButtonMinimisesTheWindow) {
  TestScreen& game = Build();
  Click(game, PanelButton::Minimise);
  EXPECT_TRUE(machine->Minimised());
}

// The exit screen's answer, and whether it should abandon the game, turn autosave on, and close
// the window.
struct ExitCase {
  int result;
  bool abandoned, autosave, closed;
};

TEST_F(GameScreenTest, TheExitAnswerDecidesWhatIsSavedAndWhetherTheWindowCloses) {
  const ExitCase cases[] = {
      {0, false, true, true}, {2, false, true, true}, {1, false, false, false},
      {3, true, true, true}, {7, false, true, false},
  };
  for (const ExitCase& c : cases) {
    NewWindow();
    TestScreen& game = Build();
    Screen exit(*window, 190, 187, 318, 206);
    game.menus.exit = &exit;
    // Starts from the opposite of the expected value, so each case proves the answer set it.
    game.ResumeKeptGame = !c.autosave;
    Click(game, PanelButton::Exit);
    ASSERT_EQ(window->CurrentScreen(), &exit);
    exit.Close(c.result);
    EXPECT_EQ(game.gameAbandoned, c.abandoned) << c.result;
    EXPECT_EQ(game.GameToKeep(), c.abandoned ? GameScreen::KeptGame::None : GameScreen::KeptGame::Current)
        << c.result;
    EXPECT_EQ(game.ResumeKeptGame, c.autosave) << c.result;
    EXPECT_EQ(machine->WindowExists(), !c.closed) << c.result;
    // The screen is dropped before the next case replaces the window.
    screen.reset();
  }
}

TEST_F(GameScreenTest, ClosingAnyOtherScreenTurnsAutosaveOn) {
  TestScreen& game = Build();
  Screen help(*window, 75, 10, 550, 561);
  game.menus.help = &help;
  game.OnKeyDown(platform::KeyF1, 0);
  ASSERT_EQ(window->CurrentScreen(), &help);
  // Set false after the help screen opened, so only the closing can turn it back on.
  game.ResumeKeptGame = false;
  help.Close(0);
  EXPECT_TRUE(game.ResumeKeptGame);
}

TEST_F(GameScreenTest, TheOptionsScreensChoicesTakeEffectOnlyWhenAccepted) {
  TestScreen& game = Build();
  OptionsScreen options(*window, game, 185, 10, 323, 561);
  options.Build();
  game.menus.options = &options;
  // Answer 1 first: the changed choices are dropped, and mouse and sound stay on. Answer 0 then
  // accepts keyboard control with sound off.
  for (const int result : {1, 0}) {
    Click(game, PanelButton::Options);
    ASSERT_EQ(window->CurrentScreen(), &options);
    options.ControlGroup().Select(OptionsScreen::Keyboard);
    options.SoundBox()->SetChecked(false);
    options.Close(result);
    EXPECT_EQ(game.GameRuledBy, result == 0 ? 1 : 0) << result;
    EXPECT_EQ(game.SoundOn, result != 0) << result;
    // The window's interface sound follows the accepted choice too.
    EXPECT_EQ(window->interfaceSound.enabled, result != 0) << result;
  }
}

// A player who never touches the mouse: F2, Tab to the keyboard choice, Space, Enter.
TEST_F(GameScreenTest, KeysAloneOpenTheOptionsAndSwitchToKeyboardControl) {
  TestScreen& game = Build();
  OptionsScreen options(*window, game, 185, 10, 323, 561);
  options.Build();
  game.menus.options = &options;
  // F2 opens the options and pauses the game behind them.
  game.OnKeyDown(platform::KeyF2, 0);
  ASSERT_EQ(window->CurrentScreen(), &options);
  EXPECT_TRUE(game.Paused);

  const std::vector<CheckBox*>& skills = options.SkillGroup().Boxes();
  options.OnKeyDown(platform::KeyTab, 0);
  ASSERT_EQ(options.Focus(), skills[0]) << "the first choice from the top";
  options.OnKeyDown(platform::KeyDown, 0);
  EXPECT_EQ(options.Focus(), skills[1]);
  // The arrows move the focus and choose the box they land on.
  EXPECT_EQ(options.ChosenLevel(), 1) << "the arrows choose within the group";
  options.OnKeyDown(platform::KeyUp, 0);
  EXPECT_EQ(options.ChosenLevel(), 0);
  options.OnKeyDown(platform::KeyUp, 0);
  // Up from the first skill box wraps to the last.
  EXPECT_EQ(options.Focus(), skills.back()) << "round the group's end";
  // Down from the last wraps back to the first, so the skill ends where it started.
  options.OnKeyDown(platform::KeyDown, 0);

  CheckBox* keyboard = options.ControlGroup().Boxes()[OptionsScreen::Keyboard];
  for (int i = 0; i < 10 && options.Focus() != keyboard; ++i) options.OnKeyDown(platform::KeyTab, 0);
  ASSERT_EQ(options.Focus(), keyboard);
  options.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(options.ChosenControlMode(), OptionsScreen::Keyboard);
  // Enter accepts and closes, applying the keyboard choice.
  options.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(window->CurrentScreen(), &game);
  EXPECT_EQ(game.GameRuledBy, OptionsScreen::Keyboard);
  EXPECT_EQ(game.Skill, 0) << "the skill level went back to where it was";
}

TEST_F(GameScreenTest, TabReachesThePanelButtonsOfAPausedGame) {
  TestScreen& game = Build();
  game.GameRuledBy = 1;
  Button* minimise = game.ButtonOf(PanelButton::Minimise);
  // At most 10 Tabs, so a button that is never reached fails the assert instead of looping
  // forever.
  for (int i = 0; i < 10 && game.Focus() != minimise; ++i) game.OnKeyDown(platform::KeyTab, 0);
  ASSERT_EQ(game.Focus(), minimise);
  EXPECT_TRUE(game.Paused);
  EXPECT_NE(game.FocusMark(), nullptr);
  game.OnKeyDown(platform::KeySpace, 0);
  EXPECT_TRUE(machine->Minimised());
  EXPECT_TRUE(game.Paused) << "pressing a button does not go on";

  // A key that goes on also clears the focus.
  game.OnKeyDown('A', 0);
  EXPECT_EQ(game.Focus(), nullptr);
  EXPECT_FALSE(game.Paused);
}

TEST_F(GameScreenTest, ThePauseNoteSpeaksOfTheControlsInForce) {
  TestScreen& game = Build();
  const struct {
    int mode, gamepads;
    std::string_view words;
  } cases[] = {{0, 0, "Click the clipboard to go on"},
               {0, 1, "Click the clipboard to go on"},
               {1, 0, "Press a key to go on"},
               {1, 1, "Press a key or A to go on"}};
  // Each frame of the go-on note has its words in this table, by frame index.
  const auto& note = asset::Of(asset::Background::GoOnNote);
  for (const auto& c : cases) {
    game.GameRuledBy = c.mode;
    machine->SetGamepadCount(c.gamepads);
    game.Pause();
    game.OnTick(30);
    const int frame = game.NotePicture()->frameIndex;
    // The frame is checked to lie within the picture's frames before the words are looked up by
    // it.
    ASSERT_LT(frame, note.frames);
    EXPECT_EQ(note.words[frame], c.words) << c.mode << " " << c.gamepads;
    // Resume between cases, so each Pause puts the note up afresh under the new mode and gamepad
    // count.
    game.Resume();
  }
}

TEST_F(GameScreenTest, PressingTheLeftStripDragsTheWindowUntilRelease) {
  TestScreen& game = Build();
  // The window starts at 100, 50.
  window->PlaceWindow(100, 50, 0, 0);
  game.OnLButtonDown(0, 200);
  EXPECT_TRUE(game.dragging);
  machine->SetCursor(30, 210);
  // The pointer moved 30 right and 10 down from the press, so the window moves to 130, 60.
  game.OnTick(30);
  EXPECT_EQ(machine->WindowLeft(), 130);
  EXPECT_EQ(machine->WindowTop(), 60);
  machine->SetCursor(0, 200);  // the pointer has come along with the window
  game.OnTick(30);
  EXPECT_EQ(machine->WindowLeft(), 130);
  // After the release, moving the pointer no longer moves the window.
  game.OnLButtonUp(0, 200);
  EXPECT_FALSE(game.dragging);
  machine->SetCursor(50, 250);
  game.OnTick(30);
  EXPECT_EQ(machine->WindowLeft(), 130);

  // x 39 is the strip's last column, and it does not start a drag.
  game.OnLButtonDown(LeftStripWidth - 1, 200);
  EXPECT_FALSE(game.dragging) << "the strip's last column does not drag";
}

TEST_F(GameScreenTest, ADragEndsWhenAScreenOpensOverTheGame) {
  TestScreen& game = Build();
  Screen help(*window, 75, 10, 550, 561);
  game.menus.help = &help;
  window->PlaceWindow(100, 50, 0, 0);
  game.OnLButtonDown(0, 200);
  game.OnKeyDown(platform::KeyF1, 0);
  ASSERT_EQ(window->CurrentScreen(), &help);
  // The release goes to the help screen, so the game never sees the button come up.
  help.OnLButtonUp(10, 10);  // the release goes to the help screen
  help.Close(1);
  machine->SetCursor(300, 300);
  game.OnTick(30);
  EXPECT_FALSE(game.dragging);
  EXPECT_EQ(machine->WindowLeft(), 100) << "the window does not follow a pointer whose button is up";
  EXPECT_EQ(machine->WindowTop(), 50);
}

TEST_F(GameScreenTest, PausePicturesBlinkEvery600MillisecondsOfTickTime) {
  TestScreen& game = Build();
  game.Pause();
  // 20 ticks of 30 make 600 ms, and the pictures are still up.
  Ticks(game, 20);  // 600 ms: not yet
  EXPECT_TRUE(game.PausePicture()->visible);
  EXPECT_TRUE(game.NotePicture()->visible);
  // The 21st tick, at 630 ms, hides them.
  game.OnTick(30);
  EXPECT_FALSE(game.PausePicture()->visible);
  EXPECT_FALSE(game.NotePicture()->visible);
  // 21 more ticks, 1260 ms in all, show them again.
  Ticks(game, 21);
  EXPECT_TRUE(game.PausePicture()->visible);
  EXPECT_TRUE(game.NotePicture()->visible);
}

// Calm screens: the pictures stand, also when calm comes while one was hidden.
TEST_F(GameScreenTest, OnCalmScreensThePausePicturesStandStill) {
  TestScreen& game = Build();
  game.Pause();
  // 21 ticks, so calm arrives while the pictures are hidden.
  Ticks(game, 21);
  ASSERT_FALSE(game.PausePicture()->visible);
  game.Calm = true;
  for (int i = 0; i < 100; ++i) {
    game.OnTick(30);
    ASSERT_TRUE(game.PausePicture()->visible) << i;
    ASSERT_TRUE(game.NotePicture()->visible) << i;
  }
}

TEST_F(GameScreenTest, EveryPauseStartsWithAWholePhaseOfThePicture) {
  TestScreen& game = Build();
  game.Pause();
  // 19 ticks, 570 ms, then a new pause. Without the restart the count would reach 39 ticks, 1170
  // ms, well past the 600 ms at which the pictures hide.
  Ticks(game, 19);
  game.Resume();
  game.Pause();
  Ticks(game, 20);
  EXPECT_TRUE(game.PausePicture()->visible);
  EXPECT_TRUE(game.NotePicture()->visible);
}

TEST_F(GameScreenTest, InTheDemoTheNotePictureStaysUp) {
  TestScreen& game = Build();
  Click(game, PanelButton::Demo);
  ASSERT_NE(game.DemoPicture(), nullptr);
  ASSERT_NE(game.NotePicture(), nullptr);
  for (int i = 0; i < 100; ++i) {
    game.OnTick(30);
    ASSERT_TRUE(game.NotePicture()->visible) << i;
    ASSERT_TRUE(game.DemoPicture()->visible) << i;
  }
}

TEST_F(GameScreenTest, AClickOutsideTheDemoButtonOrAKeyEndsTheDemo) {
  TestScreen& game = Build();
  Click(game, PanelButton::Demo);
  // A second click on the demo button does not end the demo.
  Click(game, PanelButton::Demo);
  EXPECT_TRUE(game.demoRunning) << "the demo button keeps the demo going";
  // A click elsewhere ends it, and takes the demo and note pictures down.
  game.OnLButtonDown(300, 300);
  EXPECT_FALSE(game.demoRunning);
  EXPECT_EQ(game.DemoPicture(), nullptr);
  EXPECT_EQ(game.NotePicture(), nullptr);

  game.Pause();
  // Clicking Demo on a paused game takes the pause, and its picture, away before the demo starts.
  Click(game, PanelButton::Demo);
  EXPECT_FALSE(game.Paused) << "the demo button resumes first";
  EXPECT_EQ(game.PausePicture(), nullptr);
  // Any key also ends the demo.
  game.OnKeyDown('A', 0);
  EXPECT_FALSE(game.demoRunning);
}

}  // namespace

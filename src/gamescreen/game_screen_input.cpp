// The game screen's tick and its answers to keys and mouse buttons: starting a
// queued new game, pausing when another program comes to the front, dragging the
// window, blinking the state pictures, following score and skill level, and handing
// a finished game to the game-over screen.
#include "data/assets.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/number_display.h"
#include "platform/platform.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {

constexpr int BlinkPeriod = 600;  // milliseconds of tick time between two blinks

}  // namespace

void GameScreen::OnTick(int elapsed) {
  if (newGameQueued_ && !gameOverPending_) {
    NewGame();
    Redraw();
  } else if (!Owner().Machine().IsForeground() && !Paused && !demoRunning) {
    Pause();
  } else if (dragging) {
    DragWindow();
  } else {
    if (Paused || demoRunning) Blink(elapsed);
    FollowSkillAndScore();
    if (HintWording() != wordingShown_) ShowHintWording();
    ShowEscHint(EscHintWanted());
  }
  Screen::OnTick(elapsed);
}

// The pause picture blinks while paused; the note picture only then, not in the demo.
// Calm screens keep both standing.
void GameScreen::Blink(int elapsed) {
  if (Calm) {
    blinkTimer_ = 0;
    if (pausePicture_ && !pausePicture_->visible) ShowSprite(pausePicture_, true);
    if (notePicture_ && !notePicture_->visible) ShowSprite(notePicture_, true);
    return;
  }
  blinkTimer_ += elapsed;
  if (blinkTimer_ <= BlinkPeriod) return;
  blinkTimer_ = 0;
  if (pausePicture_) ShowSprite(pausePicture_, !pausePicture_->visible);
  if (Paused && notePicture_) ShowSprite(notePicture_, !notePicture_->visible);
}

void GameScreen::FollowSkillAndScore() {
  if (!skillShown_) {
    skillShown_ = Skill;
  } else if (*skillShown_ != Skill) {
    skillShown_ = Skill;
    ShowSkillLevel();
  }
  if (!scoreShown_) {
    scoreShown_ = Score;
  } else if (*scoreShown_ != Score) {
    scoreShown_ = Score;
    ShowScore(true);
  }
}

// The final score stands still while the game-over screen asks for a name.
void GameScreen::EndGame() {
  FreePointer();
  FollowSkillAndScore();
  if (scoreDisplay_) {
    scoreDisplay_->SetValue(Score, false);
    scoreDisplay_->SetRolling(false);
  }
  // Gone before the game-over screen keeps a picture of what lies under its frame.
  ShowEscHint(false);
  Redraw();
  ShowGameOver();
  gameOverPending_ = true;
}

void GameScreen::DragWindow() {
  int x = 0, y = 0;
  Owner().GetCursorClientPos(x, y);
  Owner().PlaceWindow(Owner().Left() + x - dragStartX_, Owner().Top() + y - dragStartY_, 0, 0);
}

int GameScreen::OnRButtonDown(int, int) {
  if (GameRuledBy == MouseMode && !Paused && !demoRunning) Pause();
  return 0;
}

Control* GameScreen::OnLButtonDown(int x, int y) {
  const int stripWidth = leftStrip_ ? leftStrip_->width : 0;
  if (x < stripWidth - 1) {
    dragStartX_ = x;
    dragStartY_ = y;
    dragging = true;
    return nullptr;
  }
  Control* control = Screen::OnLButtonDown(x, y);
  if (demoRunning && control != ButtonOf(PanelButton::Demo)) StopDemo();
  return control;
}

Control* GameScreen::OnLButtonUp(int x, int y) {
  dragging = false;
  Control* control = Screen::OnLButtonUp(x, y);
  if (control) Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::Click), false);
  return control;
}

namespace {

bool MovesFocus(int key) {
  return key == platform::KeyTab || key == platform::KeyPadUp || key == platform::KeyPadDown ||
         key == platform::KeyPadLeft || key == platform::KeyPadRight;
}

// Keys that pause, open something over the game or move the focus: they never go on.
bool PausingKey(int key) {
  return key == platform::KeyEscape || key == platform::KeyPause || key == platform::KeyF1 ||
         key == platform::KeyF2 || key == platform::KeyPadStart || key == platform::KeyPadB || MovesFocus(key);
}

// Keys with a job of their own elsewhere: the modifiers and locks alone, the
// function keys from F3 on (the window's and the desktop's), and every chord with
// Ctrl or Alt (the window's size, fullscreen, pasting). The player pressing them is
// doing something else, so they neither go on nor take the focus away.
bool KeyForSomethingElse(int key, int modifiers) {
  if (modifiers & (platform::ModCtrl | platform::ModAlt)) return true;
  switch (key) {
    case platform::KeyShift: case platform::KeyControl: case platform::KeyAlt: case platform::KeySystem:
    case platform::KeyMenu: case platform::KeyCapsLock: case platform::KeyNumLock: case platform::KeyScrollLock:
    case platform::KeyPrintScreen:
      return true;
    default:
      return key >= platform::KeyF3 && key <= platform::KeyF12;
  }
}

bool PressingKey(int key) {
  return key == platform::KeySpace || key == platform::KeyEnter || key == platform::KeyPadA;
}

}  // namespace

// With the mouse every key pauses, and only a click on the clipboard goes on; with
// the keyboard Escape, Pause and the keys that open a screen pause, and any other key
// goes on but for the keys meant for something else. Tab (or a gamepad's d-pad while
// paused) moves the focus over the panel's buttons, Space, Enter or A press the
// focused one, and any other key takes the focus away.
int GameScreen::OnKeyDown(int key, int modifiers) {
  if (demoRunning) {
    StopDemo();
    return Screen::OnKeyDown(key, modifiers);
  }
  if (Focus() && PressingKey(key)) {
    PressFocused();
    return 0;
  }
  const bool elsewhere = KeyForSomethingElse(key, modifiers);
  if (!MovesFocus(key) && !elsewhere) FocusOn(nullptr);
  if (Paused && GameRuledBy != MouseMode && !PausingKey(key) && !elsewhere) GoOn();
  else if (!Paused && (GameRuledBy == MouseMode || PausingKey(key))) Pause();
  if (key == platform::KeyF1) ShowHelp();
  if (key == platform::KeyF2) ShowOptions();
  return Screen::OnKeyDown(key, modifiers);
}

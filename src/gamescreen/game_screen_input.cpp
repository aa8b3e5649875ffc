// The game screen's tick and its answers to keys and mouse buttons: starting a
// queued new game, pausing when another program comes to the front, dragging the
// window, blinking the state pictures, following score and skill level, and handing
// a finished game to the game-over screen.
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/number_display.h"
#include "platform/platform.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {

constexpr int BlinkPeriod = 600;  // milliseconds of tick time between two blinks
constexpr int MouseMode = 0;
constexpr int ClickSound = 0;

}  // namespace

void GameScreen::OnTick(int elapsed) {
  if (NewGameNeeded && !GameOverPending) {
    NewGame();
    NewGameNeeded = false;
    Redraw();
  } else if (!platform::Current().IsForeground() && !Paused && !DemoRunning) {
    Pause();
  } else if (Dragging) {
    DragWindow();
  } else {
    if (Paused || DemoRunning) Blink(elapsed);
    FollowLevelAndScore();
    // Once handed over, the finished game waits for the game-over screen to come back.
    if (GetGameState() != 0 && !DemoRunning && !GameOverPending) {
      EndGame();
      return;
    }
  }
  Screen::OnTick(elapsed);
}

// The pause picture blinks while paused; the note picture only then, not in the demo.
void GameScreen::Blink(int elapsed) {
  blinkTimer_ += elapsed;
  if (blinkTimer_ <= BlinkPeriod) return;
  blinkTimer_ = 0;
  if (pausePicture_) ShowSprite(pausePicture_, !pausePicture_->visible);
  if (Paused && notePicture_) ShowSprite(notePicture_, !notePicture_->visible);
}

void GameScreen::FollowLevelAndScore() {
  if (!levelShown_) {
    levelShown_ = Level;
  } else if (*levelShown_ != Level) {
    levelShown_ = Level;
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
  if (scoreDisplay_) {
    scoreDisplay_->SetValue(Score, false);
    scoreDisplay_->SetRolling(false);
  }
  Redraw();
  ShowGameOver();
  GameOverPending = true;
}

void GameScreen::DragWindow() {
  int x = 0, y = 0;
  Owner().GetCursorClientPos(x, y);
  Owner().PlaceWindow(Owner().Left() + x - dragStartX_, Owner().Top() + y - dragStartY_, 0, 0);
}

int GameScreen::OnRButtonDown(int, int) {
  if (GameRuledBy == MouseMode && !Paused && !DemoRunning) Pause();
  return 0;
}

Control* GameScreen::OnLButtonDown(int x, int y) {
  const int stripWidth = leftStrip_ ? leftStrip_->width : 0;
  if (x < stripWidth - 1) {
    dragStartX_ = x;
    dragStartY_ = y;
    Dragging = true;
    return nullptr;
  }
  Control* control = Screen::OnLButtonDown(x, y);
  if (DemoRunning && control != ButtonOf(PanelButton::Demo)) StopDemo();
  return control;
}

Control* GameScreen::OnLButtonUp(int x, int y) {
  Dragging = false;
  Control* control = Screen::OnLButtonUp(x, y);
  if (control) InterfaceSound.Play(ClickSound, false);
  return control;
}

// With the mouse every key pauses, and only a click on the clipboard goes on; with
// the keyboard Escape and Pause pause, and any other key goes on.
int GameScreen::OnKeyDown(int key, int modifiers) {
  if (DemoRunning) {
    StopDemo();
    return Screen::OnKeyDown(key, modifiers);
  }
  if (Paused) Resume();
  if (GameRuledBy == MouseMode && !Paused) Pause();
  if (key == platform::KeyEscape && !Paused) Pause();
  if (key == platform::KeyF1) ShowHelp();
  if (key == platform::KeyPause && !Paused) Pause();
  return Screen::OnKeyDown(key, modifiers);
}

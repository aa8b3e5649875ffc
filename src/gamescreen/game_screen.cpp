// The game screen's states: new game, pause, the demo with the snapshot of the game
// it interrupts, the panel's buttons and the answers of the menu screens.
#include "gamescreen/game_screen.h"

#include <algorithm>
#include <sstream>

#include "data/save_lock.h"
#include "gfx/button.h"
#include "gfx/number_display.h"
#include "menus/options_screen.h"
#include "platform/platform.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {

constexpr double StatePictureY = 200;
constexpr double NotePictureY = 340;

// The exit confirmation's answers; 2 keeps the game as 0 does.
constexpr int ExitKeepGame = 0;
constexpr int ExitStay = 1;
constexpr int ExitKeepGameToo = 2;
constexpr int ExitWithoutGame = 3;

}  // namespace

GameScreen::GameScreen(Window& owner) : Screen(owner, 0, 0, 800, 580) {}

GameScreen::~GameScreen() = default;

void GameScreen::NewGame() {
  Score = 0;
  SpeedPlayed = Speed;
  ShowScore(false);
  newGameQueued_ = false;
  gameOverPending_ = false;
}

void GameScreen::TakeSnapshot() {
  std::ostringstream text;
  for (const int value : {int{SoundOn}, int{ResumeKeptGame}, int{Paused}, Skill, GameSpeed, Score, GameKind,
                          GameRuledBy}) {
    text << value << ' ';
  }
  snapshotText = text.str();
  snapshotTaken = true;
}

void GameScreen::RestoreSnapshot() {
  if (!snapshotTaken) return;
  std::istringstream text(snapshotText);
  int sound = 0, autosave = 0, paused = 0;
  text >> sound >> autosave >> paused >> Skill >> GameSpeed >> Score >> GameKind >> GameRuledBy;
  SoundOn = sound != 0;
  ResumeKeptGame = autosave != 0;
  Paused = paused != 0;
  ShowScore(false);
  Redraw();
}

// A second pause keeps the pictures already up rather than stacking new ones. A new
// pause starts its blink afresh, so that "Paused" shows for a whole phase first.
void GameScreen::Pause() {
  if (!Paused) blinkTimer_ = 0;
  Paused = true;
  // A screen opened together with the pause needs the pointer before the next tick.
  FreePointer();
  if (!pausePicture_) pausePicture_ = AddCentredPicture(asset::Background::Paused, StatePictureY);
  if (!notePicture_) notePicture_ = AddCentredPicture(asset::Background::GoOnNote, NotePictureY);
  UpdateHint();
}

// Play hides the pointer and keeps it within the eraser's reach; nothing else shows
// it again, so whatever stops the play gives it back.
void GameScreen::FreePointer() {
  Owner().Machine().ReleaseCursor();
  Owner().Machine().ShowCursor(true);
}

// Play leaves no button lit, whether the focus or the pointer lit it.
void GameScreen::Resume() {
  Paused = false;
  FocusOn(nullptr);
  for (Button* button : buttons_) {
    if (button) button->SetFocus(false);
  }
  DropPicture(pausePicture_);
  DropPicture(notePicture_);
}

void GameScreen::StartDemo() {
  if (Paused) Resume();
  if (demoRunning) return;
  demoPicture_ = AddCentredPicture(asset::Background::Demo, StatePictureY);
  if (!notePicture_) notePicture_ = AddCentredPicture(asset::Background::GoOnNote, NotePictureY);
  TakeSnapshot();
  demoRunning = true;
}

void GameScreen::StopDemo() {
  demoRunning = false;
  if (snapshotTaken) RestoreSnapshot();
  DropPicture(demoPicture_);
  DropPicture(notePicture_);
  Redraw();
}

std::string GameScreen::ScoreCategory() const { return std::to_string(GameKind * 100 + Skill); }

// ---- The panel's buttons and the menu screens ------------------------------

void GameScreen::OnButtonClick(Control* control) {
  // The finished game waits for the game-over screen.
  if (GetGameState() != 0) return;
  if (control == ButtonOf(PanelButton::Options)) {
    ShowOptions();
  } else if (control == ButtonOf(PanelButton::Demo)) {
    if (Paused) Resume();
    StartDemo();
  } else if (control == ButtonOf(PanelButton::TopTen)) {
    ShowTopTen();
  } else if (control == ButtonOf(PanelButton::Exit)) {
    ShowExitConfirmation();
  } else if (control == ButtonOf(PanelButton::Minimise)) {
    Owner().Restore(false);
  } else if (control == ButtonOf(PanelButton::Help)) {
    ShowHelp();
  } else if (control == ButtonOf(PanelButton::NewGame)) {
    // Only a game with points is worth asking about.
    if (Score > 0) {
      ShowRestartConfirmation();
    } else {
      QueueNewGame();
    }
  }
}

void GameScreen::Open(Screen* screen) {
  if (!screen) return;
  // The button's release goes to the screen on top, so a drag would never end.
  dragging = false;
  screen->Show();
}

void GameScreen::ShowOptions() { Open(menus.options); }

void GameScreen::OnChildClosed(Screen* child, int result) {
  if (!child) return;
  // The key that goes on must not press the button that opened the screen again.
  FocusOn(nullptr);
  if (child == menus.restart && result == 0) QueueNewGame();
  if (child == menus.options) {
    if (result == 0) {
      const OptionsScreen& options = *menus.options;
      UseOptions(options.ChosenLevel(), options.SoundChosen(), options.ChosenControlMode());
    }
    return;
  }
  ResumeKeptGame = true;
  if (child == menus.exit) OnExitAnswer(result);
  Redraw();
}

void GameScreen::OnExitAnswer(int result) {
  switch (result) {
    case ExitKeepGame:
    case ExitKeepGameToo:
      Owner().RequestClose();
      break;
    case ExitStay:
      ResumeKeptGame = false;
      break;
    case ExitWithoutGame:
      gameAbandoned = true;
      Owner().RequestClose();
      break;
    default:
      break;
  }
}

void GameScreen::UseOptions(int skill, bool sound, int controlMode) {
  Skill = skill;
  SoundOn = sound;
  ApplySound();
  GameRuledBy = controlMode;
  UpdateHint();
  ApplyOptions();
}

void GameScreen::ApplySound() {
  Owner().interfaceSound.enabled = SoundOn;
  Owner().Machine().Audio().SetVolume(Volume);
}

bool GameScreen::ToggleSound() {
  SoundOn = !SoundOn;
  ApplySound();
  return SoundOn;
}

void GameScreen::SetSpeed(int speed) {
  Speed = std::clamp(speed, SavedOptions::MinSpeed, SavedOptions::MaxSpeed);
  SpeedPlayed = std::min(SpeedPlayed, Speed);
}

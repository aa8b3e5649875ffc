#pragma once
// The game screen: the screen that frames the game field. Around the clipboard it
// shows the frame, the panel with its buttons, the score, the skill level and a hint,
// and the pause and demo pictures; it lets the window be dragged by its left strip
// and opens the menu screens. It holds the state the game shares with the saved data
// and the menu screens, and the operations the game field overrides.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/assets.h"
#include "data/config_tree.h"
#include "data/keys.h"
#include "data/saved_state.h"
#include "data/score_table.h"
#include "gfx/font_spec.h"
#include "shell/screen.h"

class NumberDisplay;
class SaveLock;
class RichText;
class OptionsScreen;
class Button;
class ReplayScreen;

class GameScreen : public Screen {
public:
  enum class PanelButton { Options, NewGame, TopTen, Minimise, Help, Exit, Demo };

  // The screens the game screen opens over itself. The main window owns them and
  // enters each one here as it builds it; until then its button does nothing.
  struct MenuScreens {
    Screen* help = nullptr;
    OptionsScreen* options = nullptr;
    Screen* topTen = nullptr;
    Screen* gameOver = nullptr;
    Screen* restart = nullptr;
    Screen* exit = nullptr;
    ReplayScreen* replay = nullptr;  // watching a recorded game
  };

  explicit GameScreen(Window& owner);
  ~GameScreen() override;

  // Lays out the screen and loads the saved data; the shared pictures must be
  // loaded. (game_screen_panel.cpp)
  virtual void Build();
  virtual void NewGame();
  // What a save does with the kept game: the game on the field is written while one
  // is played, and a finished or abandoned one is removed, so that the next start
  // never brings back an older game. The demo's field is no game of the player's.
  enum class KeptGame { Current, None, AsLoaded };
  KeptGame GameToKeep();
  // Writes options, score table and the kept game to the data file; true when it
  // was written or saving is off. A failure is shown with the file's name and the
  // reason. (game_screen_save.cpp)
  virtual bool SaveState();
  // Writes the options at once, as the player changes them, beside the game and the
  // counters as they were last kept; true when written or saving is off.
  bool SaveOptions();
  // Reads them back at start-up; a first run starts a new game. A second copy of the
  // game on the same data file is told so and ends. A damaged file is set aside
  // under the name with ".damaged" added; one that cannot be read turns saving off,
  // so that it is never overwritten. The player is told either way.
  virtual void LoadState();
  // Keeps the options as text while the demo plays, and brings them back.
  virtual void TakeSnapshot();
  virtual void RestoreSnapshot();
  virtual void StartDemo();
  virtual void StopDemo();
  virtual void ApplyOptions() {}
  // The blots drawn in the Palette and symbols chosen.
  virtual void ApplyLook() {}
  // The control mode and the keyboard eraser's steering put in force.
  virtual void ApplyControl() {}
  // Pausing puts up the pause and note pictures; resuming takes them down.
  virtual void Pause();
  virtual void Resume();
  // The player's own resume, by a key or a click.
  virtual void GoOn() { Resume(); }
  virtual void LoadConfig() {}
  // 0 while a game runs; the game field reports how a game ended.
  virtual int GetGameState() { return 0; }

  // ---- Ticks, keys and the mouse (game_screen_input.cpp) ----
  void OnTick(int elapsed) override;
  int OnRButtonDown(int x, int y) override;
  Control* OnLButtonDown(int x, int y) override;
  Control* OnLButtonUp(int x, int y) override;
  int OnKeyDown(int key, int modifiers) override;
  void OnButtonClick(Control* control) override;
  void OnChildClosed(Screen* child, int result) override;

  // The hint under the clipboard tells mouse players how to pause, while they play;
  // the pause note says what goes on in the control mode in force.
  void UpdateHint();
  // Which words the hints use: 0 the mouse's, 1 the keyboard's, 2 the keyboard's
  // with a gamepad's.
  int HintWording() const;
  // Purple ink on the clipboard's paper: the hints and the names of caught bonuses.
  static FontSpec PaperInk(int size);
  // Puts the hint pictures in the current wording.
  virtual void ShowHintWording();
  // The Escape hint stands at the clipboard's foot, where the eraser runs: when the
  // eraser's span covers it, it goes over to the other side.
  void KeepEscHintClearOf(double eraserLeft, double eraserRight);
  bool EscHintOnTheRight() const { return escHintRight_; }
  // The choices of an accepted options screen: skill level, sound, control mode.
  void UseOptions(int skill, bool sound, int controlMode);
  // Puts the sound switch and the volume in force on every sound the game plays.
  virtual void ApplySound();
  // Sound on or off from anywhere; the answer is what it is now.
  bool ToggleSound();

  // The score-table category of the game: GameKind * 100 + Skill, in decimal.
  std::string ScoreCategory() const;
  // The category its entry is filed under: marked with the slowest speed it was played at.
  std::string FiledCategory() const { return CategoryAtSpeed(ScoreCategory(), SpeedPlayed); }
  // A new game speed; the game in progress keeps the slowest it has run at.
  void SetSpeed(int speed);
  // Whether a top-ten entry's game was kept as a recording, and watching it; a
  // recording that cannot be shown is explained to the player.
  virtual bool HasRecordingOf(const ScoreEntry&, int) const { return false; }
  virtual void WatchRecordingOf(const ScoreEntry&, int) {}

  MenuScreens menus;
  // A press on the left strip moves the window until the button is released.
  bool dragging = false;

  // What the options keep ("Game.Options.<name>"); most carry their key's name.
  std::string PlayerName;
  bool SoundOn = true;
  // Whether the next start brings the kept game back (stored as "Autosave"): off
  // only after the player left without keeping it.
  bool ResumeKeptGame = true;
  bool Paused = false;
  bool demoRunning = false;
  // The skill range play took this game into, as the field reported it; none once a
  // new game starts. The game-over and options screens say so.
  std::optional<int> raisedSkill;
  // The player left through the exit confirmation's "without keeping the game".
  bool gameAbandoned = false;
  int Skill = 0;  // 0 novice, 1 expert, 2 master, 3 custom (stored as "Level")
  int GameKind = 0;
  // Read and written back unchanged, so that a file stays whole; nothing plays by it.
  int GameSpeed = 3;
  // How the eraser is steered: the stored option's values.
  static constexpr int MouseMode = 0, KeyboardMode = 1;
  int GameRuledBy = MouseMode;
  int Score = 0;
  // The display the player chose with the keys; the main window keeps them here so
  // that they are saved with the options. Scale 0 leaves the choice to the screen.
  double Scale = 0;
  bool Fullscreen = false;
  // Where the window last stood, for the next start on the same screen.
  std::optional<WindowPlace> PlaceOnScreen;
  // The settings, as SavedOptions describes them.
  int Volume = SavedOptions::MaxVolume;
  int Palette = 0;
  int Speed = SavedOptions::MaxSpeed;
  int SpeedPlayed = SavedOptions::MaxSpeed;
  bool Calm = false;
  bool LargeSymbols = false;
  int KeySpeed = 100;
  bool KeySpeedsUp = false;
  std::map<std::string, std::string> Keys;
  std::string snapshotText;
  bool snapshotTaken = false;

  // ---- Between two games (game_screen_input.cpp) ----
  // A new game starts on the game screen's next tick, once a finished game is no
  // longer with the game-over screen and the top ten.
  void QueueNewGame() { newGameQueued_ = true; }
  bool NewGameQueued() const { return newGameQueued_; }
  // Hands the finished game to the game-over screen: the final score stands still and
  // play waits until GameOverDone.
  void EndGame();
  bool GameOverPending() const { return gameOverPending_; }
  void GameOverDone() { gameOverPending_ = false; }

  // ---- The data file (game_screen_save.cpp) ----
  // The top ten the screens show and fill: the game's own, or a level set's.
  ScoreTable scores;
  // Mirrors the data file for the whole run: loaded once, then updated by each save.
  ConfigTree dataTree;
  // Empty when there is nowhere to keep it: the game then starts afresh and saves nothing.
  std::string dataFilePath{DataFileName};
  // A level set played in place of the game's own levels; empty: the game's own. A
  // game on a set counts in the set's own top ten and is never kept: the player's file
  // keeps the game and the top ten of the game's own levels as they were.
  std::string levelSetFile;
  bool PlayingLevelSet() const { return !levelSetFile.empty(); }
  // Nothing is written to the data file in this run.
  bool savingOff = false;

  // ---- What the screen shows (game_screen_panel.cpp) ----
  Button* ButtonOf(PanelButton which) const { return buttons_[static_cast<int>(which)]; }
  const Sprite* PausePicture() const { return pausePicture_; }
  const Sprite* NotePicture() const { return notePicture_; }
  const Sprite* DemoPicture() const { return demoPicture_; }
  const Sprite* SkillIndicator() const { return skillIndicator_; }
  const RichText* Hint() const { return hint_; }
  const NumberDisplay* ScoreDisplay() const { return scoreDisplay_.get(); }

protected:
  // Tells the player and keeps the damaged data file aside (game_screen_save.cpp).
  void SetDamagedFileAside();
  // The score at once, or rolling to it.
  void ShowScore(bool rolling);
  void ShowSkillLevel();
  // The skill card showing `skill` rather than the player's: the range of the demo's level.
  void ShowSkillCard(int skill) {
    if (skillIndicator_) skillIndicator_->SetFrame(skill);
  }
  // The demo's picture and the note under it, for a screen that knows where they are
  // best placed; null when not shown.
  Sprite* DemoPictureToPlace() const { return demoPicture_; }
  Sprite* NotePictureToPlace() const { return notePicture_; }
  virtual bool EscHintWanted() const;
  void ShowEscHint(bool shown);
  // Records what the panel shows, and from the second tick on follows the changes.
  void FollowSkillAndScore();

private:
  static constexpr int ButtonCount = 7;

  void LayOutFrame();
  void AddButtons();
  void AddHint();
  // A copy of a shared background picture at (x, y), on the display list.
  Sprite* AddPicture(asset::Background background, double x, double y, double z);
  // A state picture over the middle of the clipboard.
  Sprite* AddCentredPicture(asset::Background background, double y);
  void DropPicture(Sprite*& picture);
  // Lets the pointer go and shows it.
  void FreePointer();
  void Blink(int elapsed);
  void DragWindow();
  // The exit confirmation's answer: keep the game, leave without it, or stay.
  void OnExitAnswer(int result);
  // (game_screen_save.cpp)
  void TakeSaveLock();
  // While a level set is played, `scores` holds the set's top ten, read from the
  // data file beside the game's own, which waits in gameScores_ to be saved unchanged.
  void TakeLevelSetScores();
  // Tells the player of a failed save; true when it was written.
  bool Saved(const WriteOutcome& outcome) const;
  // The game's own top ten, with a level set's written into the data tree beside it.
  const ScoreTable& TopTensToSave();

  // Open a menu screen over the game screen; each does nothing while its screen is absent.
  void ShowHelp() { Open(menus.help); }
  void ShowOptions();
  void ShowTopTen() { Open(menus.topTen); }
  void ShowGameOver() { Open(menus.gameOver); }
  void ShowRestartConfirmation() { Open(menus.restart); }
  void ShowExitConfirmation() { Open(menus.exit); }
  void Open(Screen* screen);

  Sprite* leftStrip_ = nullptr;
  Sprite* bottomStrip_ = nullptr;
  Sprite* topStrip_ = nullptr;
  Sprite* rightPanel_ = nullptr;
  Button* buttons_[ButtonCount] = {};
  Sprite* demoPicture_ = nullptr;
  Sprite* pausePicture_ = nullptr;
  Sprite* notePicture_ = nullptr;
  std::unique_ptr<NumberDisplay> scoreDisplay_;
  RichText* hint_ = nullptr;
  Sprite* skillIndicator_ = nullptr;

  int dragStartX_ = 0, dragStartY_ = 0;
  int blinkTimer_ = 0;  // tick time while paused or in the demo
  int wordingShown_ = 0;  // follows gamepads coming and going
  std::optional<int> skillShown_, scoreShown_;
  std::optional<bool> escHintShown_;
  bool escHintRight_ = false;
  std::unique_ptr<SaveLock> saveLock_;
  ScoreTable gameScores_;
  bool newGameQueued_ = false;
  bool gameOverPending_ = false;
};

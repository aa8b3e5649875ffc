#pragma once
// The game screen: the screen that frames the game field. It holds the state the
// game shares with the saved data and the menu screens, and the operations the game
// field overrides. (The screen's own pictures, buttons and displays come with its
// layout.)

#include <string>

#include "shell/engine.h"

class AGameWnd : public OEngine {
public:
  explicit AGameWnd(OWindow& owner);

  // Lays out the screen and loads the saved data.
  virtual void Build() {}
  virtual void NewGame();
  virtual void SaveState() {}
  virtual void LoadState() {}
  // Keeps the options as text while the demo plays, and brings them back.
  virtual void TakeSnapshot();
  virtual void RestoreSnapshot();
  virtual void StartDemo();
  virtual void StopDemo();
  virtual void ApplyOptions() {}
  virtual void Pause() { Paused = true; }
  virtual void Resume() { Paused = false; }
  virtual void LoadConfig() {}
  // 0 while a game runs; the game field reports how a game ended.
  virtual int GetGameState() { return 0; }

  // The score-table category of the game: GameKind * 100 + Level, in decimal.
  std::string ScoreCategory() const;

  // Fields named as the options they are saved under ("Game.Options.<name>").
  std::string PlayerName;
  bool Sound = true;
  bool Autosave = true;
  bool Paused = false;
  bool DemoRunning = false;
  // The game-over screen has been shown and no new game has started yet.
  bool GameOverPending = false;
  // Only accepting the exit confirmation lets the next save write the game.
  bool SaveGameInProgress = false;
  int Level = 0;  // skill: 0 novice, 1 expert, 2 master, 3 custom
  int GameKind = 0;
  int GameSpeed = 3;  // kept and saved; nothing reads it
  int GameRuledBy = 0;  // 0 mouse, 1 keyboard
  int Score = 0;
  std::string SnapshotText;
  bool SnapshotTaken = false;

  // A new game is to start on the game screen's next tick.
  static inline bool NewGameNeeded = false;
};

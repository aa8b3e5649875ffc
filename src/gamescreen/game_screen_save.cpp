// The game screen's part of the data file: its options and counters and the score
// table. The game field adds the game in progress.
#include "data/saved_state.h"
#include "gamescreen/game_screen.h"

namespace {

SavedOptions OptionsOf(const GameScreen& screen) {
  SavedOptions options;
  options.Autosave = screen.Autosave;
  options.SoundOn = screen.SoundOn;
  options.Paused = screen.Paused;
  options.Level = screen.Level;
  options.GameSpeed = screen.GameSpeed;
  options.Score = screen.Score;
  options.GameKind = screen.GameKind;
  options.PlayerName = screen.PlayerName;
  options.NewGameNeeded = GameScreen::NewGameNeeded;
  options.GameRuledBy = screen.GameRuledBy;
  options.Scale = screen.Scale;
  options.Fullscreen = screen.Fullscreen;
  return options;
}

void Apply(const SavedOptions& options, GameScreen& screen) {
  screen.Autosave = options.Autosave;
  screen.SoundOn = options.SoundOn;
  screen.Paused = options.Paused;
  screen.Level = options.Level;
  screen.GameSpeed = options.GameSpeed;
  screen.Score = options.Score;
  screen.GameKind = options.GameKind;
  screen.PlayerName = options.PlayerName;
  GameScreen::NewGameNeeded = options.NewGameNeeded;
  screen.GameRuledBy = options.GameRuledBy;
  screen.Scale = options.Scale;
  screen.Fullscreen = options.Fullscreen;
}

}  // namespace

bool GameScreen::SaveState() {
  return SaveSavedData(DataFilePath, DataTree, OptionsOf(*this), SaveGameInProgress, Scores);
}

void GameScreen::LoadState() {
  SavedOptions options;
  if (!LoadSavedData(DataFilePath, DataTree, options, Scores)) {
    // A first run also forgets any demo in progress.
    DemoRunning = false;
    SnapshotTaken = false;
    SnapshotText.clear();
  }
  Apply(options, *this);
  if (!Autosave) NewGame();
}

// The game screen's part of the data file: its options and counters and the score
// table. The game field adds the game in progress.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "data/save_lock.h"
#include "data/saved_state.h"
#include "gamescreen/game_screen.h"
#include "shell/process_end.h"
#include "shell/window.h"

namespace {

constexpr const char* NothingSaved = "The game goes on, but nothing will be saved until the next start.";
// Long enough to tell sets apart, short enough for a key of the data file.
constexpr std::size_t LevelSetNameLength = 64;

// A level set's top ten in the data file, by the set's file name: its letters, digits,
// "-" and "_", anything else as "_".
std::string LevelSetScoresKey(const std::string& levelSetFile) {
  std::string name = std::filesystem::path(levelSetFile).stem().string();
  name.resize(std::min(name.size(), LevelSetNameLength));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  }
  return "LevelSets." + name + ".Scores";
}

SavedOptions OptionsOf(const GameScreen& screen) {
  SavedOptions options;
  options.Autosave = screen.ResumeKeptGame;
  options.SoundOn = screen.SoundOn;
  options.Paused = screen.Paused;
  options.Level = screen.Skill;
  options.GameSpeed = screen.GameSpeed;
  options.Score = screen.Score;
  options.GameKind = screen.GameKind;
  options.PlayerName = screen.PlayerName;
  options.NewGameNeeded = screen.NewGameQueued();
  options.GameRuledBy = screen.GameRuledBy;
  options.Scale = screen.Scale;
  options.Fullscreen = screen.Fullscreen;
  options.Place = screen.PlaceOnScreen;
  options.Volume = screen.Volume;
  options.Palette = screen.Palette;
  options.Speed = screen.Speed;
  options.SpeedPlayed = screen.SpeedPlayed;
  options.Calm = screen.Calm;
  options.LargeSymbols = screen.LargeSymbols;
  options.KeySpeed = screen.KeySpeed;
  options.KeySpeedsUp = screen.KeySpeedsUp;
  options.Keys = screen.Keys;
  return options;
}

void Apply(const SavedOptions& options, GameScreen& screen) {
  screen.ResumeKeptGame = options.Autosave;
  screen.SoundOn = options.SoundOn;
  screen.Paused = options.Paused;
  screen.Skill = options.Level;
  screen.GameSpeed = options.GameSpeed;
  screen.Score = options.Score;
  screen.GameKind = options.GameKind;
  screen.PlayerName = options.PlayerName;
  screen.GameRuledBy = options.GameRuledBy;
  screen.Scale = options.Scale;
  screen.Fullscreen = options.Fullscreen;
  screen.PlaceOnScreen = options.Place;
  screen.Volume = options.Volume;
  screen.Palette = options.Palette;
  screen.Speed = options.Speed;
  screen.SpeedPlayed = options.SpeedPlayed;
  screen.Calm = options.Calm;
  screen.LargeSymbols = options.LargeSymbols;
  screen.KeySpeed = options.KeySpeed;
  screen.KeySpeedsUp = options.KeySpeedsUp;
  screen.Keys = options.Keys;
}

}  // namespace

GameScreen::KeptGame GameScreen::GameToKeep() {
  if (demoRunning || PlayingLevelSet()) return KeptGame::AsLoaded;
  if (gameAbandoned || gameOverPending_ || GetGameState() != 0) return KeptGame::None;
  return KeptGame::Current;
}

bool GameScreen::SaveState() {
  SavedOptions options = OptionsOf(*this);
  const bool withGame = GameToKeep() == KeptGame::Current;
  // A kept game is resumed at the next start whatever the last answer was.
  if (withGame) options.Autosave = true;
  if (savingOff) return true;
  return Saved(SaveSavedData(dataFilePath, dataTree, options, withGame, TopTensToSave()));
}

bool GameScreen::SaveOptions() {
  if (savingOff) return true;
  return Saved(SaveSavedData(dataFilePath, dataTree, OptionsOf(*this), false, TopTensToSave()));
}

// A level set's table goes beside the game's own, which is written unchanged.
const ScoreTable& GameScreen::TopTensToSave() {
  if (!PlayingLevelSet()) return scores;
  dataTree.SetString(LevelSetScoresKey(levelSetFile), scores.ToText());
  return gameScores_;
}

bool GameScreen::Saved(const WriteOutcome& outcome) const {
  if (!outcome) {
    Owner().ShowErrorMessage("The game could not be saved to %s:\n%s.", dataFilePath.c_str(),
                             std::strerror(outcome.error));
  }
  return static_cast<bool>(outcome);
}

void GameScreen::LoadState() {
  // No file: the player has been told that nothing is kept.
  if (dataFilePath.empty()) savingOff = true;
  if (!savingOff) TakeSaveLock();
  SavedOptions options;
  const FileOutcome outcome = LoadSavedData(dataFilePath, dataTree, options, scores);
  if (!outcome) {
    // A first run also forgets any demo in progress.
    demoRunning = false;
    snapshotTaken = false;
    snapshotText.clear();
  }
  if (outcome.state == FileState::Damaged) SetDamagedFileAside();
  if (outcome.state == FileState::Unreadable) {
    savingOff = true;
    Owner().ShowErrorMessage("%s could not be read:\n%s.\n%s", dataFilePath.c_str(), std::strerror(outcome.error),
                             NothingSaved);
  }
  Apply(options, *this);
  if (PlayingLevelSet()) TakeLevelSetScores();
  // A game that had ended when the file was written is followed by a new one.
  newGameQueued_ = options.NewGameNeeded;
  if (!ResumeKeptGame) NewGame();
}

void GameScreen::TakeLevelSetScores() {
  gameScores_ = scores;
  scores.Clear();
  scores.FromText(dataTree.GetString(LevelSetScoresKey(levelSetFile)));
}

// The second copy never writes the file: the first one's game and top ten are the player's.
// A lock that cannot be taken in a folder the game may write could hide a running copy,
// so it is refused the same way. Loading again in the same run lets its own lock go first.
void GameScreen::TakeSaveLock() {
  saveLock_.reset();
  saveLock_ = std::make_unique<SaveLock>(dataFilePath);
  if (saveLock_->state() == SaveLock::State::HeldElsewhere) {
    Owner().ShowErrorMessage("Blotrix is already running.");
    EndProcess(1);
  }
  if (saveLock_->state() == SaveLock::State::Refused) {
    Owner().ShowErrorMessage("%s.lock could not be taken:\n%s.\nBlotrix may already be running.", dataFilePath.c_str(),
                             std::strerror(saveLock_->error()));
    EndProcess(1);
  }
}

// Kept for the player to look at or mend; an older one of that name gives way.
void GameScreen::SetDamagedFileAside() {
  const std::string aside = dataFilePath + ".damaged";
  if (std::rename(dataFilePath.c_str(), aside.c_str()) == 0) {
    // A message box does not wrap: each full path gets a line of its own.
    Owner().ShowErrorMessage("%s was damaged.\nIt was kept as %s,\nand a new one is started.", dataFilePath.c_str(),
                             aside.c_str());
    return;
  }
  const int error = errno;
  savingOff = true;
  Owner().ShowErrorMessage("%s is damaged and could not be set aside:\n%s.\n%s", dataFilePath.c_str(),
                           std::strerror(error), NothingSaved);
}

#include "data/saved_state.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "data/encrypted_file.h"
#include "data/keys.h"

namespace {

constexpr std::string_view Prefix = "Game.Options.";

std::string OptionKey(std::string_view name) { return std::string(Prefix) + std::string(name); }

int ReadInt(ConfigTree& tree, std::string_view name, int defaultValue) {
  return tree.GetInt(OptionKey(name), defaultValue);
}

bool ReadFlag(ConfigTree& tree, std::string_view name) { return ReadInt(tree, name, 0) != 0; }

// A whole number within [low, high], or the default: a value the game could not have
// written (out of range, a fraction, no number at all) is no choice of the player's.
int ReadChoice(ConfigTree& tree, std::string_view name, int low, int high, int defaultValue) {
  const std::optional<double> value = tree.GetNumber(OptionKey(name), defaultValue);
  if (!value || *value < low || *value > high || *value != std::floor(*value)) return defaultValue;
  return static_cast<int>(*value);
}

constexpr std::string_view KeysBlock = "Game.Options.Keys.";

bool PrintableName(std::string_view name) {
  return !name.empty() && name.size() <= SavedOptions::MaxKeyNameLength &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= ' ' && c != 0x7f; });
}

std::map<std::string, std::string> ReadKeys(ConfigTree& tree) {
  std::map<std::string, std::string> keys;
  for (const std::string& action : tree.NamesInBlock(KeysBlock)) {
    std::string name = tree.GetString(std::string(KeysBlock) + action, "");
    if (PrintableName(name)) keys.emplace(action, std::move(name));
  }
  return keys;
}

void WriteKeys(ConfigTree& tree, const std::map<std::string, std::string>& keys) {
  tree.RemoveBlock(KeysBlock);
  for (const auto& [action, name] : keys) tree.SetString(std::string(KeysBlock) + action, name);
}

// The window's place is a block of its own, so that a save without one removes it whole.
constexpr std::string_view PlaceBlock = "Game.Options.Window.";

// The four keys together or none; a screen without a size is none.
std::optional<WindowPlace> ReadPlace(ConfigTree& tree) {
  constexpr int Absent = std::numeric_limits<int>::min();
  const auto read = [&tree](std::string_view name, int defaultValue) {
    return tree.GetInt(std::string(PlaceBlock) + std::string(name), defaultValue);
  };
  const WindowPlace place{read("Left", Absent), read("Top", Absent), read("ScreenWidth", 0), read("ScreenHeight", 0)};
  if (place.left == Absent || place.top == Absent || place.screenWidth <= 0 || place.screenHeight <= 0) {
    return std::nullopt;
  }
  return place;
}

}  // namespace

SavedOptions ReadOptions(ConfigTree& tree) {
  SavedOptions options;
  options.Autosave = ReadFlag(tree, "Autosave");
  options.SoundOn = ReadFlag(tree, "Sound");
  options.Paused = ReadFlag(tree, "Paused");
  // The skill picks a frame of the skill indicator, the score a row of digits: a
  // value out of their range would show a wrong picture or none.
  options.Level = std::clamp(ReadInt(tree, "Level", 0), 0, SavedOptions::MaxLevel);
  options.GameSpeed = ReadInt(tree, "GameSpeed", 3);
  options.Score = std::clamp(ReadInt(tree, "Score", 0), 0, SavedOptions::MaxScore);
  options.GameKind = std::clamp(ReadInt(tree, "GameKind", 0), 0, SavedOptions::MaxGameKind);
  options.PlayerName = tree.GetString(OptionKey("PlayerName"), "").substr(0, SavedOptions::MaxNameLength);
  options.NewGameNeeded = ReadFlag(tree, "NewGameNeeded");
  options.GameRuledBy = ReadInt(tree, "GameRuledBy", 0) == 1 ? 1 : 0;
  // A scale the game could not have written means no choice, not a giant window.
  const double scale = tree.GetDouble(OptionKey("Scale"), 0);
  options.Scale = std::isfinite(scale) && scale >= 1 && scale <= SavedOptions::MaxScale ? scale : 0;
  options.Fullscreen = ReadFlag(tree, "Fullscreen");
  options.Place = ReadPlace(tree);
  options.Volume = ReadChoice(tree, "Volume", 0, SavedOptions::MaxVolume, SavedOptions::MaxVolume);
  options.Palette = ReadChoice(tree, "Palette", 0, SavedOptions::PaletteCount - 1, 0);
  options.Speed = ReadChoice(tree, "Speed", SavedOptions::MinSpeed, SavedOptions::MaxSpeed, SavedOptions::MaxSpeed);
  options.SpeedPlayed =
      ReadChoice(tree, "SpeedPlayed", SavedOptions::MinSpeed, SavedOptions::MaxSpeed, SavedOptions::MaxSpeed);
  options.Calm = ReadChoice(tree, "Calm", 0, 1, 0) != 0;
  options.LargeSymbols = ReadChoice(tree, "LargeSymbols", 0, 1, 0) != 0;
  options.KeySpeed = ReadChoice(tree, "KeySpeed", SavedOptions::MinKeySpeed, SavedOptions::MaxKeySpeed, 100);
  options.KeySpeedsUp = ReadChoice(tree, "KeySpeedsUp", 0, 1, 0) != 0;
  options.Keys = ReadKeys(tree);
  return options;
}

void WriteOptions(ConfigTree& tree, const SavedOptions& options, bool withGame) {
  const auto write = [&tree](std::string_view name, int value) { tree.SetInt(OptionKey(name), value); };
  write("Autosave", options.Autosave);
  write("Sound", options.SoundOn);
  write("Paused", options.Paused);
  if (withGame) write("Level", options.Level);
  write("GameSpeed", options.GameSpeed);
  if (withGame) write("Score", options.Score);
  if (withGame) write("GameKind", options.GameKind);
  tree.SetString(OptionKey("PlayerName"), options.PlayerName);
  if (withGame) write("NewGameNeeded", options.NewGameNeeded);
  write("GameRuledBy", options.GameRuledBy);
  tree.SetDouble(OptionKey("Scale"), options.Scale);
  write("Fullscreen", options.Fullscreen);
  tree.RemoveBlock(PlaceBlock);
  if (options.Place) {
    const auto place = [&tree](std::string_view name, int value) {
      tree.SetInt(std::string(PlaceBlock) + std::string(name), value);
    };
    place("Left", options.Place->left);
    place("Top", options.Place->top);
    place("ScreenWidth", options.Place->screenWidth);
    place("ScreenHeight", options.Place->screenHeight);
  }
  write("Volume", options.Volume);
  write("Palette", options.Palette);
  write("Speed", options.Speed);
  if (withGame) write("SpeedPlayed", options.SpeedPlayed);
  write("Calm", options.Calm);
  write("LargeSymbols", options.LargeSymbols);
  write("KeySpeed", options.KeySpeed);
  write("KeySpeedsUp", options.KeySpeedsUp);
  WriteKeys(tree, options.Keys);
}

FileOutcome LoadSavedData(const std::string& path, ConfigTree& tree, SavedOptions& options, ScoreTable& table) {
  options = SavedOptions{};
  table.Clear();
  std::string text;
  const FileOutcome outcome = LoadEncryptedFile(path, text, DataFileKey);
  tree.Clear();
  if (!outcome) return outcome;
  if (tree.Parse(text) != 0) {
    tree.Clear();
    return {FileState::Damaged};
  }
  const std::string scores = tree.GetString(ScoresTableKey, "");
  const bool withoutTable = tree.missing != 0;
  options = ReadOptions(tree);
  table.FromText(scores);
  // A file that the next save could not write back, or the start after it not read,
  // is refused now.
  ConfigTree savedBack = tree;
  WriteOptions(savedBack, options, true);
  savedBack.SetString(ScoresTableKey, table.ToText());
  if (!LeavesRoomToSave(savedBack)) {
    options = SavedOptions{};
    table.Clear();
    tree.Clear();
    return {FileState::Damaged};
  }
  // Without its table the file still goes back as it was, with a first run's values.
  if (withoutTable) {
    options = SavedOptions{};
    table.Clear();
    return {FileState::Absent};
  }
  return outcome;
}

bool LeavesRoomToSave(ConfigTree& tree) {
  if (tree.Write().size() > MaxContainerText) return false;
  ConfigTree rest = tree;
  rest.RemoveBlock(SavedGamePrefix);
  return rest.EntryCount() + SaveRoomEntries <= ConfigTree::MaxEntries &&
         rest.Write().size() + SaveRoomText <= MaxContainerText;
}

WriteOutcome SaveSavedData(const std::string& path, ConfigTree& tree, const SavedOptions& options, bool withGame,
                   const ScoreTable& table) {
  WriteOptions(tree, options, withGame);
  tree.SetString(ScoresTableKey, table.ToText());
  if (!LeavesRoomToSave(tree)) return {EFBIG};
  return SaveEncryptedFile(path, tree.Write(), DataFileKey);
}

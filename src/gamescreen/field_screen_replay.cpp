// The recorded game on the game screen: a game the player finished goes to a file
// beside the player's file, where --verify and the player can find it.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "data/replay_file.h"
#include "gamescreen/field_screen.h"
#include "gamescreen/replay_screen.h"
#include "shell/window.h"

namespace {

constexpr const char* ReplayFolder = "replays";
constexpr const char* LastReplayName = "last.replay";
// The recording of the game kept in the player's file, up to when it was kept.
constexpr const char* KeptReplayName = "kept.replay";
// As many entries as a top ten shows of each category.
constexpr int TopTenRows = 10;

std::string LocalDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm date{};
  localtime_r(&now, &date);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &date);
  return text;
}

}  // namespace

std::string FieldScreen::GameVersion() { return BLOTRIX_VERSION; }

// The recording is a convenience: a folder or file that cannot be written costs the
// player nothing of the game, so it is not worth a message in the middle of it.
void FieldScreen::KeepFinishedReplay() {
  std::optional<Replay> replay = recorder_->TakeFinished();
  // A game on a level set is checked against the game's own levels: it would not pass.
  if (!replay || PlayingLevelSet()) return;
  lastReplay_ = std::move(replay);
  lastReplay_->player = PlayerName;
  lastReplay_->date = LocalDate();
  lastReplay_->speed = SpeedPlayed;
  WriteLastReplay();
}

void FieldScreen::NameLastReplay() {
  if (!lastReplay_ || lastReplay_->player == PlayerName) return;
  lastReplay_->player = PlayerName;
  WriteLastReplay();
}

void FieldScreen::WriteLastReplay() {
  if (savingOff || dataFilePath.empty()) return;
  static_cast<void>(WriteReplay(LastReplayName, *lastReplay_));
}

// The recordings belong to the game's own top ten, which a game on a level set leaves alone.
void FieldScreen::KeepTopTenReplays() {
  if (savingOff || dataFilePath.empty() || PlayingLevelSet()) return;
  std::set<std::string> listed;
  std::map<std::string, int> rows;
  bool lastGameFiled = false;
  // Best first and, among equal scores, newest first: the first entry like the last
  // game is the one it made.
  for (auto it = scores.Entries().rbegin(); it != scores.Entries().rend(); ++it) {
    const auto& [score, entry] = *it;
    if (++rows[entry.category] > TopTenRows) continue;
    const std::string name = EntryReplayName(entry, score);
    listed.insert(name);
    const bool lastGame = lastReplay_ && !lastGameFiled && entry.category == FiledCategory() &&
                          entry.name == lastReplay_->player && score == lastReplay_->finalScore;
    if (!lastGame) continue;
    lastGameFiled = true;
    if (!std::filesystem::exists(ReplayPath(name.c_str()))) {
      static_cast<void>(WriteReplay(name.c_str(), *lastReplay_));
    }
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(ReplayPath(LastReplayName)).parent_path();
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = file.path().filename().string();
    if (name.starts_with("top-") && name.ends_with(".replay") && !listed.contains(name)) {
      std::filesystem::remove(file.path(), error);
    }
  }
}

std::string FieldScreen::ReplayPath(const char* name) const {
  return (std::filesystem::path(dataFilePath).parent_path() / ReplayFolder / name).string();
}

bool FieldScreen::WriteReplay(const char* name, const Replay& replay) const {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(ReplayPath(name)).parent_path();
  // Recordings carry the player's name: the folder is as private as the player's own.
  if (std::filesystem::create_directories(folder, error)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  }
  return !error && WriteReplayFile(ReplayPath(name), replay);
}

// A kept game whose recording could not be written has none: the resumed game is
// then recorded from where it was kept.
void FieldScreen::KeepRecordingOfKeptGame(KeptGame kept) {
  if (savingOff || dataFilePath.empty() || kept == KeptGame::AsLoaded) return;
  if (kept == KeptGame::Current && recorder_->Recording()) {
    if (WriteReplay(KeptReplayName, recorder_->Current())) return;
  }
  std::error_code error;
  std::filesystem::remove(ReplayPath(KeptReplayName), error);
}

std::optional<Replay> FieldScreen::RecordingOfKeptGame() const {
  if (dataFilePath.empty()) return std::nullopt;
  ReplayReading reading = ReadReplayFile(ReplayPath(KeptReplayName));
  if (!reading.ok) return std::nullopt;
  return std::move(reading.replay);
}

// A set's entries have none: a recording of the same name is of the game's own levels.
bool FieldScreen::HasRecordingOf(const ScoreEntry& entry, int score) const {
  if (dataFilePath.empty() || PlayingLevelSet()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ReplayPath(EntryReplayName(entry, score).c_str()), error);
}

void FieldScreen::WatchRecordingOf(const ScoreEntry& entry, int score) {
  if (!menus.replay || dataFilePath.empty()) return;
  ReplayReading reading = ReadReplayFile(ReplayPath(EntryReplayName(entry, score).c_str()));
  std::string why = reading.error;
  menus.replay->SoundOn = SoundOn;
  menus.replay->Palette = Palette;
  menus.replay->LargeSymbols = LargeSymbols;
  menus.replay->ApplyLook();
  if (!reading.ok || !menus.replay->Watch(std::move(reading.replay), why)) {
    Owner().ShowErrorMessage("This game's recording cannot be shown: %s", why.c_str());
  }
}

// The recorded game on the game screen: a game the player finished goes to a file
// beside the player's file, where --verify and the player can find it.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "data/replay_file.h"
#include "gamescreen/field_screen.h"

namespace {

constexpr const char* ReplayFolder = "replays";
constexpr const char* LastReplayName = "last.replay";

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
  if (!replay) return;
  lastReplay_ = std::move(replay);
  lastReplay_->player = PlayerName;
  lastReplay_->date = LocalDate();
  WriteLastReplay();
}

void FieldScreen::NameLastReplay() {
  if (!lastReplay_ || lastReplay_->player == PlayerName) return;
  lastReplay_->player = PlayerName;
  WriteLastReplay();
}

void FieldScreen::WriteLastReplay() {
  if (SavingOff || DataFilePath.empty()) return;
  const std::filesystem::path folder = std::filesystem::path(DataFilePath).parent_path() / ReplayFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) static_cast<void>(WriteReplayFile((folder / LastReplayName).string(), *lastReplay_));
}

#include "level_run.h"

#include <unistd.h>

#include "data/keys.h"
#include "game/field.h"
#include "game/random.h"

namespace {

constexpr int TickMs = 30;

// The field as the demo plays it, on the level asked for rather than a random one.
class SimField : public Field {
public:
  using Field::Field;

  void Start(int level) {
    DemoRunning = true;
    nextLevel_ = level;
    LoadLevel();
    LayOutLevel();
  }
  bool Cleared() const { return levelComplete_; }
  bool LosingLife() const { return !erasers_.empty() && erasers_.front()->frameIndex != 0; }
  int BlotsLeft() const {
    int left = 0;
    for (const Blot* cell : cells_) left += !cell->stub && cell->colour != Crimson ? 1 : 0;
    return left;
  }
};

}  // namespace

LevelRunner::LevelRunner(platform::HeadlessPlatform& machine, std::uint32_t seed, int gameTimeMs)
    : machine_(machine), seed_(seed), gameTimeMs_(gameTimeMs), window_(std::make_unique<Window>()) {
  machine_.CreateWindow("levelsim", 800, 580);
  window_->SetTickInterval(TickMs);
}

LevelRunner::~LevelRunner() = default;

// The field is never shown, so it draws nothing: only the game runs.
LevelResult LevelRunner::Run(int level) {
  SimField field(*window_);
  field.LoadConfig();
  SeedRandom(seed_);
  field.Start(level);
  LevelResult result;
  bool losing = false;
  for (int time = TickMs; time <= gameTimeMs_; time += TickMs) {
    // The tick sleeps through its first half itself.
    field.OnTick(TickMs);
    machine_.Advance(TickMs / 2);
    if (field.LosingLife() && !losing) ++result.lost;
    losing = field.LosingLife();
    if (field.Cleared()) {
      result.cleared = true;
      result.gameTimeMs = time;
      break;
    }
  }
  result.score = field.Score;
  result.blotsLeft = field.BlotsLeft();
  return result;
}

ScratchDirectory::ScratchDirectory(const std::string& config) {
  std::error_code error;
  if (std::filesystem::equivalent(config, ConfigFileName, error)) return;
  namespace fs = std::filesystem;
  previous_ = fs::current_path();
  scratch_ = fs::temp_directory_path() / ("levelsim-" + std::to_string(getpid()));
  fs::create_directories(scratch_);
  fs::copy_file(config, scratch_ / ConfigFileName, fs::copy_options::overwrite_existing);
  for (const char* folder : {"clp", "wav"}) {
    fs::create_directory_symlink(previous_ / folder, scratch_ / folder, error);
  }
  fs::current_path(scratch_);
}

ScratchDirectory::~ScratchDirectory() {
  if (scratch_.empty()) return;
  std::filesystem::current_path(previous_);
  std::error_code error;
  std::filesystem::remove_all(scratch_, error);
}

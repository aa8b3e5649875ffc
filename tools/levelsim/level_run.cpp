/*
 * Plays one level tick by tick. Run builds a fresh SimField; on each 30 ms tick the HumanPlayer
 * gives input (the demo gets an empty one), the field advances, and a new loss of life is counted.
 * Tally then counts returns and score drops, and Progress decides whether the level has stopped
 * getting anywhere. The loop ends when the level is cleared, game time runs out, or Progress
 * reports Stuck or Deadlocked, and the result takes the score, blots left and a description.
 * ScratchDirectory moves the working directory to a copy of another configuration for as long as
 * it exists.
 */
#include "level_run.h"

#include <unistd.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "data/keys.h"
#include "gamescreen/field_pictures.h"
#include "sim_field.h"

namespace {

// Progress and Tally look only between ticks, so the 10 s still limit is about 333 ticks.
constexpr int TickMs = 30;

// Watches a level for the two ways it can stop getting anywhere: nothing taken
// away for a long time, or the small blots standing still.
class Progress {
public:
  explicit Progress(const RunLimits& limits) : limits_(limits) {}

  // Stuck is tested before Deadlocked, so it wins when both limits have passed. Both clocks start
  // at 0: with stillMs 10000 and the last move at 4000, time 14010 gives 10010 > 10000 and Stuck.
  std::optional<Outcome> Check(const SimField& field, int timeMs) {
    const int work = field.WorkLeft();
    // Only a new low resets the clock, so work rising and falling back does not. leastWork_ starts
    // at the maximum, so the first check always sets lastTaken_.
    if (work < leastWork_) leastWork_ = work, lastTaken_ = timeMs;
    if (Moved(field)) lastMoved_ = timeMs;
    if (timeMs - lastMoved_ > limits_.stillMs) return Outcome::Stuck;
    if (timeMs - lastTaken_ > limits_.stallMs) return Outcome::Deadlocked;
    return std::nullopt;
  }

private:
  // Any small blot more than a pixel from where it was when one last moved.
  bool Moved(const SimField& field) {
    const auto& smallBlots = field.Play().SmallBlots();
    // A change in count is a move, and blots are compared by position in the list. Anchors are
    // only replaced on a move, so slow drift adds up: at 0.5 px per tick, the third tick reaches
    // 1.5 px.
    bool moved = smallBlots.size() != anchors_.size();
    for (std::size_t i = 0; !moved && i < smallBlots.size(); ++i) {
      moved = std::hypot(smallBlots[i]->x - anchors_[i].first, smallBlots[i]->y - anchors_[i].second) > 1;
    }
    if (moved) {
      anchors_.clear();
      for (const auto& smallBlot : smallBlots) anchors_.emplace_back(smallBlot->x, smallBlot->y);
    }
    return moved;
  }

  RunLimits limits_;
  int leastWork_ = std::numeric_limits<int>::max();
  int lastTaken_ = 0, lastMoved_ = 0;
  std::vector<std::pair<double, double>> anchors_;
};

// Counts the work a level took and what crimson cost: the small blot's returns off
// the eraser, and the points lost whenever the score fell back to the level's start.
class Tally {
public:
  void Watch(const SimField& field, LevelResult& result) {
    const int score = field.Play().Score();
    // Each drop adds its size to wiped. Rises only move lastScore_.
    if (score < lastScore_) result.wiped += lastScore_ - score;
    lastScore_ = score;
    // Rebuilt every tick, so blots that have gone leave the map.
    std::map<int, bool> falling;
    const Eraser* eraser = field.Play().FirstEraser();
    for (const auto& smallBlot : field.Play().SmallBlots()) {
      falling[smallBlot->id] = smallBlot->vy > 0 && !smallBlot->attachedTo;
      const auto before = falling_.find(smallBlot->id);
      // A return is a blot that was falling last tick and is not now, near the eraser. A blot new
      // this tick has no earlier entry and is not counted.
      if (eraser && before != falling_.end() && before->second && !falling[smallBlot->id] &&
          NearEraser(*smallBlot, *eraser)) {
        ++result.returns;
      }
    }
    falling_ = std::move(falling);
  }

private:
  // Within a tick's travel of the eraser's top: a turn higher up is a blot's doing.
  static bool NearEraser(const SmallBlot& smallBlot, const Eraser& eraser) {
    // Eraser at y 400: a blot bottom at 385 counts (385 >= 384), one at 383 does not.
    return smallBlot.y + smallBlot.height >= eraser.y - 16;
  }

  int lastScore_ = 0;
  std::map<int, bool> falling_;  // by small blot
};

}  // namespace

LevelRunner::LevelRunner(LevelSet levelSet, const RunLimits& limits, std::optional<HumanModel> human, bool record)
    : limits_(limits), human_(human), levelSet_(std::move(levelSet)), record_(record) {}

LevelResult LevelRunner::Run(int level, std::uint32_t seed) {
  SimField field(levelSet_.config, levelSet_.params, levelSet_.measures,
                 record_ ? std::optional(levelSet_.hash) : std::nullopt);
  if (human_ && human_->keys) field.UseKeys(human_->steering);
  field.Start(level, seed, !human_);
  std::optional<HumanPlayer> human;
  // Same seed as the field, so a level and seed always play the same way.
  if (human_) human.emplace(*human_, seed);
  Progress progress(limits_);
  Tally tally;
  LevelResult result;
  bool losing = false;
  int time = 0;
  while (!field.Cleared() && time < limits_.gameTimeMs) {
    const Field::Input input = human ? human->Play(field, time, TickMs) : Field::Input{};
    field.Advance(input, TickMs);
    time += TickMs;
    // Counted only on the tick LosingLife turns true, not on each tick it stays true.
    if (field.LosingLife() && !losing) ++result.lost;
    losing = field.LosingLife();
    tally.Watch(field, result);
    if (const std::optional<Outcome> stopped = progress.Check(field, time)) {
      result.outcome = *stopped;
      break;
    }
  }
  // Cleared overrides a stop; a run that only timed out keeps the default OutOfTime.
  if (field.Cleared()) result.outcome = Outcome::Cleared;
  result.gameTimeMs = time;
  result.score = field.Play().Score();
  result.blotsLeft = field.BlotsLeft();
  if (!field.Cleared()) result.state = field.Describe();
  if (result.outcome == Outcome::Stuck) result.state += "; " + field.DescribePlaces();
  lastRecording_ = field.Recording();
  return result;
}

ScratchDirectory::ScratchDirectory(const std::string& config) {
  std::error_code error;
  // Same file as the one in the current directory: nothing moves, scratch_ stays empty, and the
  // destructor does nothing.
  if (std::filesystem::equivalent(config, ConfigFileName, error)) return;
  namespace fs = std::filesystem;
  previous_ = fs::current_path();
  // Named by process id, so runs at the same time do not share it.
  scratch_ = fs::temp_directory_path() / ("levelsim-" + std::to_string(getpid()));
  fs::create_directories(scratch_);
  fs::copy_file(config, scratch_ / ConfigFileName, fs::copy_options::overwrite_existing);
  for (const char* folder : {"clp", "wav"}) {
    // The error is ignored, so a missing folder or an existing link does not stop the run.
    fs::create_directory_symlink(previous_ / folder, scratch_ / folder, error);
  }
  fs::current_path(scratch_);
}

ScratchDirectory::~ScratchDirectory() {
  if (scratch_.empty()) return;
  // Restored before removal. remove_all removes the links themselves, not the folders they point
  // to.
  std::filesystem::current_path(previous_);
  std::error_code error;
  std::filesystem::remove_all(scratch_, error);
}

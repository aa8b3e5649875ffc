/*
 * Wraps a Field with a GameRecorder bound to it. When recording is on, levels start through the
 * recorder; Advance and Launch always go through it, and every question about the play reads the
 * field directly. Start seeds the field before the level starts and gives it lives enough that a
 * level never ends a game. The descriptions count blots by colour for the report of a play.
 */
#include "sim_field.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Lives enough for any level: a game never ends in the middle of one.
constexpr int EndlessLives = 100000;

// Writes each pair as " colour:count", in ascending colour order; an empty map gives an empty
// string.
std::string Counted(const std::map<int, int>& counts) {
  std::ostringstream text;
  for (const auto& [colour, count] : counts) text << " " << colour << ":" << count;
  return text.str();
}

}  // namespace

void SimField::Start(int level, std::uint32_t seed, bool demo) {
  // Seeding comes first so the level starts from this seed.
  field_.Seed(seed);
  if (record_) {
    // Starting through the recorder lets the play be captured from its first step.
    recorder_.PlayLevel(level, EndlessLives, demo);
  } else {
    field_.PlayLevel(level, EndlessLives, demo);
  }
}

std::optional<Replay> SimField::Recording() const {
  if (!recorder_.Recording()) return std::nullopt;
  // Final score, level and lives are read from the field at the time of the call.
  Replay replay = recorder_.Current();
  replay.finalScore = field_.Score();
  replay.finalLevel = field_.LevelNumber();
  replay.finalLives = field_.Lives();
  return replay;
}

bool SimField::HoldingSmallBlot() const {
  const auto& smallBlots = field_.SmallBlots();
  return std::any_of(smallBlots.begin(), smallBlots.end(),
                     [](const auto& smallBlot) { return smallBlot->attachedTo != nullptr; });
}

int SimField::BlotsLeft() const {
  int left = 0;
  // Stubs and crimson cells are not counted as work.
  for (const auto& cell : field_.Cells()) left += !cell->stub && cell->colour != Crimson ? 1 : 0;
  return left;
}

int SimField::WorkLeft() const { return BlotsLeft() + static_cast<int>(field_.HostileBlots().size()); }

std::string SimField::Describe() const {
  std::map<int, int> blots;
  int crimson = 0;
  for (const auto& cell : field_.Cells()) {
    if (cell->stub) continue;
    // Crimson is counted apart from the coloured blots and stays out of the colour counts.
    if (cell->colour == Crimson) {
      ++crimson;
    } else {
      ++blots[cell->colour];
    }
  }
  std::map<int, int> small, hostile;
  for (const auto& smallBlot : field_.SmallBlots()) ++small[smallBlot->colour];
  for (const auto& blot : field_.HostileBlots()) ++hostile[blot->colour];
  std::ostringstream text;
  text << "blots" << Counted(blots) << ", crimson " << crimson << "; small blots" << Counted(small);
  // Hostile counts appear only when there are any.
  if (!hostile.empty()) text << "; hostile" << Counted(hostile);
  if (field_.ZeroidsRunning()) text << "; zeroid running";
  return text.str();
}

std::string SimField::DescribePlaces() const {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed;
  // Positions print with one decimal, and the eraser part is left out when there is no eraser.
  if (const Eraser* eraser = field_.FirstEraser()) text << "eraser at " << eraser->x << "," << eraser->y << ";";
  for (const auto& smallBlot : field_.SmallBlots()) {
    text << " small blot at " << smallBlot->x << "," << smallBlot->y << " moving " << smallBlot->vx << ","
         << smallBlot->vy << ";";
  }
  return text.str();
}

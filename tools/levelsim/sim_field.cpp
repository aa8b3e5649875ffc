#include "sim_field.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Lives enough for any level: a game never ends in the middle of one.
constexpr int EndlessLives = 100000;

std::string Counted(const std::map<int, int>& counts) {
  std::ostringstream text;
  for (const auto& [colour, count] : counts) text << " " << colour << ":" << count;
  return text.str();
}

}  // namespace

void SimField::Start(int level, bool demo) {
  DemoRunning = demo;
  GameRuledBy = 0;
  nextLevel_ = level;
  LoadLevel();
  LayOutLevel();
  lives_ = EndlessLives;
}

bool SimField::HoldingSmallBlot() const {
  return std::any_of(smallBlots_.begin(), smallBlots_.end(),
                     [](const SmallBlot* smallBlot) { return smallBlot->attachedTo != nullptr; });
}

int SimField::BlotsLeft() const {
  int left = 0;
  for (const Blot* cell : cells_) left += !cell->stub && cell->colour != Crimson ? 1 : 0;
  return left;
}

int SimField::WorkLeft() const { return BlotsLeft() + static_cast<int>(hostileBlots_.size()); }

std::string SimField::Describe() const {
  std::map<int, int> blots;
  int crimson = 0;
  for (const Blot* cell : cells_) {
    if (cell->stub) continue;
    if (cell->colour == Crimson) {
      ++crimson;
    } else {
      ++blots[cell->colour];
    }
  }
  std::map<int, int> small, hostile;
  for (const SmallBlot* smallBlot : smallBlots_) ++small[smallBlot->GetColour()];
  for (const HostileBlot* blot : hostileBlots_) ++hostile[blot->GetColour()];
  std::ostringstream text;
  text << "blots" << Counted(blots) << ", crimson " << crimson << "; small blots" << Counted(small);
  if (!hostile.empty()) text << "; hostile" << Counted(hostile);
  if (!ZeroidCells.empty()) text << "; zeroid running";
  return text.str();
}

std::string SimField::DescribePlaces() const {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed;
  if (const Eraser* eraser = FirstEraser()) text << "eraser at " << eraser->x << "," << eraser->y << ";";
  for (const SmallBlot* smallBlot : smallBlots_) {
    text << " small blot at " << smallBlot->x << "," << smallBlot->y << " moving " << smallBlot->vx << ","
         << smallBlot->vy << ";";
  }
  return text.str();
}

#pragma once
// The game field as levelsim plays it: on the level asked for rather than the next
// one, with lives that never run out, and its objects open to the player models
// and to the judge of how the level goes.

#include <string>
#include <vector>

#include "game/field.h"

class SimField : public Field {
public:
  using Field::Field;

  // Starts the level, steered by the demo's steering or by the mouse.
  void Start(int level, bool demo);

  bool Cleared() const { return levelComplete_; }
  bool LosingLife() const { return !erasers_.empty() && erasers_.front()->frameIndex != 0; }
  // A small blot waits on the eraser: a new one, or one held by adhesion.
  bool HoldingSmallBlot() const;
  void Launch() { LaunchSmallBlots(); }
  const std::vector<SmallBlot*>& SmallBlots() const { return smallBlots_; }
  const std::vector<Blot*>& Cells() const { return cells_; }
  const Eraser* FirstEraser() const { return erasers_.empty() ? nullptr : erasers_.front(); }

  // Blots not crimson, plus hostile small blots: what is left to do.
  int WorkLeft() const;
  int BlotsLeft() const;
  // The colours left in play, for a report: "blots 1:3 4:1, crimson 2; small blots 5".
  std::string Describe() const;
  // Where the eraser and the small blots are: what a stuck level looks like.
  std::string DescribePlaces() const;
};

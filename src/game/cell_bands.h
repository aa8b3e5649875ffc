#pragma once
// The cells of a level sorted into horizontal bands by where they stand, so that a
// mover is tested only against the cells it could touch rather than against all of
// them at every step. Cells never move once placed; a removed blot stays in its band
// as an empty cell.

#include <memory>
#include <vector>

#include "game/blot.h"

class CellBands {
public:
  void Sort(const std::vector<std::unique_ptr<Blot>>& cells);
  // The indices, in the order of the cell list, of the cells whose circles may come
  // within `reach` of a circle centred at height centreY; every index when the
  // height is not a number.
  const std::vector<int>& Near(double centreY, double reach);

private:
  static constexpr double BandHeight = 32;
  // Kept wide of the exact test, which is made again for every cell found.
  static constexpr double Margin = 2;

  std::vector<std::vector<int>> bands_;
  int firstBand_ = 0;
  int cellCount_ = 0;
  double largestRadius_ = 0;
  std::vector<int> found_;
};

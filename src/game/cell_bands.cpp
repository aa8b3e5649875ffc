/*
 * Groups the non-empty cells of a level by the 32-pixel band their centre falls in, so a mover is
 * checked only against nearby cells. Sort must run on the current cell list before Near. Near
 * returns a member that each call refills, so the result holds only until the next call.
 */
#include "game/cell_bands.h"

#include <algorithm>
#include <cmath>

namespace {

// floor, not a cast, so y = -5 gives band -1 rather than 0.
int BandOf(double y, double height) { return static_cast<int>(std::floor(y / height)); }

}  // namespace

void CellBands::Sort(const std::vector<std::unique_ptr<Blot>>& cells) {
  bands_.clear();
  cellCount_ = static_cast<int>(cells.size());
  largestRadius_ = 0;
  int first = 0, last = -1;
  for (const auto& cell : cells) {
    if (cell->stub) continue;
    const int band = BandOf(cell->Round().cy, BandHeight);
    // Only the first blot finds last below first. With no blots, last stays -1, and no bands are
    // made.
    if (last < first) first = last = band;
    first = std::min(first, band);
    last = std::max(last, band);
    largestRadius_ = std::max(largestRadius_, cell->Round().r);
  }
  firstBand_ = first;
  bands_.resize(static_cast<std::size_t>(std::max(last - first + 1, 0)));
  for (int index = 0; index < cellCount_; ++index) {
    const Blot& cell = *cells[static_cast<std::size_t>(index)];
    if (!cell.stub) bands_[static_cast<std::size_t>(BandOf(cell.Round().cy, BandHeight) - firstBand_)].push_back(index);
  }
}

const std::vector<int>& CellBands::Near(double centreY, double reach) {
  found_.clear();
  if (!std::isfinite(centreY) || !std::isfinite(reach)) {
    for (int index = 0; index < cellCount_; ++index) found_.push_back(index);
    return found_;
  }
  // With centreY 100, reach 10 and largest radius 8, span is 20, giving bands 2 to 3.
  const double span = reach + largestRadius_ + Margin;
  const int count = static_cast<int>(bands_.size());
  const int from = std::max(BandOf(centreY - span, BandHeight) - firstBand_, 0);
  const int to = std::min(BandOf(centreY + span, BandHeight) - firstBand_, count - 1);
  // Each band holds its cells in the list's order, and the bands of a level laid out
  // row by row follow each other in it too: sorting is needed only where they do not.
  bool inOrder = true;
  for (int band = from; band <= to; ++band) {
    const std::vector<int>& cells = bands_[static_cast<std::size_t>(band)];
    if (cells.empty()) continue;
    inOrder = inOrder && (found_.empty() || found_.back() < cells.front());
    found_.insert(found_.end(), cells.begin(), cells.end());
  }
  if (!inOrder) std::sort(found_.begin(), found_.end());
  return found_;
}

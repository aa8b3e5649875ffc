#include "shell/display_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Step = 0.5;
// About this share of each side of the usable screen goes to a window at start.
constexpr double StartShare = 0.85;

}  // namespace

double LargestScale(int gameWidth, int gameHeight, int usableWidth, int usableHeight, double share) {
  if (gameWidth <= 0 || gameHeight <= 0) return 1;
  const double fits = std::min(usableWidth * share / gameWidth, usableHeight * share / gameHeight);
  return std::max(1.0, std::floor(fits / Step) * Step);
}

double StartScale(int gameWidth, int gameHeight, int usableWidth, int usableHeight) {
  return LargestScale(gameWidth, gameHeight, usableWidth, usableHeight, StartShare);
}

double FittingScale(double wanted, int gameWidth, int gameHeight, int usableWidth, int usableHeight) {
  if (!(wanted > 0)) return StartScale(gameWidth, gameHeight, usableWidth, usableHeight);
  return std::clamp(wanted, 1.0, LargestScale(gameWidth, gameHeight, usableWidth, usableHeight));
}

double SteppedScale(double scale, int steps, double largest) {
  // A scale between steps (1.25 from the command line) goes to the next step first.
  const double onGrid = steps > 0 ? std::floor(scale / Step) * Step : std::ceil(scale / Step) * Step;
  return std::clamp(onGrid + steps * Step, 1.0, std::max(largest, 1.0));
}

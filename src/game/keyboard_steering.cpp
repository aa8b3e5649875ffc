/*
 * Works out the keyboard eraser's speed share and turns the steering into and from the one integer
 * a recording keeps.
 */
#include "game/keyboard_steering.h"

#include <algorithm>
#include <cstdlib>

double KeyboardSteering::Share(int steps) const {
  const double top = speedPercent / 100.0;
  if (!accelerating) return top;
  const double run = std::min(1.0, static_cast<double>(steps) / RampSteps);
  // For example, 150 percent with speeding up after 250 steps: run 0.5, so 1.5 × (0.4 + 0.6 × 0.5)
  // = 1.05.
  return top * (RampStart + (1 - RampStart) * run);
}

int KeyboardSteering::Code() const {
  // The default steering, 100 percent without speeding up, gives 0, and a negative code means
  // speeding up.
  if (*this == KeyboardSteering{}) return 0;
  return accelerating ? -speedPercent : speedPercent;
}

std::optional<KeyboardSteering> KeyboardSteering::OfCode(int code) {
  if (code == 0) return KeyboardSteering{};
  const int percent = std::abs(code);
  if (percent < LowestSpeed || percent > HighestSpeed) return std::nullopt;
  return KeyboardSteering{percent, code < 0};
}

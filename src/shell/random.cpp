#include "shell/random.h"

namespace {
// The state starts as if seeded with 1, so an unseeded run is repeatable too.
std::uint32_t state = 1;
}

void SeedRandom(std::uint32_t seed) { state = seed; }

// A linear congruential step; the high bits are the better ones, so the result is
// taken from bits 16 to 30.
int Random() {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & RandomMax);
}

#pragma once
// A pseudo-random generator with a state of its own. Values run from 0 to Max;
// callers take them modulo n. The same seed always gives the same sequence, which
// makes a game repeatable from its seed and input.

#include <cstdint>

class Random {
public:
  static constexpr int Max = 32767;

  // Unseeded, it runs as if seeded with 1.
  explicit Random(std::uint32_t seed = 1) : state_(seed) {}

  void Seed(std::uint32_t seed) { state_ = seed; }
  // Seeding with the state goes on with the same sequence.
  std::uint32_t State() const { return state_; }
  // A linear congruential step; the high bits are the better ones, so the result is
  // taken from bits 16 to 30.
  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & Max);
  }

private:
  std::uint32_t state_;
};

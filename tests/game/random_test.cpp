/*
 * Checks that Random repeats its sequence for a given seed, runs like seed 1 when unseeded, and
 * keeps every draw within 0 to Random::Max.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, ASeedRepeatsItsSequenceWithinTheRange) {
  const auto draw = [](std::uint32_t seed) {
    Random random(seed);
    std::vector<int> values;
    for (int i = 0; i < 1000; ++i) values.push_back(random.Next());
    return values;
  };
  const std::vector<int> first = draw(1234);
  EXPECT_EQ(draw(1234), first);
  EXPECT_NE(draw(1235), first);
  EXPECT_EQ(Random().Next(), Random(1).Next()) << "unseeded, it runs as seeded with 1";
  bool sawHigh = false;
  for (const int value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, Random::Max);
    // Needing one draw above half of Max rules out a generator stuck in the low part of the range.
    sawHigh = sawHigh || value > Random::Max / 2;
  }
  EXPECT_TRUE(sawHigh);
}

}  // namespace

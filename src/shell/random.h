#pragma once
// The program's one pseudo-random generator. Values run from 0 to RandomMax;
// callers take them modulo n. The same seed always gives the same sequence, which
// keeps tests and tools repeatable.

#include <cstdint>

inline constexpr int RandomMax = 32767;

void SeedRandom(std::uint32_t seed);
int Random();

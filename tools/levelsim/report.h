#pragma once
// What levelsim prints: a line per play as it goes, and at the end a table of the
// levels, a summary of each skill range, and how far a game would get.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config_tree.h"
#include "level_run.h"

// The plays of one level, one per seed.
using LevelPlays = std::map<int, std::vector<LevelResult>>;

// A skill range as the configuration gives it.
struct SkillRange {
  std::string name;
  int first = 0, last = 0;
  int pointsPerLife = 0;
};

std::vector<SkillRange> ReadRanges(ConfigTree& config);

std::string PlayLine(int level, std::uint32_t seed, const LevelResult& result);

// The tables; seeds in the order the plays of each level were made.
void PrintSummary(const LevelPlays& plays, const std::vector<std::uint32_t>& seeds,
                  const std::vector<SkillRange>& ranges, int lives);

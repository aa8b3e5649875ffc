/*
 * Turns the results of levelsim's plays into text: a line per play, a table with a row per level
 * and a column per seed, a row per skill range, and games that string one seed's plays together
 * level after level. LevelPlays is a map, so every table walks the levels in ascending order. Each
 * level's vector holds one result per seed, in the order of the seeds list, and PrintGame indexes
 * it by that seed's position. The skill ranges come from ReadRanges and are looked up by level
 * number for bonus lives.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

// A value outside the four cases falls through to the empty string.
const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Cleared: return "cleared";
    case Outcome::OutOfTime: return "out of time";
    case Outcome::Deadlocked: return "deadlocked";
    case Outcome::Stuck: return "stuck";
  }
  return "";
}

// Only whole seconds are kept and the milliseconds are dropped: 125400 ms gives 125 s, printed
// "2m05s".
std::string GameTime(int ms) {
  const int seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%dm%02ds", seconds / 60, seconds % 60);
  return text;
}

// The middle value; of an even count, the higher of the two middle ones.
template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  // Sorted {1, 3, 5, 9} has size 4, so index 2 picks 5.
  return values[values.size() / 2];
}

// A play that was not cleared counts with the time it ran, a lower bound.
int MedianTime(const std::vector<LevelResult>& results) {
  std::vector<int> times;
  for (const LevelResult& result : results) times.push_back(result.gameTimeMs);
  return Median(times);
}

// Each row prints one cell per result in order, then the medians of time, score, wiped and
// returns, but lives lost as a sum over all seeds. Score per return divides by returns raised to
// at least 1: a median score of 900 with 0 returns shows 900.0.
void PrintLevelTable(const LevelPlays& plays, const std::vector<std::uint32_t>& seeds) {
  std::cout << "\nlevel";
  for (const std::uint32_t seed : seeds) std::printf("  %-18s", ("seed " + std::to_string(seed)).c_str());
  std::cout << "  median   lost  score  wiped  returns  score/return\n";
  for (const auto& [level, results] : plays) {
    std::printf("%5d", level);
    std::vector<int> scores, wiped, returns;
    int lost = 0;
    for (const LevelResult& result : results) {
      // A cleared play shows its time, and any other play shows the outcome's name.
      const std::string cell = result.outcome == Outcome::Cleared ? GameTime(result.gameTimeMs)
                                                                  : std::string(OutcomeName(result.outcome));
      std::printf("  %-18s", cell.c_str());
      scores.push_back(result.score);
      wiped.push_back(result.wiped);
      returns.push_back(result.returns);
      lost += result.lost;
    }
    // Each median is taken on its own, so the score and the returns may come from different plays.
    const int score = Median(scores), returned = Median(returns);
    std::printf("  %s %5d %6d %6d %8d %13.1f\n", GameTime(MedianTime(results)).c_str(), lost, score, Median(wiped),
                returned, static_cast<double>(score) / std::max(returned, 1));
  }
}

// For each range, only levels in first..last that were played are counted; lower_bound finds the
// first of them, so missing levels are skipped. The median column is the median of the levels'
// median times, slowest is the largest of them, and over 10m counts levels whose median passes
// 600000 ms.
void PrintRangeTable(const LevelPlays& plays, const std::vector<SkillRange>& ranges) {
  std::cout << "\nrange   levels   cleared  median  slowest  over 10m  lives lost (per level)\n";
  for (const SkillRange& range : ranges) {
    int played = 0, cleared = 0, lost = 0, over = 0, levels = 0;
    std::vector<int> medians;
    for (auto it = plays.lower_bound(range.first); it != plays.end() && it->first <= range.last; ++it) {
      ++levels;
      for (const LevelResult& result : it->second) {
        ++played;
        cleared += result.outcome == Outcome::Cleared ? 1 : 0;
        lost += result.lost;
      }
      medians.push_back(MedianTime(it->second));
      over += medians.back() > 10 * 60 * 1000 ? 1 : 0;
    }
    // A range with no played level prints no row, which also keeps max_element off an empty
    // vector.
    if (levels == 0) continue;
    const int slowest = *std::max_element(medians.begin(), medians.end());
    std::printf("%-7s %3d-%-3d %4d/%-4d %7s %8s %9d %6d (%.1f)\n", range.name.c_str(), range.first, range.last,
                cleared, played, GameTime(Median(medians)).c_str(), GameTime(slowest).c_str(), over, lost,
                static_cast<double>(lost) / played);
  }
}

// The first range in list order that holds the level wins; if none does, the result is nullptr.
const SkillRange* RangeOf(const std::vector<SkillRange>& ranges, int level) {
  for (const SkillRange& range : ranges) {
    if (level >= range.first && level <= range.last) return &range;
  }
  return nullptr;
}

// A game from the first level of a range, one seed's plays strung together: the
// lives it starts with, less those lost, plus those its points earn.
void PrintGame(const LevelPlays& plays, std::size_t play, const std::vector<SkillRange>& ranges,
               const SkillRange& start, int lives) {
  int score = 0, level = start.first;
  std::string passed;
  // The game stops at the first level number that was not played, even if later ones were.
  for (; plays.contains(level); ++level) {
    const LevelResult& result = plays.at(level).at(play);
    const SkillRange* range = RangeOf(ranges, level);
    // Without a range, or with a pointsPerLife that is not positive, no bonus lives are earned.
    const int perLife = range && range->pointsPerLife > 0 ? range->pointsPerLife : 0;
    // Counts the multiples of perLife that this level's points cross: with 1000 per life, 1800
    // before and 700 gained, 2500/1000 - 1800/1000 gives 1 life.
    if (perLife > 0) lives += (score + result.score) / perLife - score / perLife;
    score += result.score;
    // Bonus lives come before the losses of the same level, so they can keep the game going.
    lives -= result.lost;
    // Breaking here leaves level on the failed level, which the message below reports.
    if (lives < 0 || result.outcome != Outcome::Cleared) break;
    // Spare lives are noted only after the range's last level is cleared.
    if (range && level == range->last) passed += " " + range->name + " with " + std::to_string(lives) + " spare,";
  }
  std::printf("  from %-7s", start.name.c_str());
  if (!plays.contains(level)) {
    std::printf("reaches the end of the levels played with %d spare;%s\n", lives, passed.c_str());
  } else {
    std::printf("ends in level %d%s;%s\n", level, lives < 0 ? " out of lives" : " not cleared", passed.c_str());
  }
}

}  // namespace

// Three ranges in a fixed order. A key that is missing reads as 0, so an absent range covers level
// 0 only and earns no bonus lives.
std::vector<SkillRange> ReadRanges(ConfigTree& tree) {
  std::vector<SkillRange> ranges;
  for (const char* name : {"novice", "expert", "master"}) {
    const std::string key(name);
    ranges.push_back({key, tree.GetInt(key + "levelbegin", 0), tree.GetInt(key + "levelend", 0),
                      tree.GetInt("scoresbylive" + key, 0)});
  }
  return ranges;
}

std::string PlayLine(int level, std::uint32_t seed, const LevelResult& result) {
  std::string line = "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
                     OutcomeName(result.outcome) + " in " + GameTime(result.gameTimeMs) + ", score " +
                     std::to_string(result.score) + ", wiped " + std::to_string(result.wiped) + ", returns " +
                     std::to_string(result.returns) + ", lost " + std::to_string(result.lost);
  // Only a play that was not cleared carries its state.
  if (result.outcome != Outcome::Cleared) line += "; " + result.state;
  return line;
}

void PrintSummary(const LevelPlays& plays, const std::vector<std::uint32_t>& seeds,
                  const std::vector<SkillRange>& ranges, int lives) {
  PrintLevelTable(plays, seeds);
  PrintRangeTable(plays, ranges);
  std::cout << "\ngames of " << lives << " lives, each seed's plays in a row:\n";
  for (std::size_t play = 0; play < seeds.size(); ++play) {
    std::cout << "seed " << seeds[play] << "\n";
    for (const SkillRange& range : ranges) {
      // A game starts only from a range whose first level was played.
      if (plays.contains(range.first)) PrintGame(plays, play, ranges, range, lives);
    }
  }
}

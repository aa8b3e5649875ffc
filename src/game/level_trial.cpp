/*
 * Plays one level with the demo's steering, once per seed, each time on a fresh Field, advancing
 * game time TickMs at a time. It counts the plays, the clears and the longest clear. Only for the
 * first play that did not clear does it keep why it stopped. A play stops when the level
 * completes, game time reaches limits.gameTimeMs, or the remaining work has not fallen for
 * limits.stallMs. The stop flag is polled once per tick and returns the plays counted so far.
 * TrialText turns the result into one sentence.
 */
#include "game/level_trial.h"

#include <algorithm>
#include <map>

namespace {

// Lives enough for any level: a trial never ends in a game over.
constexpr int EndlessLives = 100000;
// Each tick is TickMs calls of Step followed by EndTick(TickMs), counted as TickMs of game time.
constexpr int TickMs = 30;

std::string Minutes(int ms) {
  // Fractions of a second are dropped: 95000 gives "1m35s" and 65000 gives "1m05s".
  const int seconds = ms / 1000;
  return std::to_string(seconds / 60) + "m" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "s";
}

// The colours of the blots left, crimson aside: "1 blue, 2 of colour 4".
std::string BlotsLeft(const Field& field) {
  // The count is kept per colour in a map, so colours are listed in rising order; stubs and
  // crimson cells are skipped.
  std::map<int, int> left;
  for (const auto& cell : field.Cells()) {
    if (!cell->stub && cell->colour != Crimson) ++left[cell->colour];
  }
  std::string text;
  for (const auto& [colour, count] : left) {
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " of colour " + std::to_string(colour);
  }
  if (!field.HostileBlots().empty()) {
    text += (text.empty() ? "" : ", ") + std::to_string(field.HostileBlots().size()) + " hostile";
  }
  return text;
}

int WorkLeft(const Field& field) {
  // Hostile blots plus cells that are neither stubs nor crimson; the stall clock restarts only
  // when this number falls.
  int left = static_cast<int>(field.HostileBlots().size());
  for (const auto& cell : field.Cells()) left += !cell->stub && cell->colour != Crimson ? 1 : 0;
  return left;
}

}  // namespace

LevelTrial TryLevel(const ConfigTree& config, const GameParams& params, const BodyMeasures& measures, int level,
                    const std::vector<std::uint32_t>& seeds, const std::atomic<bool>& stop, const TrialLimits& limits) {
  LevelTrial trial;
  for (const std::uint32_t seed : seeds) {
    Field field(config, params, measures);
    field.Seed(seed);
    field.PlayLevel(level, EndlessLives, true);
    int time = 0, lastTaken = 0, workLeft = WorkLeft(field);
    std::string stopped;
    while (!field.LevelComplete() && stopped.empty()) {
      // When asked to stop, the unfinished play is not counted.
      if (stop) {
        trial.interrupted = true;
        return trial;
      }
      for (int step = 0; step < TickMs; ++step) field.Step({});
      field.EndTick(TickMs);
      time += TickMs;
      if (WorkLeft(field) < workLeft) workLeft = WorkLeft(field), lastTaken = time;
      // The time limit is checked before the stall limit, so only one reason is given.
      if (time >= limits.gameTimeMs) stopped = "out of time after " + Minutes(time);
      else if (time - lastTaken >= limits.stallMs) stopped = "no blot taken away for " + Minutes(time - lastTaken);
    }
    ++trial.plays;
    if (field.LevelComplete()) {
      ++trial.cleared;
      trial.longestClearMs = std::max(trial.longestClearMs, time);
    } else if (trial.stopped.empty()) {
      trial.stopped = stopped + " (left: " + BlotsLeft(field) + ")";
    }
  }
  return trial;
}

std::string TrialText(const LevelTrial& trial) {
  const std::string plays = std::to_string(trial.plays) + (trial.plays == 1 ? " play" : " plays");
  // With no seeds, plays and cleared are both 0, and this branch is taken.
  if (trial.cleared == trial.plays) {
    return "Cleared by the demo in " + plays + ", in " + Minutes(trial.longestClearMs) + " at most";
  }
  if (trial.cleared == 0) return "Not cleared in " + plays + ": " + trial.stopped;
  return "Cleared in " + std::to_string(trial.cleared) + " of " + plays + "; one stopped: " + trial.stopped;
}

#pragma once
// Whether a level can be finished, found by playing it: the demo's steering plays it
// on a few seeds with lives enough for any level, each play until the level is
// cleared, its time runs out, or no blot has been taken away for a long while. The
// level editor asks while the maker edits, on a thread of its own, so the plays stop
// early when asked to.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "data/config_tree.h"
#include "game/field.h"
#include "game/game_params.h"

struct TrialLimits {
  int gameTimeMs = 15 * 60 * 1000;
  int stallMs = 5 * 60 * 1000;  // no blot or hostile small blot taken away
};

struct LevelTrial {
  int plays = 0, cleared = 0;
  int longestClearMs = 0;
  // Of a play that did not clear: why, in the maker's words, and what was left.
  std::string stopped;
  bool interrupted = false;  // asked to stop before every play ended
};

LevelTrial TryLevel(const ConfigTree& config, const GameParams& params, const BodyMeasures& measures, int level,
                    const std::vector<std::uint32_t>& seeds, const std::atomic<bool>& stop, const TrialLimits& limits = {});

// "Cleared by the demo in 3 of 3 plays, in 1m20s at most", or why not.
std::string TrialText(const LevelTrial& trial);

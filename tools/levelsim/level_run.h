#pragma once
// One level played by the demo's steering or by a model of a person, until it is
// cleared, its time runs out, or it stops getting anywhere. Only the field runs:
// nothing is drawn.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/config_tree.h"
#include "data/replay_file.h"
#include "game/field.h"
#include "game/game_params.h"
#include "gamescreen/field_pictures.h"
#include "human_player.h"

enum class Outcome { Cleared, OutOfTime, Deadlocked, Stuck };

struct LevelResult {
  Outcome outcome = Outcome::OutOfTime;
  int gameTimeMs = 0;  // until the outcome
  int score = 0;
  int lost = 0;       // lives lost
  int blotsLeft = 0;  // not crimson
  int returns = 0;    // times a falling small blot came back off the eraser
  int wiped = 0;      // points the score fell by: crimson, zerro, minus100
  std::string state;  // what was left, when the level was not cleared
};

struct RunLimits {
  int gameTimeMs = 15 * 60 * 1000;
  // Deadlocked: no blot or hostile small blot taken away for this long.
  int stallMs = 5 * 60 * 1000;
  // Stuck: no small blot moved for this long.
  int stillMs = 10 * 1000;
};

class LevelRunner {
public:
  // Plays the levels of the set. Without a human model the demo's steering plays.
  LevelRunner(LevelSet levelSet, const RunLimits& limits, std::optional<HumanModel> human, bool record = false);

  // A fresh field plays the level; every level starts from the seed, so its result
  // does not depend on the others.
  LevelResult Run(int level, std::uint32_t seed);
  // The last run's recording, when the runner records.
  const std::optional<Replay>& LastRecording() const { return lastRecording_; }

private:
  RunLimits limits_;
  std::optional<HumanModel> human_;
  LevelSet levelSet_;
  bool record_;
  std::optional<Replay> lastRecording_;
};

// The field reads blotrix.cfg from the current directory. Another configuration is
// run from a scratch directory that holds a copy of it beside links to the
// pictures and sounds of the directory the tool was started in.
class ScratchDirectory {
public:
  explicit ScratchDirectory(const std::string& config);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
  std::filesystem::path previous_, scratch_;
};

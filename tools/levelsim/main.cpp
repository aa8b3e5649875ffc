// levelsim: for level designers. Lets the demo's steering, or a model of a person at
// the mouse, play each level asked for, on a machine without a display and as fast
// as it can, to find levels that cannot be cleared, take too long or cost lives.
//
//   levelsim [--seed N|N-M] [--minutes M] [--stall M] [--config FILE]
//            [--player demo|human] [--reaction MS] [--aim PX] [--hand PX_PER_MS]
//            [--control mouse|keys] [--key-speed PERCENT] [--key-moves steady|speeding]
//            [--key-timing MS] [--record DIR] [--levels FILE] LEVELS
//
// LEVELS is a number, a range such as 1-30, or "all". Each level is played once per
// seed, for at most --minutes of game time; a level where no blot was taken away
// for --stall minutes is deadlocked, one where no small blot moved for ten seconds
// stuck. The person plays with the mouse, or with the arrow keys at the keyboard
// steering given (its speed in percent, steady or speeding up) and letting go of a
// key with the timing error given. A line per play comes as it ends, with the score, the points crimson and
// the bonuses took back and the small blot's returns off the eraser (the work the
// level took); a table of the levels, a summary per skill range and how far a game
// would get follow at the end. With --record, each play is also written to DIR as a
// recorded game, levelL-seedS.replay, which blotrix --verify checks. With --levels,
// the levels are those of a level set file in place of the game's own. Runs from the game directory, whose clp/ and wav/ the
// field loads. Exits with 0 when it ran, 1 when a recording could not be written, 2 on a
// usage error or an unreadable configuration, and 255 as the game does when pictures
// are missing.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/field_hash.h"
#include "game/level_set_file.h"
#include "level_run.h"
#include "report.h"
#include "shell/start_failure.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;
constexpr int ExitUnwritten = 1;
constexpr int LevelCount = 100;

constexpr const char* Usage =
    "usage: levelsim [--seed N|N-M] [--minutes M] [--stall M] [--config FILE]\n"
    "                [--player demo|human] [--reaction MS] [--aim PX] [--hand PX_PER_MS]\n"
    "                [--control mouse|keys] [--key-speed PERCENT] [--key-moves steady|speeding]\n"
    "                [--key-timing MS] [--record DIR] [--levels FILE] LEVELS\n"
    "LEVELS: a number, a range such as 1-30, or all. Run it from the game directory.\n";

struct Options {
  std::vector<std::uint32_t> seeds{1};
  RunLimits limits;
  bool human = false;
  HumanModel model;
  std::string config = std::string(ConfigFileName);
  std::string levels;
  std::filesystem::path recordDir;  // empty: nothing recorded
  std::filesystem::path levelsFile;  // empty: the game's own levels
};

template <class T>
std::optional<T> ReadNumber(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A first and last number: "7" or "3-9".
std::optional<std::pair<int, int>> ReadSpan(const std::string& text) {
  const std::size_t dash = text.find('-');
  const auto first = ReadNumber<int>(text.substr(0, dash));
  const auto last = dash == std::string::npos ? first : ReadNumber<int>(text.substr(dash + 1));
  if (!first || !last || *first < 0 || *last < *first) return std::nullopt;
  return std::pair{*first, *last};
}

std::optional<int> ReadMinutes(const std::string& text) {
  const auto minutes = ReadNumber<double>(text);
  if (!minutes || *minutes <= 0 || *minutes > 24 * 60) return std::nullopt;
  return static_cast<int>(*minutes * 60 * 1000);
}

// One option with its value; false when either is wrong.
bool ReadOption(const std::string& name, const std::string& value, Options& options) {
  if (name == "--seed") {
    const auto span = ReadSpan(value);
    if (!span) return false;
    options.seeds.clear();
    for (int seed = span->first; seed <= span->second; ++seed) options.seeds.push_back(static_cast<std::uint32_t>(seed));
  } else if (name == "--minutes" || name == "--stall") {
    const auto ms = ReadMinutes(value);
    if (!ms) return false;
    (name == "--minutes" ? options.limits.gameTimeMs : options.limits.stallMs) = *ms;
  } else if (name == "--record") {
    if (value.empty()) return false;
    options.recordDir = std::filesystem::absolute(value);
  } else if (name == "--levels") {
    if (value.empty()) return false;
    options.levelsFile = std::filesystem::absolute(value);
  } else if (name == "--config") {
    options.config = value;
  } else if (name == "--player") {
    if (value != "demo" && value != "human") return false;
    options.human = value == "human";
  } else if (name == "--control") {
    if (value != "mouse" && value != "keys") return false;
    options.model.keys = value == "keys";
  } else if (name == "--key-moves") {
    if (value != "steady" && value != "speeding") return false;
    options.model.steering.accelerating = value == "speeding";
  } else if (name == "--key-speed") {
    const auto percent = ReadNumber<int>(value);
    if (!percent || *percent < KeyboardSteering::LowestSpeed || *percent > KeyboardSteering::HighestSpeed) return false;
    options.model.steering.speedPercent = *percent;
  } else if (name == "--reaction" || name == "--aim" || name == "--hand" || name == "--key-timing") {
    const auto number = ReadNumber<double>(value);
    if (!number || *number < 0 || *number > 10000) return false;
    if (name == "--reaction") options.model.reactionMs = static_cast<int>(*number);
    if (name == "--aim") options.model.aimErrorPx = *number;
    if (name == "--hand") options.model.handSpeed = *number;
    if (name == "--key-timing") options.model.keyTimingMs = *number;
  } else {
    return false;
  }
  return true;
}

std::optional<Options> ReadArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--")) {
      if (i + 1 >= argc || !ReadOption(arg, argv[++i], options)) return std::nullopt;
    } else if (arg.starts_with("-") || !options.levels.empty()) {
      return std::nullopt;
    } else {
      options.levels = arg;
    }
  }
  if (options.levels.empty()) return std::nullopt;
  return options;
}

// The player's name says who played: the demo's steering or the model of a person.
bool WriteRecording(const std::filesystem::path& dir, int level, std::uint32_t seed, Replay replay, bool human) {
  replay.player = human ? "human model" : "demo";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const std::filesystem::path file = dir / ("level" + std::to_string(level) + "-seed" + std::to_string(seed) + ".replay");
  if (!error && WriteReplayFile(file.string(), replay)) return true;
  std::cerr << "levelsim: cannot write " << file.string() << "\n";
  return false;
}

bool HasLevel(const ConfigTree& config, int level) {
  return config.HasBlock("level#" + std::to_string(level) + ".");
}

// "all" means every level the configuration holds.
std::optional<std::vector<int>> ReadLevels(const std::string& text, const ConfigTree& config) {
  std::vector<int> levels;
  if (text == "all") {
    for (int level = 1; level <= LevelCount; ++level) {
      if (HasLevel(config, level)) levels.push_back(level);
    }
    return levels;
  }
  const auto span = ReadSpan(text);
  if (!span || span->first < 1) return std::nullopt;
  for (int level = span->first; level <= span->second; ++level) levels.push_back(level);
  return levels;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadArguments(argc, argv);
  if (!options) {
    std::cerr << Usage;
    return ExitUsage;
  }
  std::string text;
  if (!LoadEncryptedFile(options->config, text, ConfigFileKey)) {
    std::cerr << "levelsim: cannot read the configuration " << options->config << "\n";
    return ExitUsage;
  }

  const ScratchDirectory scratch(options->config);
  LevelPlays plays;
  ConfigTree config;
  try {
    LevelSet levelSet = LoadLevelSet(GameFolder{});
    if (!options->levelsFile.empty()) {
      const LevelSetReading reading = ReadLevelSetFile(options->levelsFile, levelSet.params, levelSet.measures);
      if (!reading.set) {
        std::cerr << "levelsim: " << reading.error << "\n";
        return ExitUsage;
      }
      UseLevelSet(*reading.set, levelSet.config, levelSet.params);
      levelSet.hash = LevelSetHash(levelSet.config, levelSet.measures);
    }
    config = levelSet.config;
    const std::optional<std::vector<int>> levels = ReadLevels(options->levels, config);
    if (!levels) {
      std::cerr << Usage;
      return ExitUsage;
    }
    LevelRunner runner(std::move(levelSet), options->limits,
                       options->human ? std::optional(options->model) : std::nullopt, !options->recordDir.empty());
    for (const int level : *levels) {
      if (!HasLevel(config, level)) {
        std::cout << "level " << level << ": no such level\n";
        continue;
      }
      for (const std::uint32_t seed : options->seeds) {
        plays[level].push_back(runner.Run(level, seed));
        std::cout << PlayLine(level, seed, plays[level].back()) << std::endl;
        if (runner.LastRecording() &&
            !WriteRecording(options->recordDir, level, seed, *runner.LastRecording(), options->human)) {
          return ExitUnwritten;
        }
      }
    }
  } catch (const StartFailure& failure) {
    // A picture missing at start-up ends the program as it ends the game, with the
    // message the game would have shown.
    std::cerr << "levelsim: " << failure.what() << "\n";
    return StartFailure::Code;
  }
  PrintSummary(plays, options->seeds, ReadRanges(config), config.GetInt("lives", 3));
  return ExitOk;
}

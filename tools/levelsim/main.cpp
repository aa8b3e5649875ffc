// levelsim: for level designers. Lets the demo's steering play each level asked for,
// on a machine without a display and as fast as it can, to find levels that cannot
// be cleared or take too long.
//
//   levelsim [--seed N] [--minutes M] [--config FILE] LEVELS
//
// LEVELS is a number, a range such as 1-30, or "all". Runs from the game directory,
// whose clp/ and wav/ the field loads. Exits with 0 when it ran, 2 on a usage error
// or an unreadable configuration, and 255 as the game does when pictures are missing.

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
#include "level_run.h"
#include "platform/headless_platform.h"
#include "shell/process_end.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;
constexpr int LevelCount = 100;

constexpr const char* Usage =
    "usage: levelsim [--seed N] [--minutes M] [--config FILE] LEVELS\n"
    "LEVELS: a number, a range such as 1-30, or all. Run it from the game directory.\n";

struct Options {
  std::uint32_t seed = 1;
  double minutes = 10;
  std::string config = std::string(ConfigFileName);
  std::string levels;
};

template <class T>
std::optional<T> ReadNumber(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> ReadArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      const auto seed = ReadNumber<std::uint32_t>(argv[++i]);
      if (!seed) return std::nullopt;
      options.seed = *seed;
    } else if (arg == "--minutes" && hasValue) {
      const auto minutes = ReadNumber<double>(argv[++i]);
      if (!minutes || *minutes <= 0) return std::nullopt;
      options.minutes = *minutes;
    } else if (arg == "--config" && hasValue) {
      options.config = argv[++i];
    } else if (arg.starts_with("-") || !options.levels.empty()) {
      return std::nullopt;
    } else {
      options.levels = arg;
    }
  }
  if (options.levels.empty()) return std::nullopt;
  return options;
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
  const std::size_t dash = text.find('-');
  const auto first = ReadNumber<int>(text.substr(0, dash));
  const auto last = dash == std::string::npos ? first : ReadNumber<int>(text.substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
  for (int level = *first; level <= *last; ++level) levels.push_back(level);
  return levels;
}

std::string GameTime(int ms) {
  const int seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%dm%02ds", seconds / 60, seconds % 60);
  return text;
}

void Report(int level, const LevelResult& result) {
  std::cout << "level " << level << ": ";
  if (result.cleared) {
    std::cout << "cleared in " << GameTime(result.gameTimeMs) << ", score " << result.score << ", lost "
              << result.lost << "\n";
  } else {
    std::cout << "not cleared, " << result.blotsLeft << " blots left, score " << result.score << ", lost "
              << result.lost << "\n";
  }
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

  ConfigTree config;
  config.Parse(text);
  const std::optional<std::vector<int>> levels = ReadLevels(options->levels, config);
  if (!levels) {
    std::cerr << Usage;
    return ExitUsage;
  }

  auto machine = std::make_unique<platform::HeadlessPlatform>();
  platform::HeadlessPlatform& headless = *machine;
  platform::Install(std::move(machine));
  // A picture missing at start-up ends the program as it ends the game, with the
  // message the game would have shown.
  std::optional<ScratchDirectory> scratch;
  SetProcessEndHandler([&headless, &scratch](int code) {
    for (const std::string& message : headless.Messages()) std::cerr << "levelsim: " << message << "\n";
    scratch.reset();
    std::exit(code);
  });
  scratch.emplace(options->config);
  LevelRunner runner(headless, options->seed, static_cast<int>(options->minutes * 60 * 1000));
  int cleared = 0;
  for (const int level : *levels) {
    if (!HasLevel(config, level)) {
      std::cout << "level " << level << ": no such level\n";
      continue;
    }
    const LevelResult result = runner.Run(level);
    Report(level, result);
    cleared += result.cleared ? 1 : 0;
  }
  std::cout << "cleared " << cleared << " of " << levels->size() << " levels\n";
  return ExitOk;
}

#pragma once
// One level played by the demo's steering on the headless machine, for a fixed
// amount of game time or until it is cleared.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless_platform.h"
#include "shell/window.h"

struct LevelResult {
  bool cleared = false;
  int gameTimeMs = 0;  // until the level was cleared
  int score = 0;
  int lost = 0;       // small blots lost through the bottom
  int blotsLeft = 0;  // not crimson, when not cleared
};

class LevelRunner {
public:
  LevelRunner(platform::HeadlessPlatform& machine, std::uint32_t seed, int gameTimeMs);
  ~LevelRunner();

  // A fresh field from blotrix.cfg of the current directory plays the level; every
  // level starts from the same seed, so its result does not depend on the others.
  LevelResult Run(int level);

private:
  platform::HeadlessPlatform& machine_;
  std::uint32_t seed_;
  int gameTimeMs_;
  std::unique_ptr<Window> window_;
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

// The folders of src/ are layers, and a file may include only its own layer or a
// lower one: that is what keeps the platform free of the game and lets the headless
// backend run the real screens. The game's rules (game/) stand apart from every
// window: they include only data/ and the standard library. This reads every include
// of src/ and names each one that runs upward or out of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Lowest first; folders of one rank may include each other.
const std::map<std::string, int> LayerRank = {
    {"platform", 0},   {"data", 1},  {"game", 2}, {"sound", 3}, {"gfx", 3},
    {"shell", 4},      {"gamescreen", 5}, {"menus", 5}, {"app", 6}};

// What a layer may include besides the standard library, where that is narrower
// than every lower layer.
const std::map<std::string, std::vector<std::string>> OnlyIncludes = {{"game", {"game", "data"}}};

bool Allowed(const std::string& layer, const std::string& included) {
  const auto only = OnlyIncludes.find(layer);
  if (only != OnlyIncludes.end()) {
    return std::find(only->second.begin(), only->second.end(), included) != only->second.end();
  }
  return LayerRank.at(included) <= LayerRank.at(layer);
}

// "data/cipher.h" -> "data"; empty for system headers and files outside the layers.
std::string LayerOfInclude(const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
  std::smatch match;
  if (!std::regex_search(line, match, include)) return {};
  return LayerRank.count(match[1]) ? match[1].str() : std::string{};
}

std::vector<std::string> UpwardIncludes(const fs::path& sourceRoot) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string layer = fs::relative(entry.path(), sourceRoot).begin()->string();
    const auto rank = LayerRank.find(layer);
    if (rank == LayerRank.end()) {
      found.push_back(entry.path().string() + ": outside every layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string included = LayerOfInclude(line);
      if (!included.empty() && !Allowed(layer, included)) {
        found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + layer + " includes " +
                        included);
      }
    }
  }
  return found;
}

TEST(Layers, NoIncludeInSrcRunsUpward) {
  const std::vector<std::string> upward = UpwardIncludes(fs::path(BLOTRIX_SOURCE_DIR) / "src");
  for (const std::string& place : upward) ADD_FAILURE() << place;
}

TEST(Layers, AnUpwardIncludeIsFound) {
  const ScratchDir root;
  root.Write("gfx/sprite.cpp", "#include \"gfx/sprite.h\"\n#include \"shell/screen.h\"\n");
  const std::vector<std::string> upward = UpwardIncludes(root.Path());
  ASSERT_EQ(upward.size(), 1u);
  EXPECT_NE(upward[0].find("sprite.cpp:2: gfx includes shell"), std::string::npos) << upward[0];
}

TEST(Layers, TheRulesIncludeOnlyTheDataLayer) {
  const ScratchDir root;
  root.Write("game/field.cpp", "#include \"game/field.h\"\n#include \"data/config_tree.h\"\n#include \"platform/platform.h\"\n");
  const std::vector<std::string> upward = UpwardIncludes(root.Path());
  ASSERT_EQ(upward.size(), 1u);
  EXPECT_NE(upward[0].find("field.cpp:3: game includes platform"), std::string::npos) << upward[0];
}

}  // namespace

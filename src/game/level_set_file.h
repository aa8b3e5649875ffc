#pragma once
// A level set of the player's own: one UTF-8 text file in the configuration tree's
// syntax, not encrypted. A header (the format, a title and an author) comes first,
// then levels 1, 2, ... as blocks with the keys of the game's own levels:
//
//   format = 1
//   title = "Hearts and flowers"
//   author = "Anna"
//   level#1 = {
//     map = "1 1 1 $ 2 2"
//     centering = 1
//     plus2 = 1
//   }
//
// Every level passes the checks the game's own pass; a file that does not read is
// refused with its name, the line and the reason.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/config_tree.h"
#include "game/field.h"
#include "game/game_params.h"

struct LevelSetFile {
  std::string title, author;
  ConfigTree levels;  // the "level#N." blocks alone, as they stand in the file
  int count = 0;      // levels 1 to count
};

// The format this game writes and reads.
inline constexpr int LevelSetFormat = 1;
// One range for each skill needs three levels; the demo picks among a hundred.
inline constexpr int FewestSetLevels = 3;
inline constexpr int MostSetLevels = 100;
// Far more than a hundred levels of the largest maps take.
inline constexpr std::size_t MaxLevelSetBytes = 1 << 20;

struct LevelSetReading {
  std::optional<LevelSetFile> set;
  std::string error;  // "FILE:LINE: reason" when there is no set
};

// Reads a set's text; fileName names it in the error. Each level is laid out on a
// field of the game's parameters and bodies to be checked.
LevelSetReading ReadLevelSet(std::string_view text, const std::string& fileName, const GameParams& params,
                             const BodyMeasures& measures);
// As ReadLevelSet, from the file at path.
LevelSetReading ReadLevelSetFile(const std::filesystem::path& path, const GameParams& params,
                                 const BodyMeasures& measures);

// The set as text that ReadLevelSet reads back: the header, then the levels in order
// with their keys in the order the game reads them.
std::string WriteLevelSet(const LevelSetFile& set);

// The levels of config (the game's "level#N." blocks, 1 to MostSetLevels) as a set.
LevelSetFile LevelsOf(const ConfigTree& config, std::string title, std::string author);

// Puts the set's levels in place of the game's in config, and divides the skill
// ranges over them as the game's own ranges divide its levels, in params and in
// config alike.
void UseLevelSet(const LevelSetFile& set, ConfigTree& config, GameParams& params);

#pragma once
// Names and key texts of the game's two encrypted data files. Changing a key here
// makes every existing file of that kind unreadable, so treat them as fixed.

#include <string_view>

// The game parameters and level maps; written only by the build.
inline constexpr std::string_view ConfigFileName = "blotrix.cfg";
inline constexpr std::string_view ConfigFileKey = "KuPHob496";

// The player's options, score table and saved game.
inline constexpr std::string_view DataFileName = "blotrix.dat";
inline constexpr std::string_view DataFileKey = "PoMiRuTeK";

#pragma once
// What every level must be for the game to play it, the game's own and a player's
// alike: a block of known keys with values of their kind, a map of the map's own
// characters, and a layout that stays on the clipboard, leaves the player rows to
// play in above the eraser, and has something to take away.

#include <optional>
#include <string>

#include "data/config_tree.h"
#include "game/field.h"

struct LevelFault {
  std::string key;  // the full key at fault ("level#3.map"), or the level's block ("level#3.")
  std::string reason;
};

// Rows the player needs between the lowest blot and the eraser.
inline constexpr int FreeRows = 5;

// "level#N.", the block of level N.
std::string LevelPrefix(int level);

// The level's keys and values as levels holds them, and then the level laid out on
// field, whose configuration holds the same level. The field is left on that level.
std::optional<LevelFault> CheckLevel(ConfigTree& levels, Field& field, int level);

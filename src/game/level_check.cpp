/*
 * Checks a level in two passes. CheckForm looks at the raw keys and the map text, and CheckLayout
 * looks at the bodies the field holds after PlayLevel has laid the level out. Each pass returns
 * its first fault together with the key to blame. CheckLevel stops at a form fault, so the field
 * only lays out a block that passed the first pass.
 */
#include "game/level_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/bonus.h"

namespace {

// Rows of the hexagonal grid lie this far apart.
const double RowStep = std::sqrt(static_cast<double>(Field::CellSize * Field::CellSize * 3 / 4)) + 1.0;

// Up to the map's note: digits for blots, empty cells, movers, and free spacing.
constexpr std::string_view MapCharacters = "012345678-$xyz \t\n";
// More of a bonus than any level has blots for; the check against the blots follows.
constexpr std::size_t MaxCountDigits = 4;

bool KnownKey(std::string_view name) {
  return name == "map" || name == "centering" || std::ranges::find(BonusKeys, name) != BonusKeys.end();
}

bool WholeNumber(const std::string& text) {
  const bool digits = std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  // An empty text fails, and so does a sign; at most four digits, so 0 to 9999.
  return digits && !text.empty() && text.size() <= MaxCountDigits;
}

std::optional<LevelFault> CheckForm(ConfigTree& levels, const std::string& prefix) {
  for (const std::string& key : levels.KeysIn(prefix)) {
    const std::string name = key.substr(prefix.size());
    if (!KnownKey(name)) return LevelFault{key, "unknown key \"" + name + "\""};
    const std::string text = *levels.StoredText(key);
    if (name == "map") {
      // Checked on the stored text, so the quotes themselves are seen.
      const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
      if (!quoted) return LevelFault{key, "the map is not in quotes"};
    } else if (name == "centering") {
      if (text != "0" && text != "1") return LevelFault{key, "centering is 0 or 1"};
    } else if (!WholeNumber(text)) {
      return LevelFault{key, "a bonus count is a whole number from 0 to 9999"};
    }
  }
  const std::string mapKey = prefix + "map";
  if (!levels.StoredText(mapKey)) return LevelFault{prefix, "the level has no map"};
  const std::string map = levels.GetString(mapKey);
  // Text after '>' is the note and may hold anything. Without a '>', find gives npos and the whole
  // map is checked.
  for (const char c : std::string_view(map).substr(0, map.find('>'))) {
    if (MapCharacters.find(c) == std::string_view::npos) {
      return LevelFault{mapKey, "the map holds \"" + std::string(1, c) + "\", which is no blot, cell or mover"};
    }
  }
  return std::nullopt;
}

// The level as the field has laid it out.
std::optional<LevelFault> CheckLayout(ConfigTree& levels, const Field& field, const std::string& prefix) {
  const std::string mapKey = prefix + "map";
  const Eraser* eraser = field.FirstEraser();
  // A body's bottom edge must stay above this line. With highestY 500 and a row step of 27, for
  // example, that is 500 − 135 = 365.
  const double lowestAllowed = eraser->highestY - FreeRows * RowStep;
  // Only the horizontal extent is checked.
  const auto onClipboard = [](const Body& body) {
    return body.x >= Field::FieldLeft && body.x + body.width <= Field::FieldLeft + Field::FieldWidth;
  };
  int blots = 0, plain = 0;
  for (const auto& cell : field.Cells()) {
    // Stub cells count neither as blots nor in the position checks.
    if (cell->stub) continue;
    ++blots;
    // Crimson blots do not count, so a map of only crimson blots is rejected below.
    plain += cell->colour != Crimson ? 1 : 0;
    if (!onClipboard(*cell)) return LevelFault{mapKey, "a blot stands beyond the side of the clipboard"};
    if (cell->y + cell->height > lowestAllowed) {
      return LevelFault{mapKey, "the blots reach too far down: the player needs " + std::to_string(FreeRows) +
                                    " free rows above the eraser"};
    }
  }
  std::optional<LevelFault> moverFault;
  // Generic so the three lists can differ in type. Once a fault is set, the remaining movers and
  // lists are passed over.
  const auto checkMovers = [&](const auto& movers) {
    for (const auto& mover : movers) {
      if (moverFault) return;
      if (!onClipboard(*mover)) moverFault = LevelFault{mapKey, "a mover stands beyond the side of the clipboard"};
      else if (mover->y + mover->height > lowestAllowed)
        moverFault = LevelFault{mapKey, "a mover stands too far down: the player needs " + std::to_string(FreeRows) +
                                            " free rows above the eraser"};
    }
  };
  checkMovers(field.EyedBlots());
  checkMovers(field.MovingEyedBlots());
  checkMovers(field.HostileBlots());
  if (moverFault) return moverFault;
  if (plain == 0) return LevelFault{mapKey, "the level has no blot but crimson ones, so it is over before it starts"};
  int bonuses = 0;
  // The fault names the last bonus key with a positive count, or the block if none has one.
  std::string lastBonus = prefix;
  for (const auto key : BonusKeys) {
    const int count = levels.GetInt(prefix + std::string(key), 0);
    bonuses += count;
    if (count > 0) lastBonus = prefix + std::string(key);
  }
  // Each bonus needs a blot to hide in. Counts of 4, 3 and 2 make 9, which fails with 8 blots.
  if (bonuses > blots) {
    return LevelFault{lastBonus, std::to_string(bonuses) + " bonuses, but only " + std::to_string(blots) +
                                     " blots to hide them in"};
  }
  return std::nullopt;
}

}  // namespace

std::string LevelPrefix(int level) { return "level#" + std::to_string(level) + "."; }

std::optional<LevelFault> CheckLevel(ConfigTree& levels, Field& field, int level) {
  const std::string prefix = LevelPrefix(level);
  if (auto fault = CheckForm(levels, prefix)) return fault;
  // The field is laid out with its configured lives and stays on this level afterwards.
  field.PlayLevel(level, field.Params().lives, false);
  return CheckLayout(levels, field, prefix);
}

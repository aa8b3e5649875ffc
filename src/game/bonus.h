#pragma once
// Bonuses: hidden in a blot until the blot is removed, then falling until the
// eraser catches them or they leave the clipboard.

#include <array>
#include <string_view>

#include "game/body.h"

// A bonus kind is also the index of the picture sequence that shows it. The names
// are the level keys that count bonuses of each kind.
enum class BonusKind : int {
  TripleBlot, FreedomIncrease, FreedomDecrease, PlusHundred, MinusHundred, Heaviness, Lightness, Sticking,
  SpeedUp, BrakeDown, ExtraLife, SuddenDeath, Stretch, Shrink, ZeroidX2, ZeroidX4, Zeroid
};
inline constexpr int BonusKindCount = 17;
inline constexpr std::array<std::string_view, BonusKindCount> BonusKeys = {
    "plus2",   "widen",   "narrow",   "plus100",  "minus100",  "massinc", "massdec",
    "adhesion", "speedup", "slowdown", "pluslive", "minuslive", "bigger",  "smaller",
    "zerrox2", "zerrox4", "zerro"};

// What the player is told on catching one: the names the help gives the bonuses.
inline constexpr std::array<std::string_view, BonusKindCount> BonusNames = {
    "TripleBlot", "Vertical freedom increase", "Vertical freedom decrease", "+ 100", "- 100", "Heaviness",
    "Lightness", "Sticking", "SpeedUp", "BrakeDown", "Extra life", "Sudden death", "Stretch", "Shrink",
    "ZeroidX2", "ZeroidX4", "Zeroid"};

// A hidden bonus lies at the origin, out of every eraser's reach.
class Bonus : public Body {
public:
  BonusKind kind = BonusKind::TripleBlot;
  bool released = false;  // has left its blot and is falling
};

#pragma once
// Playing a recorded game back on a field through the calls it recorded, checking the
// field's state against the recording's fingerprints and its end against the
// recorded end.

#include <cstdint>
#include <string>

#include "data/replay_file.h"
#include "game/field.h"

struct PlaybackVerdict {
  enum class Outcome { Same, Diverged, OtherRules, OtherLevelSet, Damaged };
  Outcome outcome = Outcome::Same;
  std::uint64_t step = 0;  // Diverged: the steps played when the state first differed
  std::string reason;      // Damaged: what in the recording cannot be played
};

// The field is one freshly made on the level set whose fingerprint is given.
PlaybackVerdict PlayBack(const Replay& replay, Field& field, std::uint64_t levelSetHash);

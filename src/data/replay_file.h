#pragma once
// A recorded game as a file: who played it on what, the calls that drove it, a check
// of its state at regular moments, and how it ended. The file knows the calls only as
// a kind and two numbers each (with bytes where a call needs them); what they mean is
// the game's business. docs/replay-format.md describes the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/atomic_file.h"
#include "data/score_table.h"

// One call, or a run of the same call repeated count times in a row.
struct ReplayEntry {
  std::uint8_t kind = 0;  // below ReplayEntry::KindCount
  std::int32_t a = 0, b = 0;
  std::uint32_t count = 1;  // at least 1
  std::string bytes;

  static constexpr int KindCount = 16;
  bool SameCall(const ReplayEntry& other) const {
    return kind == other.kind && a == other.a && b == other.b && bytes == other.bytes;
  }
  bool operator==(const ReplayEntry&) const = default;
};

struct Replay {
  std::uint32_t seed = 0;
  int skill = 0, startLevel = 0;
  int rulesVersion = 0;
  std::string gameVersion;
  std::uint64_t levelSetHash = 0;
  std::string player;
  std::string date;  // YYYY-MM-DD
  // The slowest game speed the game was played at, in percent: the rules took the
  // same steps, the player more time. Recordings from before it was kept are 100.
  int speed = FullSpeed;
  std::vector<ReplayEntry> entries;
  std::vector<std::uint64_t> stateHashes;
  int finalScore = 0, finalLevel = 0, finalLives = 0;

  bool operator==(const Replay&) const = default;
};

// What a file may hold at most. A game of a hundred levels takes a few megabytes;
// a file past these is refused before it costs memory or hours of checking.
inline constexpr std::size_t MaxReplayFileSize = 64u << 20;
inline constexpr std::uint64_t MaxReplayCalls = 400'000'000;  // over four days of steps
inline constexpr std::size_t MaxReplayText = 256;               // the version, name and date
inline constexpr std::size_t MaxReplayCallBytes = 1u << 20;     // one call's bytes

// The file's bytes; a run of equal neighbouring entries should be merged by whoever
// makes them, but need not be.
std::string EncodeReplay(const Replay& replay);

struct ReplayReading {
  bool ok = false;
  Replay replay;
  std::string error;  // when not ok: why the bytes are no replay this game can read
  bool found = true;  // false: there was no file to read, or it could not be read
};
ReplayReading DecodeReplay(std::string_view bytes);

ReplayReading ReadReplayFile(const std::string& path);
WriteOutcome WriteReplayFile(const std::string& path, const Replay& replay);

// The file name of a top-ten entry's recording ("top-" and 16 hex digits ".replay"),
// made from the entry itself, so that the table needs no field of its own for it:
// entries alike in every field share one recording.
std::string EntryReplayName(const ScoreEntry& entry, int score);

// A recorded game from outside: its bytes are read as a replay file; one that reads
// writes back to the same replay, and a short one is played back on the real field
// (the generated pictures and parameters of the game directory it runs in).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "data/replay_file.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"

namespace {

// Calls enough to reach every kind and a few state checks, few enough to stay quick.
constexpr std::uint64_t MaxPlayedCalls = 20000;

std::unique_ptr<LevelSet> levelSet;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  levelSet = std::make_unique<LevelSet>(LoadLevelSet(GameFolder{}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReplayReading reading = DecodeReplay(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reading.ok) return 0;
  const ReplayReading again = DecodeReplay(EncodeReplay(reading.replay));
  if (!again.ok || reading.replay != again.replay) std::abort();

  std::uint64_t calls = 0;
  for (const ReplayEntry& entry : reading.replay.entries) calls += entry.count;
  if (calls > MaxPlayedCalls) return 0;
  Replay replay = reading.replay;
  // The fingerprint is the file's to get right; the calls behind it are what is tried.
  replay.levelSetHash = levelSet->hash;
  Field field(levelSet->config, levelSet->params, levelSet->measures);
  PlayBack(replay, field, levelSet->hash);
  return 0;
}

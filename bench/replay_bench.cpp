// Checking a recorded game: the kept recordings of tests/replays played back on the
// game's own levels, as --verify does. The counter "times_play" is how many times
// faster than the game was played the check runs: game seconds per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/replay_file.h"
#include "game/field_hash.h"
#include "game/game_recorder.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"

namespace {

void CheckRecording(benchmark::State& state, const std::string& file) {
  const GameFolder folder(BLOTRIX_GAME_DIR);
  ConfigTree config;
  GameParams params;
  LoadGameConfig(folder, config, params);
  const BodyMeasures measures = MeasureBodies(LoadFieldPictures(folder));
  const std::uint64_t levelSet = LevelSetHash(config, measures);
  const ReplayReading reading = ReadReplayFile(file);
  if (!reading.ok) {
    state.SkipWithError(reading.error.c_str());
    return;
  }
  double gameSeconds = 0;
  for (const ReplayEntry& entry : reading.replay.entries) {
    if (entry.kind == static_cast<int>(FieldCall::Step)) gameSeconds += entry.count / 1000.0;
  }
  for (auto _ : state) {
    // The field is part of the check: --verify makes one for every recording.
    Field field(config, params, measures);
    const PlaybackVerdict verdict = PlayBack(reading.replay, field, levelSet);
    if (verdict.outcome != PlaybackVerdict::Outcome::Same) state.SkipWithError("the recording does not verify");
  }
  state.counters["game_seconds"] = gameSeconds;
  state.counters["times_play"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

const bool registered = [] {
  for (const auto& entry : std::filesystem::directory_iterator(BLOTRIX_SOURCE_DIR "/tests/replays")) {
    if (entry.path().extension() != ".replay") continue;
    benchmark::RegisterBenchmark(("CheckRecording/" + entry.path().stem().string()).c_str(), CheckRecording,
                                 entry.path().string())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace

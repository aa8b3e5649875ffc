// --verify over the recorded games kept in tests/replays: each is the game it claims
// on the game's own levels, and a changed one is refused with the reason.
#include "app/replay_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "data/replay_file.h"
#include "game/game_recorder.h"
#include "support/scratch_dir.h"

namespace {

// The recorded games kept with the sources; each file here ending in .replay is expected to
// verify.
const std::filesystem::path Recordings = BLOTRIX_SOURCE_DIR "/tests/replays";

struct Verdict {
  int code;
  std::string out, error;
};

// Runs the same check as --verify against the built game's directory, so each recording is
// replayed on that build's own levels. Returns the exit code with everything written to either
// stream.
Verdict Verify(const std::string& file) {
  std::ostringstream out, error;
  const int code = VerifyReplay(file, BLOTRIX_GAME_DIR, out, error);
  return {code, out.str(), error.str()};
}

// If one of these fails after a change of the rules, the rules version must go up and
// the recordings be made again (docs/replay-format.md says how).
TEST(ReplayCheckTest, EveryKeptRecordingVerifies) {
  // Counting the checked files makes an empty or misnamed directory fail instead of passing with
  // no checks at all.
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Recordings)) {
    if (entry.path().extension() != ".replay") continue;
    ++checked;
    const Verdict verdict = Verify(entry.path().string());
    EXPECT_EQ(verdict.code, 0) << entry.path() << ": " << verdict.error;
    EXPECT_TRUE(verdict.out.starts_with("verified: ")) << verdict.out;
    // The verified line names a speed only for a game not played at full speed, as the next test
    // shows, so every kept recording must be at full speed.
    EXPECT_EQ(verdict.out.find("speed"), std::string::npos) << "recorded before the speed: full speed";
    EXPECT_EQ(verdict.error, "");
  }
  EXPECT_GT(checked, 0) << "no recordings in " << Recordings;
}

TEST(ReplayCheckTest, AGamePlayedSlowerSaysItsSpeed) {
  ReplayReading reading = ReadReplayFile((Recordings / "demo-level1.replay").string());
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.replay.speed, FullSpeed);
  // Only the speed field changes, so the game replays the same and the verdict line gains a speed
  // part.
  reading.replay.speed = 70;
  ScratchDir scratch;
  const std::string slower = (scratch.Path() / "slower.replay").string();
  ASSERT_TRUE(WriteReplayFile(slower, reading.replay));
  const Verdict verdict = Verify(slower);
  EXPECT_EQ(verdict.code, 0) << verdict.error;
  EXPECT_TRUE(verdict.out.ends_with(", skill novice, speed 70%\n")) << verdict.out;
}

TEST(ReplayCheckTest, AChangedRecordingIsRefusedSayingWhereAndWhy) {
  const std::string file = (Recordings / "demo-level1.replay").string();
  const ReplayReading reading = ReadReplayFile(file);
  ASSERT_TRUE(reading.ok) << reading.error;
  // An unchanged recording prints exactly one line, built from its own final score and level.
  EXPECT_EQ(Verify(file).out, "verified: demo, score " + std::to_string(reading.replay.finalScore) + ", level " +
                                  std::to_string(reading.replay.finalLevel) + ", skill novice\n");
  // Sum of the counts of all Step entries, which is the game's last step; a changed end state is
  // only seen when it is compared after that step.
  std::uint64_t steps = 0;
  for (const ReplayEntry& entry : reading.replay.entries) {
    if (entry.kind == static_cast<int>(FieldCall::Step)) steps += entry.count;
  }
  ScratchDir scratch;
  const std::string changed = (scratch.Path() / "changed.replay").string();
  // Each case starts again from the unchanged reading and writes over the same scratch file, so
  // one case's change never carries into the next.
  const auto write = [&](const std::function<void(Replay&)>& change) {
    Replay replay = reading.replay;
    change(replay);
    EXPECT_TRUE(WriteReplayFile(changed, replay));
  };
  // A changed rules version or level set is refused before any step is named. Flipping one bit of
  // the third stored state hash shows up at step 3000, where that hash is compared.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string error;
  } cases[] = {
      {"other rules", [&] { write([](Replay& r) { r.rulesVersion += 1; }); },
       "recorded with rules version " + std::to_string(reading.replay.rulesVersion + 1) +
           "; this game has rules version " + std::to_string(reading.replay.rulesVersion) + "\n"},
      {"other levels", [&] { write([](Replay& r) { r.levelSetHash += 1; }); }, "recorded on another level set\n"},
      {"another end", [&] { write([](Replay& r) { r.finalLives += 1; }); },
       "diverged at step " + std::to_string(steps) +
           ": the state differs from the recording\n"},
      {"another state", [&] { write([](Replay& r) { r.stateHashes[2] ^= 1; }); },
       "diverged at step 3000: the state differs from the recording\n"},
      {"a byte damaged",
       [&] {
         // The unchanged recording is encoded, and bit 2 of its middle byte is flipped before the
         // bytes replace the file.
         write([](Replay&) {});
         std::string bytes = EncodeReplay(reading.replay);
         bytes[bytes.size() / 2] ^= 0x04;
         EXPECT_TRUE(ReplaceFileAtomically(changed, bytes));
       },
       "damaged: the checksum does not match\n"},
      {"no file", [&] { std::filesystem::remove(changed); }, "cannot read " + changed + ": no such file\n"},
  };
  // Every refusal exits with 1, gives its reason as one line on the error stream and prints
  // nothing on the output.
  for (const auto& c : cases) {
    c.make();
    const Verdict verdict = Verify(changed);
    EXPECT_EQ(verdict.code, 1) << c.what;
    EXPECT_EQ(verdict.error, c.error) << c.what;
    EXPECT_EQ(verdict.out, "") << c.what;
  }
}

}  // namespace

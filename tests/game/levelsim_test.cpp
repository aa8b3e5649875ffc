// Runs levelsim itself, as level makers do, on a configuration of its own beside the
// pictures of the built game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "data/replay_file.h"
#include "game/field_hash.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"
#include "support/field_files.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace {

const std::string Tool = ToolPath("levelsim");

// Level 1 is a short row in the open; level 2 a blot walled in by eyed blots, which
// no small blot can ever reach; in level 3 the row lies beside crimson, which the
// small blot meets once the row is gone and before it finds the last pair.
const std::string Levels = R"(
gametype = 1
lives = 3
novicelevelbegin = 1
novicelevelend = 2
expertlevelbegin = 3
expertlevelend = 3
masterlevelbegin = 4
masterlevelend = 4
scoresbylivenovice = 1000
level#1 = { map = "$$$$------11111" }
level#2 = { map = "-yy$y1y$-yy$" }
level#3 = { map = "$$$$2 - - - - - 1 1 1 1 1 - 8 8 8 8 8 8 8" }
)";

class LevelSim : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(Tool)) GTEST_SKIP() << "build the levelsim target first";
    config = dir.PathOf("blotrix.cfg");
    ASSERT_TRUE(SaveEncryptedFile(config, field_files::AllBlocks + Levels, ConfigFileKey));
  }

  // Runs from the game directory, whose pictures the field loads.
  ToolRun Run(const std::string& arguments) {
    return RunTool("cd " BLOTRIX_GAME_DIR " && " + Tool, arguments + " --config " + config, dir);
  }

  ScratchDir dir;
  std::string config;
};

TEST_F(LevelSim, TellsAClearedLevelFromOneThatGetsNowhereAndSumsThemUp) {
  const ToolRun run = Run("--seed 1-2 --minutes 2 --stall 0.5 1-2");
  EXPECT_EQ(run.code, 0) << run.err;
  for (const char* seed : {"1", "2"}) {
    EXPECT_NE(run.out.find("level 1 seed " + std::string(seed) + ": cleared in 0m05s, score 30, wiped 0, returns 1,"),
              std::string::npos)
        << run.out;
    const std::size_t walledIn = run.out.find("level 2 seed " + std::string(seed) + ": deadlocked in 0m30s, score 0");
    ASSERT_NE(walledIn, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("lost 0; blots 1:1", walledIn), std::string::npos) << run.out;
  }
  EXPECT_NE(run.out.find("novice    1-2      2/4"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("from novice ends in level 2 not cleared"), std::string::npos) << run.out;
}

TEST_F(LevelSim, CountsTheReturnsAndThePointsCrimsonTookBack) {
  const ToolRun run = Run("--minutes 2 3");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("level 3 seed 1: cleared in 0m33s, score 2, wiped 30, returns 5,"), std::string::npos)
      << run.out;
}

TEST_F(LevelSim, AModelledPersonLaunchesAndPlays) {
  const ToolRun run = Run("--player human --reaction 300 --aim 4 --hand 1 --minutes 2 1");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("level 1 seed 1: cleared in"), std::string::npos) << run.out;
}

// The person's hand starts each play in the same place: a level plays alike whether
// another play came before it in the same run or not.
TEST_F(LevelSim, APersonPlaysALevelAlikeAloneOrAfterAnother) {
  const auto lineOf = [](const std::string& out, const std::string& start) {
    const std::size_t at = out.find(start);
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  const ToolRun alone = Run("--player human --minutes 2 3");
  const ToolRun after = Run("--player human --minutes 2 1-3");
  ASSERT_EQ(alone.code, 0) << alone.err;
  ASSERT_EQ(after.code, 0) << after.err;
  const std::string line = lineOf(alone.out, "level 3 seed 1:");
  ASSERT_FALSE(line.empty()) << alone.out;
  EXPECT_EQ(line, lineOf(after.out, "level 3 seed 1:"));
}

// Recording changes nothing of the play, and every play it writes is the game played,
// the keyboard's steering with it.
TEST_F(LevelSim, RecordedPlaysAreTheGamesPlayed) {
  const std::string recordings = dir.PathOf("recorded");
  for (const char* player :
       {"--player demo", "--player human", "--player human --control keys --key-speed 150 --key-moves speeding"}) {
    SCOPED_TRACE(player);
    const std::string arguments = std::string(player) + " --minutes 1 1-3";
    const ToolRun plain = Run(arguments);
    const ToolRun recorded = Run(arguments + " --record " + recordings);
    EXPECT_EQ(recorded.code, 0) << recorded.err;
    EXPECT_EQ(recorded.out, plain.out);

    ConfigTree config;
    config.Parse(field_files::AllBlocks + Levels);
    GameParams params;
    ReadGameParams(config, params);
    const BodyMeasures measures = MeasureBodies(LoadFieldPictures(GameFolder(BLOTRIX_GAME_DIR)));
    const std::uint64_t levelSet = LevelSetHash(config, measures);
    for (const int level : {1, 2, 3}) {
      const ReplayReading reading =
          ReadReplayFile(recordings + "/level" + std::to_string(level) + "-seed1.replay");
      ASSERT_TRUE(reading.ok) << level << ": " << reading.error;
      Field field(config, params, measures);
      EXPECT_EQ(PlayBack(reading.replay, field, levelSet).outcome, PlaybackVerdict::Outcome::Same) << level;
    }
  }
}

TEST_F(LevelSim, WrongArgumentsAreAUsageError) {
  for (const char* arguments : {"--player robot 1", "--seed 3-1 1", "--stall 0 1", "--aim -1 1", "--control pad 1",
                                 "--key-speed 40 1", "--key-moves jumping 1", "0"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("usage: levelsim"), std::string::npos) << run.err;
  }
}

}  // namespace

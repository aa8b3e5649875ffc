// The game screen records the player's game, not the demo, and writes it beside the
// player's file once the game is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/replay_file.h"
#include "game/game_recorder.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"
#include "gamescreen/field_screen_fixture.h"
#include "gamescreen/replay_screen.h"
#include "platform/platform.h"

namespace {

class FieldScreenReplayTest : public FieldScreenTest {
protected:
  static constexpr const char* Levels =
      "gametype = 1\nlives = 1\ndelaybeforenext = 300\nnovicelevelbegin = 1\nnovicelevelend = 1\n"
      "expertlevelbegin = 2\nexpertlevelend = 2\nmasterlevelbegin = 3\nmasterlevelend = 3\n"
      "level#1 = { map = \"1234\" }\nlevel#2 = { map = \"8\" }\nlevel#3 = { map = \"8\" }\n";

  // A click launches the small blot, and the pointer takes the eraser away to the
  // left: every life is lost.
  void PlayToTheEnd(ArrangedFieldScreen& f) {
    for (int tick = 0; tick < 3000 && f.GetGameState() == Playing; ++tick) {
      machine->WarpCursor(300, 400);
      if (f.TheField().WaitingForLaunch()) f.OnLButtonDown(300, 400), f.OnLButtonUp(300, 400);
      machine->WarpCursor(Field::FieldLeft, 400);
      f.OnTick(30);
    }
    ASSERT_NE(f.GetGameState(), Playing);
  }

  // The last recording, played back on a fresh field of the game folder.
  static ReplayReading LastPlayedBack(PlaybackVerdict::Outcome& outcome) {
    ReplayReading reading = ReadReplayFile("replays/last.replay");
    EXPECT_TRUE(reading.ok) << reading.error;
    LevelSet set = LoadLevelSet(GameFolder{});
    Field fresh(std::move(set.config), set.params, std::move(set.measures));
    outcome = PlayBack(reading.replay, fresh, set.hash).outcome;
    return reading;
  }

  // The player's file and every recording, by name.
  static std::map<std::string, std::string> KeptFiles() {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(".")) {
      const std::string name = file.path().string();
      if (!name.ends_with(".dat") && !name.ends_with(".replay")) continue;
      std::ifstream in(file.path(), std::ios::binary);
      files[name] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
};

TEST_F(FieldScreenReplayTest, AFinishedGameIsWrittenBesideThePlayersFileAndPlaysBack) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks + Levels);
  f.Build();
  f.PlayerName = "Anna";
  f.NewGame();
  for (int tick = 0; tick < 20; ++tick) f.OnTick(30);
  f.StartDemo();
  for (int tick = 0; tick < 40; ++tick) f.OnTick(30);
  f.StopDemo();
  f.GoOn();
  PlayToTheEnd(f);

  PlaybackVerdict::Outcome outcome{};
  const ReplayReading reading = LastPlayedBack(outcome);
  EXPECT_EQ(outcome, PlaybackVerdict::Outcome::Same);
  EXPECT_EQ(reading.replay.player, "Anna");
  EXPECT_EQ(reading.replay.finalScore, f.TheField().Score());
  EXPECT_EQ(reading.replay.date.size(), 10u);

  // The game-over screen takes a name and saves.
  f.PlayerName = "Ben";
  f.SaveState();
  EXPECT_EQ(ReadReplayFile("replays/last.replay").replay.player, "Ben");
}

// An entry keeps its game's recording while it stands in its top ten; pushed out of
// the ten, or cleared with the table, it takes the recording with it.
TEST_F(FieldScreenReplayTest, TopTenEntriesKeepTheirGamesRecordings) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks + Levels);
  f.Build();
  f.NewGame();
  PlayToTheEnd(f);
  f.PlayerName = "Anna";
  const int score = f.TheField().Score();
  const std::string category = f.ScoreCategory();
  const auto entry = [&](const std::string& name, int points) {
    return "17-12-126\t" + name + "\t" + category + "\t" + std::to_string(points);
  };
  const auto recordings = [] {
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator("replays")) {
      if (file.path().filename().string().starts_with("top-")) found.push_back(file.path().string());
    }
    return found;
  };
  f.scores.AddEntry(entry("Anna", score));
  f.SaveState();
  ASSERT_EQ(recordings().size(), 1u);
  EXPECT_EQ(ReadReplayFile(recordings()[0]).replay.player, "Anna");
  EXPECT_EQ(recordings()[0], "replays/" + EntryReplayName(f.scores.Entries().rbegin()->second, score));

  for (int i = 1; i <= 9; ++i) f.scores.AddEntry(entry("Zed", score + i));
  f.SaveState();
  EXPECT_EQ(recordings().size(), 1u) << "tenth of ten";
  f.scores.AddEntry(entry("Zed", score + 10));
  f.SaveState();
  EXPECT_TRUE(recordings().empty()) << "pushed out";

  f.scores.RemoveCategory(category);
  f.scores.AddEntry(entry("Anna", score));
  f.SaveState();
  ASSERT_EQ(recordings().size(), 1u) << "the last game finds its entry again";
  f.scores.RemoveCategory(category);
  f.SaveState();
  EXPECT_TRUE(recordings().empty()) << "cleared";
}

// Kept at the end of a run, the game goes on at the next start and is recorded whole.
TEST_F(FieldScreenReplayTest, AKeptGameIsRecordedFromItsBeginningAcrossARestart) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks + Levels);
  f.Build();
  f.NewGame();
  for (int tick = 0; tick < 30; ++tick) {
    if (f.TheField().WaitingForLaunch()) f.OnLButtonDown(300, 400), f.OnLButtonUp(300, 400);
    f.OnTick(30);
  }
  ASSERT_TRUE(f.SaveState());
  ASSERT_TRUE(std::filesystem::exists("replays/kept.replay"));

  ArrangedFieldScreen& g = Load(field_files::AllBlocks + Levels);
  g.LoadState();
  g.Build();
  g.GoOn();
  PlayToTheEnd(g);
  PlaybackVerdict::Outcome outcome{};
  const ReplayReading reading = LastPlayedBack(outcome);
  EXPECT_EQ(outcome, PlaybackVerdict::Outcome::Same);
  ASSERT_GT(reading.replay.entries.size(), 2u);
  EXPECT_EQ(reading.replay.entries[1].kind, static_cast<int>(FieldCall::NewGame));
  g.SaveState();
  EXPECT_FALSE(std::filesystem::exists("replays/kept.replay")) << "an ended game keeps no recording";
}

// Watching runs the recorded game on a screen of its own at the chosen speed, to the
// score it made; the player's game, file and recordings stay as they were.
TEST_F(FieldScreenReplayTest, AWatchedGameRunsToItsScoreAtTheChosenSpeedAndTouchesNothing) {
  std::string levels = Levels;
  levels.replace(levels.find("1234"), 4, "11111111111111111");
  ArrangedFieldScreen& f = Load(field_files::AllBlocks + levels);
  f.Build();
  f.NewGame();
  // The eraser follows the small blot until some blots are hit.
  for (int tick = 0; tick < 5000 && f.TheField().Score() == 0; ++tick) {
    const auto& smallBlots = f.TheField().SmallBlots();
    if (!smallBlots.empty()) machine->WarpCursor(static_cast<int>(smallBlots.front()->x), 400);
    if (f.TheField().WaitingForLaunch()) f.OnLButtonDown(300, 400), f.OnLButtonUp(300, 400);
    f.OnTick(30);
  }
  for (int tick = 0; tick < 20000 && !f.GameOverPending(); ++tick) {
    if (f.TheField().WaitingForLaunch()) f.OnLButtonDown(300, 400), f.OnLButtonUp(300, 400);
    machine->WarpCursor(Field::FieldLeft, 400);
    f.OnTick(30);
  }
  ASSERT_TRUE(f.SaveState());
  const ReplayReading reading = ReadReplayFile("replays/last.replay");
  ASSERT_TRUE(reading.ok) << reading.error;
  const Replay& replay = reading.replay;
  ASSERT_GT(replay.finalScore, 0);
  const auto kept = KeptFiles();
  f.Show();
  ReplayScreen watch(*window);
  watch.LoadConfig();
  watch.Build();
  std::string why;
  ASSERT_TRUE(watch.Watch(replay, why)) << why;
  EXPECT_EQ(window->CurrentScreen(), &watch);

  watch.ChangeSpeed(-2);
  watch.OnTick(40);
  EXPECT_EQ(watch.StepsPlayed(), 10u) << "a quarter of the game time";
  watch.ChangeSpeed(5);
  EXPECT_EQ(watch.Speed(), 8) << "the fastest";
  watch.OnKeyDown(platform::KeySpace, 0);
  watch.OnTick(30);
  EXPECT_EQ(watch.StepsPlayed(), 10u) << "paused";
  watch.OnKeyDown(platform::KeySpace, 0);
  watch.OnTick(30);
  EXPECT_EQ(watch.StepsPlayed(), 250u);
  for (int tick = 0; tick < 20000 && !watch.AtEnd(); ++tick) watch.OnTick(30);
  ASSERT_TRUE(watch.AtEnd());
  EXPECT_EQ(watch.Score, replay.finalScore);
  EXPECT_EQ(watch.TheField().Lives(), replay.finalLives);
  EXPECT_EQ(window->CurrentScreen(), &watch) << "the end stays on the screen";

  watch.OnKeyDown('R', 0);
  EXPECT_EQ(watch.StepsPlayed(), 0u);
  EXPECT_EQ(watch.Score, 0);
  watch.OnKeyDown('N', 0);
  for (int tick = 0; tick < 1000 && !watch.AtEnd(); ++tick) watch.OnTick(30);
  EXPECT_TRUE(watch.AtEnd()) << "the one level skipped to the game's end";
  EXPECT_EQ(watch.Score, replay.finalScore);

  watch.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window->CurrentScreen(), &f);
  EXPECT_EQ(KeptFiles(), kept);

  Replay other = replay;
  other.rulesVersion += 1;
  EXPECT_FALSE(watch.Watch(other, why));
  EXPECT_EQ(why, "recorded with rules version " + std::to_string(other.rulesVersion) + "; this game has rules version " +
                     std::to_string(replay.rulesVersion));
}

}  // namespace

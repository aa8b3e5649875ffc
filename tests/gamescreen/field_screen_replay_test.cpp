// The game screen records the player's game, not the demo, and writes it beside the
// player's file once the game is over.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/replay_file.h"
#include "game/field_hash.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"
#include "gamescreen/field_screen_fixture.h"
#include "platform/platform.h"

namespace {

class FieldScreenReplayTest : public FieldScreenTest {};

TEST_F(FieldScreenReplayTest, AFinishedGameIsWrittenBesideThePlayersFileAndPlaysBack) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks +
                                "gametype = 1\nlives = 1\ndelaybeforenext = 300\nnovicelevelbegin = 1\nnovicelevelend = 1\n"
                                "expertlevelbegin = 2\nexpertlevelend = 2\nmasterlevelbegin = 3\nmasterlevelend = 3\n"
                                "level#1 = { map = \"1234\" }\nlevel#2 = { map = \"8\" }\nlevel#3 = { map = \"8\" }\n");
  f.Build();
  f.PlayerName = "Anna";
  f.NewGame();
  for (int tick = 0; tick < 20; ++tick) f.OnTick(30);
  f.StartDemo();
  for (int tick = 0; tick < 40; ++tick) f.OnTick(30);
  f.StopDemo();
  f.GoOn();
  // A click launches the small blot, and the pointer takes the eraser away to the
  // left: every life is lost.
  for (int tick = 0; tick < 3000 && f.GetGameState() == Playing; ++tick) {
    platform::Current().WarpCursor(300, 400);
    if (f.TheField().WaitingForLaunch()) f.OnLButtonDown(300, 400), f.OnLButtonUp(300, 400);
    platform::Current().WarpCursor(Field::FieldLeft, 400);
    f.OnTick(30);
  }
  ASSERT_NE(f.GetGameState(), Playing);

  const ReplayReading reading = ReadReplayFile("replays/last.replay");
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.replay.player, "Anna");
  EXPECT_EQ(reading.replay.finalScore, f.TheField().Score());
  EXPECT_EQ(reading.replay.date.size(), 10u);
  ConfigTree config;
  GameParams params;
  LoadGameConfig(GameFolder{}, config, params);
  BodyMeasures measures = MeasureBodies(LoadFieldPictures(GameFolder{}));
  const std::uint64_t levelSet = LevelSetHash(config, measures);
  Field fresh(std::move(config), params, std::move(measures));
  EXPECT_EQ(PlayBack(reading.replay, fresh, levelSet).outcome, PlaybackVerdict::Outcome::Same);

  // The game-over screen takes a name and saves.
  f.PlayerName = "Ben";
  f.SaveState();
  EXPECT_EQ(ReadReplayFile("replays/last.replay").replay.player, "Ben");
}

}  // namespace

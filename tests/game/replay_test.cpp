// A game recorded through the recorder plays back to the same game on a fresh field
// of the game's own levels, and playing back tells where a changed recording parts
// from the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/replay_file.h"
#include "game/game_recorder.h"
#include "game/replay_playback.h"
#include "game/rules_version.h"
#include "gamescreen/field_pictures.h"

namespace {

constexpr int TickMs = 30;

class ReplayTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    game_ = new LevelSet(LoadLevelSet(GameFolder(BLOTRIX_GAME_DIR)));
  }
  static void TearDownTestSuite() { delete game_; }

  static std::unique_ptr<Field> NewField() {
    return std::make_unique<Field>(game_->config, game_->params, game_->measures);
  }
  static std::uint64_t SetHash() { return game_->hash; }

  // A player who follows the small blot for a while, launching whenever it waits,
  // then lets the eraser stand at the left until the lives run out.
  static void Play(GameRecorder& recorder, const Field& field, int ticks, int followTicks) {
    for (int tick = 0; tick < ticks && field.State() == Playing; ++tick) {
      if (field.WaitingForLaunch()) recorder.Launch();
      const Eraser* eraser = field.FirstEraser();
      Field::Input input{Field::FieldLeft, eraser ? eraser->lowestY : 0};
      if (tick < followTicks && !field.SmallBlots().empty()) {
        const SmallBlot& blot = *field.SmallBlots().front();
        input.targetX = static_cast<int>(blot.x + blot.width / 2) + tick % 7 - 3;
      }
      recorder.Advance(input, TickMs);
    }
  }

  static PlaybackVerdict PlayedBack(const Replay& replay) {
    auto field = NewField();
    return PlayBack(replay, *field, SetHash());
  }

private:
  static LevelSet* game_;
};

LevelSet* ReplayTest::game_ = nullptr;

// The demo played before the game and in its middle leaves the field in states of its
// own, and draws random numbers the game never sees again: none of it may show.
TEST_F(ReplayTest, AGameWithTheDemoBeforeAndInItsMiddlePlaysBackTheSame) {
  auto field = NewField();
  GameRecorder recorder(*field, SetHash(), "test");
  field->Seed(99);
  recorder.StartDemo();
  for (int tick = 0; tick < 300; ++tick) recorder.Advance({}, TickMs);
  recorder.StopDemo();
  recorder.NewGame(NoviceSkill);
  Play(recorder, *field, 1500, 1500);
  recorder.TakeSnapshot();
  recorder.StartDemo();
  for (int tick = 0; tick < 200; ++tick) recorder.Advance({}, TickMs);
  recorder.UseKeyboardEraser(true);
  recorder.RestoreSnapshot(field->Score(), field->Skill());
  Play(recorder, *field, 20000, 1000);

  const std::optional<Replay> replay = recorder.TakeFinished();
  ASSERT_TRUE(replay) << "the game ends";
  EXPECT_FALSE(recorder.Recording());
  EXPECT_GT(replay->stateHashes.size(), 30u);
  EXPECT_EQ(replay->finalScore, field->Score());
  EXPECT_EQ(replay->rulesVersion, RulesVersion);
  const PlaybackVerdict verdict = PlayedBack(*replay);
  EXPECT_EQ(verdict.outcome, PlaybackVerdict::Outcome::Same) << verdict.step << " " << verdict.reason;
  const ReplayReading file = DecodeReplay(EncodeReplay(*replay));
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(PlayedBack(file.replay).outcome, PlaybackVerdict::Outcome::Same);
}

// A kept game resumed in another run is recorded from the keys it was read from, and
// from its beginning when its recording up to then was kept too; a recording that is
// not of the kept game does not pass for it.
TEST_F(ReplayTest, AResumedKeptGamePlaysBackTheSame) {
  auto before = NewField();
  GameRecorder first(*before, SetHash(), "test");
  first.NewGame(ExpertSkill);
  Play(first, *before, 700, 700);
  ConfigTree saved;
  saved.SetString("Game.Options.PlayerName", "Anna");
  before->WriteGame(saved, "grp33.");
  Replay other = first.Current();
  for (ReplayEntry& entry : other.entries) {
    if (entry.kind == static_cast<int>(FieldCall::Step)) entry.a += 1;
  }
  const struct {
    const char* what;
    std::optional<Replay> kept;
    PlaybackVerdict::Outcome outcome;
  } cases[] = {
      {"without its recording", std::nullopt, PlaybackVerdict::Outcome::Same},
      {"with its recording", first.Current(), PlaybackVerdict::Outcome::Same},
      {"with another game's", other, PlaybackVerdict::Outcome::Diverged},
  };
  for (const auto& c : cases) {
    auto after = NewField();
    after->Seed(12345);
    GameRecorder second(*after, SetHash(), "test");
    ASSERT_TRUE(second.ReadGame(saved, "grp33.", before->Score(), ExpertSkill, c.kept));
    Play(second, *after, 20000, 700);
    const std::optional<Replay> replay = second.TakeFinished();
    ASSERT_TRUE(replay) << c.what;
    EXPECT_EQ(replay->entries.front().kind, static_cast<int>(FieldCall::KeyboardEraser)) << c.what;
    EXPECT_EQ(replay->entries[1].kind, static_cast<int>(c.kept ? FieldCall::NewGame : FieldCall::ReadGame)) << c.what;
    for (const ReplayEntry& entry : replay->entries) {
      EXPECT_EQ(entry.bytes.find("Anna"), std::string::npos) << "only the game's keys";
    }
    EXPECT_EQ(PlayedBack(*replay).outcome, c.outcome) << c.what;
  }
}

// The keyboard's steering goes with the control mode into the recording: set before
// the game and changed in its middle it plays back the same; forgotten, the game
// parts from it; a steering that no game has makes the recording damaged.
TEST_F(ReplayTest, TheKeyboardSteeringIsKeptWithTheControlMode) {
  auto field = NewField();
  GameRecorder recorder(*field, SetHash(), "test");
  recorder.UseKeyboardEraser(true);
  recorder.SetKeyboardSteering({180, false});
  recorder.NewGame(NoviceSkill);
  Play(recorder, *field, 1000, 1000);
  recorder.SetKeyboardSteering({60, true});
  Play(recorder, *field, 20000, 1000);
  const std::optional<Replay> replay = recorder.TakeFinished();
  ASSERT_TRUE(replay);
  EXPECT_EQ(PlayedBack(*replay).outcome, PlaybackVerdict::Outcome::Same);

  Replay forgotten = *replay, impossible = *replay;
  for (ReplayEntry& entry : forgotten.entries) {
    if (entry.kind == static_cast<int>(FieldCall::KeyboardEraser)) entry.b = 0;
  }
  EXPECT_EQ(PlayedBack(forgotten).outcome, PlaybackVerdict::Outcome::Diverged);
  impossible.entries.front().b = 300;
  EXPECT_EQ(PlayedBack(impossible).outcome, PlaybackVerdict::Outcome::Damaged);
}

TEST_F(ReplayTest, PlayingBackSaysWhereAndWhyAChangedRecordingFails) {
  auto field = NewField();
  GameRecorder recorder(*field, SetHash(), "test");
  recorder.NewGame(NoviceSkill);
  Play(recorder, *field, 2000, 2000);
  const Replay good = recorder.Current();
  // A run of steps a third of the way in, the pointer taken 200 pixels away.
  const auto movePointer = [](Replay& r) {
    for (std::size_t i = r.entries.size() / 3; i < r.entries.size(); ++i) {
      ReplayEntry& entry = r.entries[i];
      if (entry.kind != static_cast<int>(FieldCall::Step) || entry.count < 10) continue;
      entry.a += entry.a < 300 ? 200 : -200;
      return;
    }
    FAIL() << "no run of steps";
  };
  using Outcome = PlaybackVerdict::Outcome;
  const struct {
    const char* what;
    std::function<void(Replay&)> change;
    Outcome outcome;
  } cases[] = {
      {"unchanged", [](Replay&) {}, Outcome::Same},
      {"a pointer moved", movePointer, Outcome::Diverged},
      {"another end", [](Replay& r) { r.finalScore += 10; }, Outcome::Diverged},
      {"other rules", [](Replay& r) { ++r.rulesVersion; }, Outcome::OtherRules},
      {"other levels", [](Replay& r) { r.levelSetHash ^= 1; }, Outcome::OtherLevelSet},
      {"a state check lost", [](Replay& r) { r.stateHashes.pop_back(); }, Outcome::Damaged},
      {"a state check too many", [](Replay& r) { r.stateHashes.push_back(0); }, Outcome::Damaged},
      {"an unknown call", [](Replay& r) { r.entries.push_back({15, 0, 0, 1, ""}); }, Outcome::Damaged},
      {"a skill no game has", [](Replay& r) { r.entries[1].a = 9; }, Outcome::Damaged},
      {"a tick of an hour", [](Replay& r) { r.entries.push_back({7, 3'600'000, 0, 1, ""}); }, Outcome::Damaged},
  };
  for (const auto& c : cases) {
    Replay replay = good;
    replay.finalScore = field->Score(), replay.finalLevel = field->LevelNumber(), replay.finalLives = field->Lives();
    c.change(replay);
    const PlaybackVerdict verdict = PlayedBack(replay);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.what << ": " << verdict.reason;
    if (c.outcome == Outcome::Diverged) {
      EXPECT_GT(verdict.step, 0u) << c.what;
    }
  }
}

}  // namespace

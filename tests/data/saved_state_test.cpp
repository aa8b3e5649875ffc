// The options and the score table in blotrix.dat: first runs, values out of range,
// keys a save must leave alone, and saves that fail.
#include "data/saved_state.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "support/scratch_dir.h"

namespace {

// One score-table line in the form ToText writes back, newline included, so a round trip can
// compare the text exactly.
const std::string TableLine = "01.02.2026\tAnn\t0\t1200\n";

// "k" and the number.
std::string Key(std::size_t number) {
  // Used to fill a tree with distinct top-level keys up to its entry limits.
  std::string key = "k";
  key += std::to_string(number);
  return key;
}

class SavedData : public ::testing::Test {
protected:
  // Encrypts raw text straight into the file, without SaveSavedData, so a test can plant text the
  // game would never write, under any key.
  void WriteTree(const std::string& text, std::string_view key = DataFileKey) {
    ASSERT_TRUE(SaveEncryptedFile(path, text, key));
  }

  // Loads the file into a fresh tree; the table starts with an entry a first run must drop.
  FileOutcome Load() {
    // Resetting the tree and the table here means each case sees only what LoadSavedData filled
    // in.
    tree = ConfigTree{};
    table.Clear();
    table.AddEntry("old\tZed\t0\t5");
    return LoadSavedData(path, tree, options, table);
  }

  // dir is declared before path because path's initializer calls dir.PathOf, and members are
  // initialized in declaration order.
  ScratchDir dir;
  std::string path = dir.PathOf("blotrix.dat");
  ConfigTree tree;
  SavedOptions options;
  ScoreTable table;
};

// Distinctive values, a name with quotes, a negative window left and two key bindings, so a round
// trip that loses or mangles a field fails.
SavedOptions SomeOptions() {
  SavedOptions options;
  options.Autosave = true;
  options.SoundOn = false;
  options.Paused = true;
  options.Level = 2;
  options.GameSpeed = 5;
  options.Score = 4321;
  options.GameKind = 1;
  options.PlayerName = "Ann \"the\" best";
  options.NewGameNeeded = true;
  options.GameRuledBy = 1;
  options.Scale = 2.5;
  options.Fullscreen = true;
  options.Place = WindowPlace{-40, 120, 1920, 1080};
  options.Volume = 30;
  options.Palette = 2;
  options.Speed = 70;
  options.SpeedPlayed = 60;
  options.Calm = true;
  options.Keys = {{"Launch", "Right Ctrl"}, {"Pause", "Pad Start"}};
  return options;
}

// KeySpeed, LargeSymbols and KeySpeedsUp are not compared here; the settings test checks them one
// by one.
void ExpectSameOptions(const SavedOptions& a, const SavedOptions& b) {
  EXPECT_EQ(a.Autosave, b.Autosave);
  EXPECT_EQ(a.SoundOn, b.SoundOn);
  EXPECT_EQ(a.Paused, b.Paused);
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.GameSpeed, b.GameSpeed);
  EXPECT_EQ(a.Score, b.Score);
  EXPECT_EQ(a.GameKind, b.GameKind);
  EXPECT_EQ(a.PlayerName, b.PlayerName);
  EXPECT_EQ(a.NewGameNeeded, b.NewGameNeeded);
  EXPECT_EQ(a.GameRuledBy, b.GameRuledBy);
  EXPECT_EQ(a.Scale, b.Scale);
  EXPECT_EQ(a.Fullscreen, b.Fullscreen);
  EXPECT_EQ(a.Place, b.Place);
  EXPECT_EQ(a.Volume, b.Volume);
  EXPECT_EQ(a.Palette, b.Palette);
  EXPECT_EQ(a.Speed, b.Speed);
  EXPECT_EQ(a.SpeedPlayed, b.SpeedPlayed);
  EXPECT_EQ(a.Calm, b.Calm);
  EXPECT_EQ(a.Keys, b.Keys);
}

TEST_F(SavedData, OptionsAndTableComeBackFromTheFile) {
  table.AddEntry(TableLine);
  // With true, the game's own values such as level and score are written as well; the false case
  // is tested further down.
  ASSERT_TRUE(SaveSavedData(path, tree, SomeOptions(), true, table));
  ASSERT_TRUE(Load());
  ExpectSameOptions(options, SomeOptions());
  EXPECT_EQ(table.ToText(), TableLine);
}

TEST_F(SavedData, AFileThatCannotBeUsedIsAFirstRun) {
  std::string valid;
  {
    ConfigTree written;
    written.SetString("grp33.level.ball0.x", "1");
    ASSERT_TRUE(SaveSavedData(path, written, SomeOptions(), true, table));
    valid = ReadBytes(path);
  }
  std::string damaged = valid;
  damaged[damaged.size() / 2] ^= 0x20;
  std::string deep;
  // MaxDepth + 1 unclosed openings, one more level than a tree may nest.
  for (int depth = 0; depth <= ConfigTree::MaxDepth; ++depth) deep += "b = {\n";
  const struct {
    const char* what;
    std::function<void()> make;
    FileState state;
  } cases[] = {
      {"missing", [&] { std::filesystem::remove(path); }, FileState::Absent},
      {"damaged", [&] { WriteBytes(path, damaged); }, FileState::Damaged},
      {"cut short", [&] { WriteBytes(path, valid.substr(0, valid.size() - 9)); }, FileState::Damaged},
      {"another program's key", [&] { WriteTree("Game.Scores.Table = \"\"\n", "another key"); },
       FileState::Damaged},
      {"the game's other file", [&] { WriteTree("Game.Scores.Table = \"\"\n", ConfigFileKey); },
       FileState::Damaged},
      {"nested too deep", [&] { WriteTree("Game.Scores.Table = \"\"\n" + deep); }, FileState::Damaged},
      {"a folder", [&] { std::filesystem::remove(path); std::filesystem::create_directory(path); },
       FileState::Damaged},
      {"without a score table", [&] { WriteTree("Game.Options.Autosave = 1\nGame.Options.Level = 2\n"); },
       FileState::Absent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all rather than remove, since the folder case leaves a directory at the path; each
    // case starts with nothing there.
    std::filesystem::remove_all(path);
    c.make();
    // Absent and Damaged both end as a first run: default options with SoundOn on, and the planted
    // entry gone from the table. A file without Game.Scores.Table counts as Absent even though it
    // decrypts.
    EXPECT_EQ(Load().state, c.state);
    ExpectSameOptions(options, SavedOptions{});
    EXPECT_TRUE(options.SoundOn);
    EXPECT_FALSE(options.Autosave);
    EXPECT_TRUE(table.Entries().empty());
  }
}

TEST_F(SavedData, AbsentOptionsTakeTheirReadDefaults) {
  WriteTree("Game.Scores.Table = \"\"\n");
  ASSERT_TRUE(Load());
  EXPECT_FALSE(options.SoundOn);  // unlike a first run
  EXPECT_FALSE(options.Autosave);
  EXPECT_EQ(options.GameSpeed, 3);
  EXPECT_EQ(options.Level, 0);
  EXPECT_EQ(options.PlayerName, "");
  // A file from before the display keys leaves the display to the screen.
  EXPECT_EQ(options.Scale, 0);
  EXPECT_FALSE(options.Fullscreen);
  EXPECT_FALSE(options.Place.has_value()) << "nor the window's place";
  // Nor from before the settings: full volume and speed, the game's colours, no calm, default keys.
  ExpectSameOptions(options, [] {
    SavedOptions older;
    older.SoundOn = false;
    return older;
  }());
  // A screen width of 0 makes the stored place unusable, so the whole place is dropped rather than
  // partly kept.
  WriteTree("Game.Scores.Table = \"\"\nGame.Options.Window = { Left = 5  Top = 6  ScreenWidth = 0  ScreenHeight = 600 }\n");
  ASSERT_TRUE(Load());
  EXPECT_FALSE(options.Place.has_value()) << "a place without its screen";
}

TEST_F(SavedData, ValuesTheGameCannotShowAreBroughtIntoRange) {
  // Level, Score and GameKind are clamped to their nearest bound, while a GameRuledBy outside 0
  // and 1 falls to 0. For example, Level 7 reads 3 and -2 reads 0, GameKind 123456 reads 999, and
  // GameRuledBy 2 and -1 both read 0.
  const struct {
    const char* text;
    int level, score, kind, ruledBy;
  } cases[] = {
      {"Level = 7  Score = -5  GameKind = -1  GameRuledBy = 2", 3, 0, 0, 0},
      {"Level = -2  Score = 2147483647  GameKind = 123456  GameRuledBy = -1", 0, SavedOptions::MaxScore, 999, 0},
      {"Level = 3  Score = 99999999  GameKind = 999  GameRuledBy = 1", 3, 99999999, 999, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteTree(std::string("Game = { Scores = { Table = \"\" } Options = { ") + c.text + " } }\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(options.Level, c.level);
    EXPECT_EQ(options.Score, c.score);
    EXPECT_EQ(options.GameKind, c.kind);
    EXPECT_EQ(options.GameRuledBy, c.ruledBy);
  }
  const struct {
    const char* text;
    double scale;
  } scales[] = {{"1.5", 1.5}, {"16", 16}, {"0.5", 0}, {"-2", 0}, {"1e999", 0}, {"16.5", 0}, {"wide", 0}};
  // A scale out of range, too large for a double, or not a number reads as 0, which leaves the
  // display to the screen; 16 is kept and 16.5 is already refused.
  for (const auto& c : scales) {
    SCOPED_TRACE(c.text);
    WriteTree(std::string("Game.Scores.Table = \"\"\nGame.Options.Scale = ") + c.text + "\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(options.Scale, c.scale);
  }
  // A 300-character name is cut to MaxNameLength rather than refused.
  WriteTree("Game.Scores.Table = \"\"\nGame.Options.PlayerName = \"" + std::string(300, 'n') + "\"\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(options.PlayerName, std::string(SavedOptions::MaxNameLength, 'n'));
}

TEST_F(SavedData, SettingsOutOfRangeReadAsTheirDefaults) {
  // Unlike the values above, a setting out of range is not clamped but read as its default, so
  // Volume -10 reads 100, not 0. The rows accept Volume from 0 to 100, Palette from 0 to 3, Speed
  // from 50 to 100, KeySpeed from 50 to 200, and only 0 or 1 for the flags.
  const struct {
    const char* text;
    int volume, palette, speed;
    bool calm;
    // Default member initializers let the later rows leave off the key speed and the two flags.
    int keySpeed = 100;
    bool largeSymbols = false, keySpeedsUp = false;
  } cases[] = {
      {"Volume = 0  Palette = 3  Speed = 50  Calm = 1  KeySpeed = 50  LargeSymbols = 1  KeySpeedsUp = 1", 0, 3, 50,
       true, 50, true, true},
      {"Volume = 100  Palette = 0  Speed = 100  Calm = 0  KeySpeed = 200", 100, 0, 100, false, 200},
      {"Volume = 101  Palette = 4  Speed = 49  Calm = 2  KeySpeed = 201  LargeSymbols = 2", 100, 0, 100, false},
      {"Volume = -10  Palette = -1  Speed = 101  Calm = -1  KeySpeed = 49  KeySpeedsUp = -1", 100, 0, 100, false},
      {"Volume = loud  Palette = 1.5  Speed = \"\"  Calm = yes  KeySpeed = fast", 100, 0, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteTree(std::string("Game = { Scores = { Table = \"\" } Options = { ") + c.text + " } }\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(options.Volume, c.volume);
    EXPECT_EQ(options.Palette, c.palette);
    EXPECT_EQ(options.Speed, c.speed);
    EXPECT_EQ(options.Calm, c.calm);
    EXPECT_EQ(options.KeySpeed, c.keySpeed);
    EXPECT_EQ(options.LargeSymbols, c.largeSymbols);
    EXPECT_EQ(options.KeySpeedsUp, c.keySpeedsUp);
  }
  // A key without a name, or with one no keyboard has, keeps its default.
  WriteTree("Game.Scores.Table = \"\"\nGame.Options.Keys = { Launch = \"\"  Left = \"" + std::string(41, 'x') +
            "\"  Right = \"D\" }\n");
  ASSERT_TRUE(Load());
  // Keys holds only bindings read from the file, so the two refused ones are simply absent.
  EXPECT_EQ(options.Keys, (std::map<std::string, std::string>{{"Right", "D"}}));
}

// A newer game's options and actions survive a save by this one, and the old speed key
// goes back as it was read.
TEST_F(SavedData, KeysThisGameDoesNotKnowAreWrittenBack) {
  // Sparkle and Teleport are unknown to this game, and GameSpeed is the old speed key; all three
  // must come back after a save with false.
  WriteTree("Game.Scores.Table = \"\"\nGame.Options.GameSpeed = 7\nGame.Options.Sparkle = 4\n"
            "Game.Options.Keys = { Teleport = \"T\"  Launch = \"Space\" }\n");
  ASSERT_TRUE(Load());
  // Changing a known binding shows that known keys are rewritten while the unknown one beside them
  // is kept.
  options.Keys["Launch"] = "Return";
  ASSERT_TRUE(SaveSavedData(path, tree, options, false, table));
  ASSERT_TRUE(Load());
  EXPECT_EQ(options.GameSpeed, 7);
  EXPECT_EQ(tree.GetInt("Game.Options.Sparkle", 0), 4);
  EXPECT_EQ(options.Keys, (std::map<std::string, std::string>{{"Launch", "Return"}, {"Teleport", "T"}}));
}

TEST_F(SavedData, WithoutTheGameTheCountersAndTheSavedGameKeepTheirLoadedValues) {
  // The file's level, score, kind and new-game flag differ from SomeOptions, so after a save with
  // false the loaded values must still be there.
  WriteTree("Game.Scores.Table = \"\"\ngrp33.globals.lives = 4\n"
            "Game = { Options = { Level = 1  Score = 900  GameKind = 0  NewGameNeeded = 0  Sound = 1 } }\n");
  ASSERT_TRUE(Load());
  SavedOptions changed = SomeOptions();
  table.AddEntry(TableLine);
  ASSERT_TRUE(SaveSavedData(path, tree, changed, false, table));
  ASSERT_TRUE(Load());
  EXPECT_EQ(options.Level, 1);
  EXPECT_EQ(options.Score, 900);
  EXPECT_EQ(options.GameKind, 0);
  EXPECT_FALSE(options.NewGameNeeded);
  // The file had no played speed, so the value read is its default, not the 60 that SomeOptions
  // carries.
  EXPECT_EQ(options.SpeedPlayed, SavedOptions::MaxSpeed);
  EXPECT_FALSE(options.SoundOn);  // an option: always written
  EXPECT_EQ(options.Speed, changed.Speed);
  EXPECT_EQ(options.PlayerName, changed.PlayerName);
  // A game key that the options never touch survives through the tree.
  EXPECT_EQ(tree.GetInt("grp33.globals.lives", 0), 4);
  EXPECT_EQ(table.ToText(), TableLine);
}

// A file the game reads it must be able to save again, with its options and a kept
// game added, and a file it writes it must read again.
TEST_F(SavedData, AFileThatCouldNotBeSavedAgainIsRefusedOnReading) {
  const std::string table = "Game.Scores.Table = \"\"\n";
  std::string entries;
  // MaxEntries - 1 keys plus the table's key bring the tree to MaxEntries entries, leaving no room
  // for what a save adds, so reading the file is refused.
  for (std::size_t i = 0; i + 1 < ConfigTree::MaxEntries; ++i) entries += Key(i) + "=1\n";
  // The table's raw tabs are written back as "\t": the file grows past the limit.
  std::string lines;
  // Each line carries three raw tabs that are each written back as two characters. The text stops
  // 500'000 bytes short of MaxContainerText, so only the rewrite pushes it over.
  for (std::size_t i = 0; lines.size() < MaxContainerText - 500'000; ++i) {
    lines += "2026-01-02\t" + Key(i) + "\t101\t42\\n";
  }
  const std::string tabs = "Game.Scores.Table = \"" + lines + "\"\n";
  for (const std::string& text : {table + entries, tabs}) {
    WriteTree(text);
    EXPECT_EQ(Load().state, FileState::Damaged);
    // A refused file leaves the tree empty rather than half filled.
    EXPECT_EQ(tree.EntryCount(), 0u);
  }
  // Keeps only the keys k0 to k39999.
  const std::string kept = table + entries.substr(0, entries.find("k40000="));
  WriteTree(kept);
  EXPECT_EQ(Load().state, FileState::Read) << "within the limits with room to spare";
}

TEST_F(SavedData, ASaveThatWouldNotLoadAgainIsRefusedAndLeavesTheOldFile) {
  ASSERT_TRUE(SaveSavedData(path, tree, SomeOptions(), true, table));
  const std::string before = ReadBytes(path);
  // The loop stops at MaxEntries - SaveRoomEntries keys, so what a save adds would pass the limit.
  // The save fails with EFBIG, and the file on disk stays byte for byte as before.
  for (std::size_t i = 0; i + SaveRoomEntries < ConfigTree::MaxEntries; ++i) tree.SetInt(Key(i), 1);
  EXPECT_EQ(SaveSavedData(path, tree, SomeOptions(), true, table).error, EFBIG);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(SavedData, ASaveThatFailsBeforeItsRenameLeavesTheOldFile) {
  table.AddEntry(TableLine);
  ASSERT_TRUE(SaveSavedData(path, tree, SomeOptions(), true, table));
  const std::string before = ReadBytes(path);
  // The temporary beside the file cannot be written.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(SaveSavedData(path, tree, SavedOptions{}, true, ScoreTable{}));
  // The old file must then load with its earlier options, not the empty ones this failed save
  // carried.
  EXPECT_EQ(ReadBytes(path), before);
  ASSERT_TRUE(Load());
  ExpectSameOptions(options, SomeOptions());
}

TEST_F(SavedData, AnInterruptedSaveLeavesAStaleTemporaryThatTheNextSaveReplaces) {
  ASSERT_TRUE(SaveSavedData(path, tree, SomeOptions(), true, table));
  const std::string before = ReadBytes(path);
  // Load ignores the stale half temporary; the next save replaces it and leaves none behind.
  WriteBytes(path + ".tmp", before.substr(0, before.size() / 2));  // cut off mid-write
  ASSERT_TRUE(Load());
  ExpectSameOptions(options, SomeOptions());
  ASSERT_TRUE(SaveSavedData(path, tree, SavedOptions{}, true, table));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  ASSERT_TRUE(Load());
  ExpectSameOptions(options, SavedOptions{});
}

}  // namespace

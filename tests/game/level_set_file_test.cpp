// Level sets of the player's own: read, checked as the game's own levels are, written
// back, and put in place of the game's levels.
#include "game/level_set_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/bonus.h"
#include "game/field_fixture.h"
#include "game/level_check.h"

namespace {

// Reads the game's own content file as raw bytes, so its line ends reach the parser unchanged.
std::string ContentText() {
  std::ifstream in(BLOTRIX_SOURCE_DIR "/content/blotrix.cfg.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string Header = "format = 1\ntitle = \"Three\"\nauthor = \"Anna\"\n";

// Level blocks numbered from 1, each given as what stands inside its braces.
std::string Levels(std::initializer_list<std::string> blocks) {
  std::string text;
  int number = 1;
  // Each block is wrapped as "level#N = {", the block, then "}", with numbers counted from 1 in
  // the order given. A one-line block therefore takes exactly three lines.
  for (const std::string& block : blocks) text += "level#" + std::to_string(number++) + " = {\n" + block + "\n}\n";
  return text;
}

// A level block holding only a quoted map, indented by a tab. It is used wherever a valid level is
// needed.
const std::string Plain = "\tmap = \"1 2 1 2 $ 2 1 2\"";

class LevelSetFileTest : public testing::Test {
protected:
  // Each test parses the game's content afresh, and the game parameters read from it are what Read
  // checks every level against.
  void SetUp() override {
    config.Parse(ContentText());
    ReadGameParams(config, params);
  }

  // "my.levels" is the name placed in front of every error message, before the line number.
  LevelSetReading Read(const std::string& text) { return ReadLevelSet(text, "my.levels", params, GameMeasures()); }

  ConfigTree config;
  GameParams params;
};

TEST_F(LevelSetFileTest, TheGameLevelsWrittenAsASetReadBackTheSame) {
  // The round trip exports all 100 game levels, writes them, and reads them back. The keys and
  // stored text of each level must then match the game's content exactly.
  const LevelSetFile exported = LevelsOf(config, "Blotrix", "The Blotrix makers");
  ASSERT_EQ(exported.count, 100);
  const std::string text = WriteLevelSet(exported);
  const LevelSetReading reading = Read(text);
  ASSERT_TRUE(reading.set) << reading.error;
  EXPECT_EQ(reading.set->title, "Blotrix");
  EXPECT_EQ(reading.set->author, "The Blotrix makers");
  ASSERT_EQ(reading.set->count, 100);
  for (int level = 1; level <= 100; ++level) {
    const std::string prefix = LevelPrefix(level);
    EXPECT_EQ(reading.set->levels.KeysIn(prefix), config.KeysIn(prefix)) << level;
    for (const std::string& key : config.KeysIn(prefix)) {
      EXPECT_EQ(reading.set->levels.StoredText(key), config.StoredText(key)) << key;
    }
  }
  // Writing the read set must give back the very bytes written before, so the writer's output is
  // stable.
  EXPECT_EQ(WriteLevelSet(*reading.set), text);
}

// Files written elsewhere: line ends of two bytes, a byte order mark, and text beyond
// ASCII in the header.
TEST_F(LevelSetFileTest, ReadsTheLineEndsAndMarksOfOtherEditors) {
  std::string text = "\xEF\xBB\xBF" "format = 1\ntitle = \"Fl\xC3\xBC" "gel \xF0\x9F\x8C\xB8\"\n" + Levels({Plain, Plain, Plain});
  std::string crlf;
  // Every "\n" becomes "\r\n", so the reader must accept two-byte line ends throughout.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const LevelSetReading reading = Read(crlf);
  ASSERT_TRUE(reading.set) << reading.error;
  EXPECT_EQ(reading.set->title, "Fl\xC3\xBCgel \xF0\x9F\x8C\xB8");
  EXPECT_EQ(reading.set->author, "");
  // The stored text of a value keeps its quotes.
  EXPECT_EQ(reading.set->levels.StoredText("level#3.map"), "\"1 2 1 2 $ 2 1 2\"");
}

TEST_F(LevelSetFileTest, RefusesABadFileWithItsLineAndReason) {
  // A single map string 340 characters long, long enough that the check reports blots reaching too
  // far down.
  const std::string tooDeep = "\tmap = \"" + std::string(17 * 20, '1') + "\"";
  // Centring takes the leftmost blot to start its row: one after empty cells goes too far.
  const std::string offSide = "\tmap = \"" + std::string(16, '-') + "5\"\n\tcentering = 1";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"format = 1\ntitle \"x\"\n", "my.levels:2: \"=\" expected after the key"},
      {"format = 1\ntitle = \"x\n\n", "my.levels:2: the value runs to the end of the text"},
      {"format = 1\n}\n", "my.levels:2: a closing brace with no block open"},
      {"format = 1\ntitle = \"\xC3\"\n", "my.levels:2: the file is not UTF-8 text"},
      {"format = 1\ntitle = \"\xC0\xBF\"\n", "my.levels:2: the file is not UTF-8 text"},
      {"format = 1\n\ntitle = \"\xED\xA0\x80\"\n", "my.levels:3: the file is not UTF-8 text"},
      {std::string("format = 1\nauthor = \"a\0b\"\n", 26), "my.levels:2: the file is not UTF-8 text"},
      {Levels({Plain, Plain, Plain}), "my.levels:1: the header has no format"},
      {"format = 2\n" + Levels({Plain, Plain, Plain}), "my.levels:1: format 2 is not one this game reads"},
      {Header + "difficulty = 3\n" + Levels({Plain, Plain, Plain}), "my.levels:4: \"difficulty\" is neither"},
      {Header + "title2 = 3\n", "my.levels:4: \"title2\" is neither"},
      {Header + "level#101 = {\n" + Plain + "\n}\n", "my.levels:5: \"level#101.map\" is neither"},
      {Header + "level#01 = {\n" + Plain + "\n}\n", "my.levels:5: \"level#01.map\" is neither"},
      {Header + "author = Anna\n" + Levels({Plain, Plain, Plain}), "my.levels:4: the author is not in quotes"},
      {Header + Levels({Plain, Plain}), "my.levels: a level set holds at least 3 levels"},
      {Header + "level#1 = {\n" + Plain + "\n}\nlevel#3 = {\n" + Plain + "\n}\n",
       "my.levels:8: level 2 is missing"},
      {Header + Levels({Plain, "\tmap = \"1 2 q\"", Plain}), "my.levels:8: level 2: the map holds \"q\""},
      {Header + Levels({Plain, "\tmap = 1212", Plain}), "my.levels:8: level 2: the map is not in quotes"},
      {Header + Levels({Plain, Plain, "\tcentering = 1"}), "my.levels:11: level 3: the level has no map"},
      {Header + Levels({Plain + "\n\tcentering = 2", Plain, Plain}), "my.levels:6: level 1: centering is 0 or 1"},
      {Header + Levels({Plain + "\n\tplus2 = -1", Plain, Plain}), "my.levels:6: level 1: a bonus count is"},
      {Header + Levels({Plain + "\n\tcolour = 1", Plain, Plain}), "my.levels:6: level 1: unknown key \"colour\""},
      {Header + Levels({Plain, Plain, "\tmap = \"1 2\"\n\tplus2 = 1\n\twiden = 2"}),
       "my.levels:13: level 3: 3 bonuses, but only 2 blots"},
      {Header + Levels({"\tmap = \"8 8 y\"", Plain, Plain}), "my.levels:5: level 1: the level has no blot but crimson"},
      {Header + Levels({Plain, tooDeep, Plain}), "my.levels:8: level 2: the blots reach too far down"},
      {Header + Levels({Plain, Plain, offSide}), "my.levels:11: level 3: a blot stands beyond the side"},
  };
  // SCOPED_TRACE prints the failing case's text, since the cases have no names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelSetReading reading = Read(c.text);
    EXPECT_FALSE(reading.set);
    EXPECT_TRUE(reading.error.starts_with(c.error)) << reading.error;
  }
}

TEST_F(LevelSetFileTest, AFileThatCannotBeReadIsNamed) {
  // A path that does not exist: the error names that path itself rather than "my.levels".
  const LevelSetReading reading = ReadLevelSetFile("/nonexistent/my.levels", params, GameMeasures());
  EXPECT_FALSE(reading.set);
  EXPECT_EQ(reading.error, "/nonexistent/my.levels: no such file");
}

// The game's ranges (1-30, 31-65, 66-100) divide a set's levels alike.
TEST_F(LevelSetFileTest, TheSkillRangesDivideASetAsTheGameDividesItsLevels) {
  // The expected ends follow 30 and 65 hundredths of the count, rounded. For 10 levels that is 3
  // and 6.5, giving 7; for 4 it is 1.2 and 2.6, giving 1 and 3; for 3 it is 0.9 and 1.95, giving 1
  // and 2.
  struct Case {
    int count, noviceEnd, expertEnd;
  } cases[] = {{100, 30, 65}, {10, 3, 7}, {3, 1, 2}, {4, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ConfigTree levels;
    // Every level gets the same one-character map "5", enough for the set to stand in for the
    // game's levels.
    for (int level = 1; level <= c.count; ++level) levels.SetString(LevelPrefix(level) + "map", "5");
    LevelSetFile set{"", "", levels, c.count};
    ConfigTree played = config;
    GameParams ranges = params;
    UseLevelSet(set, played, ranges);
    EXPECT_EQ(ranges.novicelevelbegin, 1);
    EXPECT_EQ(ranges.novicelevelend, c.noviceEnd);
    EXPECT_EQ(ranges.expertlevelbegin, c.noviceEnd + 1);
    EXPECT_EQ(ranges.expertlevelend, c.expertEnd);
    EXPECT_EQ(ranges.masterlevelbegin, c.expertEnd + 1);
    EXPECT_EQ(ranges.masterlevelend, c.count);
    EXPECT_EQ(played.GetString(LevelPrefix(c.count) + "map"), "5");
    // None of the game's levels beyond the set's count may remain after the swap.
    EXPECT_FALSE(played.HasBlock(LevelPrefix(c.count + 1)));
    // Keys outside the level blocks, such as lives, keep the game's values.
    EXPECT_EQ(played.GetInt("lives", 0), config.GetInt("lives", 0));
  }
}

}  // namespace

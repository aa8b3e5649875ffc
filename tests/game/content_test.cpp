// The game's own levels and parameters, laid out with the pictures the build draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/field_fixture.h"
#include "game/level_check.h"

namespace {

constexpr int LevelCount = 100;
// Rows of the hexagonal grid lie this far apart.
const double RowStep = std::sqrt(static_cast<double>(Field::CellSize * Field::CellSize * 3 / 4)) + 1.0;
std::string ContentText() {
  std::ifstream in(BLOTRIX_SOURCE_DIR "/content/blotrix.cfg.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The map text up to its note, if it has one.
std::string MapCells(ConfigTree& config, int level) {
  const std::string map = config.GetString(LevelPrefix(level) + "map", "");
  return map.substr(0, map.find('>'));
}

// The last blots of a level are the ones the small blot can only reach from behind,
// along the top edge: a level must let it get there, and must not put crimson,
// which costs the level's points, where it gets there.
void ExpectRoomBehind(const std::vector<std::unique_ptr<Blot>>& cells) {
  constexpr double CornerReach = 2 * Field::CellSize;
  std::map<int, int> perRow;
  for (const auto& cell : cells) {
    if (cell->stub) continue;
    const int row = static_cast<int>((cell->y - Field::FieldTop) / RowStep);
    ++perRow[row];
    if (cell->colour != Crimson) continue;
    const double centre = cell->x + cell->width / 2.0;
    const bool corner = centre <= Field::FieldLeft + CornerReach ||
                        centre >= Field::FieldLeft + Field::FieldWidth - CornerReach;
    EXPECT_NE(row, 0) << "crimson in the top row";
    EXPECT_FALSE(row == 1 && corner) << "crimson in a top corner";
  }
  int blots = 0, widest = 0;
  for (const auto& [row, count] : perRow) blots += count, widest = std::max(widest, count);
  // A picture that fills the clipboard's width and much of its height leaves gaps
  // in the top row at least.
  if (blots >= 60 && widest >= 15) {
    EXPECT_LT(perRow[0], 12) << "a dense picture fills the top row";
  }
}

// The levels are laid out with the game's real pictures, whose sizes decide whether
// a level leaves the player room to play.
class LevelContentTest : public FieldTest {
protected:
  void SetUp() override { measures = GameMeasures(); }

  // The game's configuration, and its text in `text`.
  Field& LoadContent() {
    text = ContentText();
    config.Parse(text);
    return Load(text);
  }

  std::string text;
  ConfigTree config;
};

TEST_F(LevelContentTest, SkillRangesFollowEachOtherOverAllLevels) {
  const GameParams& p = LoadContent().Params();
  EXPECT_EQ(p.gametype, 1);
  EXPECT_EQ(p.novicelevelbegin, 1);
  EXPECT_EQ(p.expertlevelbegin, p.novicelevelend + 1);
  EXPECT_EQ(p.masterlevelbegin, p.expertlevelend + 1);
  EXPECT_EQ(p.masterlevelend, LevelCount);
  EXPECT_LT(p.novicelevelbegin, p.novicelevelend);
  EXPECT_LT(p.expertlevelbegin, p.expertlevelend);
  EXPECT_LT(p.masterlevelbegin, p.masterlevelend);
}

// The checks every level must pass, and the game's own ideas of a good picture.
TEST_F(LevelContentTest, EveryLevelIsWellFormedAndLeavesRoomToPlay) {
  Field& f = LoadContent();
  for (int level = 1; level <= LevelCount; ++level) {
    SCOPED_TRACE(level);
    const std::string prefix = LevelPrefix(level);
    ASSERT_TRUE(config.HasBlock(prefix));
    const std::optional<LevelFault> fault = CheckLevel(config, f, level);
    EXPECT_FALSE(fault) << fault->key << ": " << fault->reason;
    ExpectRoomBehind(f.Cells());

    int configured = 0;
    for (const auto key : BonusKeys) configured += config.GetInt(prefix + std::string(key), 0);
    EXPECT_EQ(static_cast<int>(f.Bonuses().size()), configured);

    double left = Field::FieldLeft + Field::FieldWidth, right = Field::FieldLeft;
    for (const auto& cell : f.Cells()) {
      if (cell->stub) continue;
      left = std::min(left, cell->x);
      right = std::max(right, cell->x + cell->width);
    }

    // A centred picture only comes out in the middle when its leftmost blot starts
    // its row; a stray empty cell in front shifts it a whole cell.
    if (config.GetInt(prefix + "centering", 0) == 1) {
      const double leftMargin = left - Field::FieldLeft;
      const double rightMargin = Field::FieldLeft + Field::FieldWidth - right;
      EXPECT_LE(std::abs(leftMargin - rightMargin), Field::CellSize) << "the picture is off centre";
    }
  }
}

// Each skill range's pictures keep to the number of colours (white, black and crimson
// aside) that its idea gives: more colours make smaller groups and longer levels.
TEST_F(LevelContentTest, EachSkillRangeKeepsToItsColours) {
  const GameParams& p = LoadContent().Params();
  struct Range {
    int first, last, fewest, most;
  };
  for (const Range range : {Range{p.novicelevelbegin, p.novicelevelend, 2, 4},
                            Range{p.expertlevelbegin, p.expertlevelend, 4, 5},
                            Range{p.masterlevelbegin, p.masterlevelend, 5, 6}}) {
    for (int level = range.first; level <= range.last; ++level) {
      std::set<char> colours;
      for (const char c : MapCells(config, level)) {
        if (c >= '1' && c <= '6') colours.insert(c);
      }
      const int count = static_cast<int>(colours.size());
      EXPECT_TRUE(count >= range.fewest && count <= range.most) << "level " << level << " has " << count << " colours";
    }
  }
}

// Each kind of blot and each bonus is met in a level of its own before it is mixed
// with other new things, and the levels together show every one of them.
TEST_F(LevelContentTest, EachKindIsIntroducedOnItsOwn) {
  LoadContent();
  const std::map<char, std::string> blotKinds = {{'0', "white blots"},         {'7', "black blots"},
                                                 {'8', "crimson blots"},       {'y', "eyed blots"},
                                                 {'z', "moving eyed blots"},   {'x', "hostile small blots"}};
  std::set<std::string> met;
  std::set<int> plainColours;
  for (int level = 1; level <= LevelCount; ++level) {
    std::set<std::string> fresh;
    for (const char c : MapCells(config, level)) {
      if (c >= '1' && c <= '6') plainColours.insert(c);
      if (blotKinds.contains(c) && !met.contains(blotKinds.at(c))) fresh.insert(blotKinds.at(c));
    }
    for (const auto key : BonusKeys) {
      const std::string name(key);
      if (config.GetInt(LevelPrefix(level) + name, 0) > 0 && !met.contains(name)) fresh.insert(name);
    }
    EXPECT_LE(fresh.size(), 1u) << "level " << level << " brings in " << *fresh.begin() << " and "
                                << *fresh.rbegin() << " together";
    met.insert(fresh.begin(), fresh.end());
  }
  EXPECT_EQ(plainColours.size(), 6u);
  for (const auto& [c, kind] : blotKinds) EXPECT_TRUE(met.contains(kind)) << kind;
  for (const auto key : BonusKeys) EXPECT_TRUE(met.contains(std::string(key))) << key;
}

}  // namespace

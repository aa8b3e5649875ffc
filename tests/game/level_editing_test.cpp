// The editing model: painting and erasing cells, levels added, copied and deleted,
// every change undone and redone, and the set to and from its text.
#include "game/level_editing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "game/field_fixture.h"

namespace {

// Reads the game's own configuration whole, in binary mode so its bytes reach the parser
// unchanged.
std::string ContentText() {
  std::ifstream in(BLOTRIX_SOURCE_DIR "/content/blotrix.cfg.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the field lays out every blot and mover of level 1 of levels.
using Layout = std::vector<std::tuple<char, double, double, int>>;
// Plays level 1 of `levels` on a fresh field and lists what it laid out: painted cells with their
// colour, then eyed blots, moving eyed blots and hostile blots with colour 0. Stub cells are left
// out because they hold a grid place but no blot. Entries keep this order, so two layouts compare
// equal only when every body sits in the same place in the same order.
Layout LayoutOf(const ConfigTree& levels, const GameParams& params) {
  Field field(levels, params, GameMeasures());
  field.PlayLevel(1, params.lives, false);
  Layout layout;
  for (const auto& cell : field.Cells()) {
    if (!cell->stub) layout.emplace_back('b', cell->x, cell->y, cell->colour);
  }
  for (const auto& eyed : field.EyedBlots()) layout.emplace_back('y', eyed->x, eyed->y, 0);
  for (const auto& moving : field.MovingEyedBlots()) layout.emplace_back('z', moving->x, moving->y, 0);
  for (const auto& hostile : field.HostileBlots()) layout.emplace_back('x', hostile->x, hostile->y, 0);
  return layout;
}

class LevelEditingTest : public testing::Test {
protected:
  // Each test parses the content configuration afresh and reads the game parameters from it, so
  // every layout is made with the game's own values.
  void SetUp() override {
    config.Parse(ContentText());
    ReadGameParams(config, params);
  }

  // The set's current level laid out, and level n of the game's own.
  Layout Edited(const LevelEditing& editing) { return LayoutOf(editing.CurrentAsFirst(true), params); }
  // LayoutOf always plays level 1, so level n is copied into an empty tree under the level 1
  // prefix before it is laid out.
  Layout Own(int level) {
    ConfigTree tree;
    tree.CopyBlock(config, LevelPrefix(level), LevelPrefix(1));
    return LayoutOf(tree, params);
  }

  ConfigTree config;
  GameParams params;
};

// The copy `walking` is paged through all 100 levels while `editing` stays const. Each edited
// level must lay out exactly as the game's own, and the set must pass its checks and survive
// writing to text and reading back with its title, maps and plus2 counts. The -1 default keeps a
// missing key apart from any real count.
TEST_F(LevelEditingTest, TheGameLevelsLayOutAsTheyDidAndTheirTextReadsBack) {
  const LevelEditing editing(LevelsOf(config, "Blotrix", "Us"));
  ASSERT_EQ(editing.LevelCount(), 100);
  LevelEditing walking = editing;
  for (int level = 1; level <= 100; ++level) {
    walking.GoToLevel(level);
    EXPECT_EQ(Edited(walking), Own(level)) << level;
  }
  EXPECT_FALSE(editing.Fault(params, GameMeasures()));
  const LevelSetReading reading = ReadLevelSet(WriteLevelSet(editing.ToSet()), "set", params, GameMeasures());
  ASSERT_TRUE(reading.set) << reading.error;
  EXPECT_EQ(reading.set->title, "Blotrix");
  const LevelEditing reread(*reading.set);
  ConfigTree readLevels = reading.set->levels;
  for (int level = 1; level <= 100; ++level) {
    EXPECT_EQ(reread.MapOf(level), editing.MapOf(level)) << level;
    EXPECT_EQ(readLevels.GetInt(LevelPrefix(level) + "plus2", -1),
              config.GetInt(LevelPrefix(level) + "plus2", -1));
  }
}

// Paint reports true only when a cell changes: painting the same character again, column 17
// (columns run 0 to 16) and the unknown 'q' all report false and leave the map alone.
TEST_F(LevelEditingTest, PaintedCellsStandWhereTheGridShowsThem) {
  LevelEditing editing(LevelEditing::NewSet());
  EXPECT_TRUE(editing.Paint(0, 0, '1'));
  EXPECT_TRUE(editing.Paint(1, 16, '8'));
  EXPECT_TRUE(editing.Paint(3, 2, 'y'));
  EXPECT_FALSE(editing.Paint(3, 2, 'y'));
  EXPECT_FALSE(editing.Paint(0, 17, '1'));
  EXPECT_FALSE(editing.Paint(0, 1, 'q'));
  // Empty cells before a painted one are written as '-', a row ends in '$' unless it holds all 17
  // cells, an empty row is a lone '$', and no rows are written after the last painted one.
  EXPECT_EQ(editing.MapOf(1), "\n1 $\n - - - - - - - - - - - - - - - - 8\n$\n - - y $\n");
  const LevelEditing reread(editing.ToSet());
  EXPECT_EQ(reread.CellAt(1, 16), '8');
  EXPECT_EQ(reread.CellAt(3, 2), 'y');
  EXPECT_EQ(Edited(reread), Edited(editing));
  // The eyed blot stands in its cell of the odd row, half a cell right.
  const Layout layout = Edited(editing);
  // The eyed blot is the last entry because LayoutOf appends eyed blots after the cells and this
  // map has no movers.
  EXPECT_EQ(std::get<1>(layout.back()), Field::FieldLeft + 2 * Field::CellSize + Field::CellSize / 2);
}

// StartStroke groups what follows into one undo step, so five paints undo together. The new set
// starts with three levels: the copy makes four and is current as level 2, and AddLevel makes
// five. Deleting level 1 shifts the copy up to level 1. GoToLevel is not a change, so exactly five
// undo steps exist.
TEST_F(LevelEditingTest, EveryChangeUndoesAndRedoesAndADragIsOneStep) {
  LevelEditing editing(LevelEditing::NewSet());
  EXPECT_FALSE(editing.Unsaved());
  editing.StartStroke();
  for (int column = 0; column < 5; ++column) editing.Paint(0, column, '2');
  editing.StartStroke();
  editing.Erase(0, 4);
  ASSERT_TRUE(editing.CopyLevel());
  EXPECT_EQ(editing.Level(), 2);
  EXPECT_EQ(editing.CellAt(0, 3), '2');
  ASSERT_TRUE(editing.AddLevel());
  EXPECT_EQ(editing.LevelCount(), 5);
  editing.GoToLevel(1);
  ASSERT_TRUE(editing.DeleteLevel());
  EXPECT_EQ(editing.LevelCount(), 4);
  EXPECT_EQ(editing.CellAt(0, 3), '2');  // the copy moved up
  EXPECT_TRUE(editing.Unsaved());

  // The undo steps are taken back in reverse: the delete, the add, the copy, the erase, then the
  // five-cell stroke. Step 3 reads column 4, the cell the erase had cleared; only the last step
  // empties (0, 3). After all of them the set counts as saved again.
  const std::vector<std::pair<int, int>> back = {{5, 1}, {4, 2}, {3, 1}, {3, 1}, {3, 1}};  // count, level
  const std::vector<char> cell03 = {'2', '2', '2', '2', '-'};
  for (std::size_t k = 0; k < back.size(); ++k) {
    ASSERT_TRUE(editing.Undo()) << k;
    EXPECT_EQ(editing.LevelCount(), back[k].first) << k;
    EXPECT_EQ(editing.Level(), back[k].second) << k;
    EXPECT_EQ(editing.CellAt(0, k == 3 ? 4 : 3), cell03[k]) << k;
  }
  EXPECT_FALSE(editing.Undo());
  EXPECT_FALSE(editing.Unsaved());
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(editing.Redo()) << k;
  EXPECT_FALSE(editing.Redo());
  EXPECT_EQ(editing.LevelCount(), 4);
  EXPECT_EQ(editing.CellAt(0, 3), '2');
  editing.Undo();
  editing.Paint(5, 5, '3');  // a new change forgets what could be redone
  EXPECT_FALSE(editing.CanRedo());
}

// Setting the centring to the value it already has is not a change, so there are three undo steps:
// centring, the bonus count and the move. Undoing the move also brings the current level back to
// 2.
TEST_F(LevelEditingTest, CentringBonusesAndTheLevelsOrderAreChangesToo) {
  LevelEditing editing(LevelsOf(config, "Blotrix", "Us"));
  const std::string first = editing.MapOf(1), second = editing.MapOf(2);
  const int widen = 1;  // BonusKeys[1]
  editing.GoToLevel(2);
  const bool centred = editing.Centred();
  EXPECT_TRUE(editing.SetCentred(!centred));
  EXPECT_FALSE(editing.SetCentred(!centred));
  EXPECT_TRUE(editing.SetBonusCount(widen, 3));
  EXPECT_TRUE(editing.MoveLevel(-1));
  EXPECT_FALSE(editing.MoveLevel(-1)) << "already first";
  EXPECT_EQ(editing.Level(), 1);
  EXPECT_EQ(editing.MapOf(1), second);
  ConfigTree levels = editing.ToSet().levels;
  EXPECT_EQ(levels.GetInt("level#1.widen", -1), 3);
  EXPECT_EQ(levels.GetInt("level#1.centering", 0), centred ? 0 : 1);
  EXPECT_EQ(levels.GetString("level#2.map"), first);
  for (int k = 0; k < 3; ++k) editing.Undo();
  EXPECT_EQ(editing.Level(), 2);
  EXPECT_EQ(editing.Centred(), centred);
  EXPECT_EQ(editing.BonusCount(widen), config.GetInt("level#2.widen", 0));
  EXPECT_FALSE(editing.Unsaved());
}

// An empty level and a level of crimson blots only both fail the same check, and one other blot
// clears it. A blot in the bottom row fails the room check. After the undo, level 1 passes, so the
// set's check names level 2, which is still empty. A set of three valid levels passes, and
// deleting one fails the minimum-count check.
TEST_F(LevelEditingTest, TheChecksOfEveryLevelShowAsTheMakerEdits) {
  LevelEditing editing(LevelEditing::NewSet());
  const auto fault = [&] { return editing.CurrentFault(params, GameMeasures()).value_or(""); };
  EXPECT_NE(fault().find("no blot but crimson"), std::string::npos) << fault();
  editing.Paint(0, 0, '8');
  EXPECT_NE(fault().find("no blot but crimson"), std::string::npos) << fault();
  editing.Paint(0, 1, '3');
  EXPECT_EQ(fault(), "");
  editing.StartStroke();
  editing.Paint(LevelEditing::Rows - 1, 0, '3');
  EXPECT_NE(fault().find("free rows above the eraser"), std::string::npos) << fault();
  editing.Undo();
  EXPECT_NE(editing.Fault(params, GameMeasures()).value_or("").find("level 2:"), std::string::npos);
  LevelEditing one(LevelEditing::NewSet());
  for (int level = 1; level <= 3; ++level) {
    one.GoToLevel(level);
    one.Paint(0, 0, '1');
  }
  EXPECT_FALSE(one.Fault(params, GameMeasures()));
  one.DeleteLevel();
  EXPECT_NE(one.Fault(params, GameMeasures()).value_or("").find("at least 3"), std::string::npos);
}

}  // namespace

// Level maps laid out on the clipboard's grid: rows, centring, movers in their cells,
// hidden bonuses, and where the eraser and small blot start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/field_fixture.h"

namespace {

// Vertical distance between rows: about 29.44 plus 1, so 30.44 pixels.
const double RowStep = std::sqrt(867.0) + 1.0;
// A blot sits this far in from its 34-pixel cell's corner on each side, centring it in the cell.
constexpr int Inset = (34 - FieldTest::BlotSize) / 2;

class LevelMapTest : public FieldTest {
protected:
  // Loads a configuration whose level 1 has the given map and further keys.
  Field& LoadLevel1(const std::string& map, const std::string& keys = "") {
    // The novice range begins at 1 so level 1 is the one laid out on loading; `keys` land inside
    // the level block.
    return Load(field_files::AllBlocks + "novicelevelbegin = 1\n level#1 = { map = \"" + map + "\"\n" + keys + "}\n");
  }

  // x and y are the cell's corner; the blot itself is inset from it.
  static void ExpectCellAt(const Blot& cell, double x, double y) {
    EXPECT_DOUBLE_EQ(cell.x, x + Inset);
    EXPECT_DOUBLE_EQ(cell.y, y + Inset);
  }
};

// Row 0 starts at x 40, y 13, cells 34 apart. The '$' ends the row as a stub; the next row starts
// half a cell in at 57, the '-' takes that cell, so '3' lands at 57 + 34 = 91.
TEST_F(LevelMapTest, RowEndingCellStartsTheNextRowHalfACellIn) {
  const Field& f = LoadLevel1("12$-3");
  ASSERT_EQ(f.Cells().size(), 5u);
  EXPECT_EQ(f.Cells()[0]->colour, 1);
  EXPECT_EQ(f.Cells()[1]->colour, 2);
  EXPECT_TRUE(f.Cells()[2]->stub && f.Cells()[2]->rowBreak);
  EXPECT_TRUE(f.Cells()[3]->stub && !f.Cells()[3]->rowBreak);
  EXPECT_FALSE(f.Cells()[4]->stub);
  ExpectCellAt(*f.Cells()[0], 40, 13);
  ExpectCellAt(*f.Cells()[1], 74, 13);
  ExpectCellAt(*f.Cells()[4], 91, 13 + RowStep);
}

// Cells 0 to 16 fill row 0, cells 17 to 33 the half-shifted row 1 starting at 57, and cell 34
// starts row 2 back at 40.
TEST_F(LevelMapTest, FullRowsHoldSeventeenCells) {
  const Field& f = LoadLevel1(std::string(35, '4'));
  ASSERT_EQ(f.Cells().size(), 35u);
  ExpectCellAt(*f.Cells()[16], 40 + 16 * 34, 13);
  ExpectCellAt(*f.Cells()[17], 57, 13 + RowStep);
  ExpectCellAt(*f.Cells()[33], 57 + 16 * 34, 13 + RowStep);
  ExpectCellAt(*f.Cells()[34], 40, 13 + 2 * RowStep);
}

TEST_F(LevelMapTest, ReadingStopsAtTheFirstAngleBracketAndSkipsUnknownCharacters) {
  const struct {
    const char* map;
    size_t cells;
  } cases[] = {{"12>34", 2}, {">123", 0}, {"1 a\\n\\t2?", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const Field& f = LoadLevel1(c.map);
    EXPECT_EQ(f.Cells().size(), c.cells);
    // Even with no cell at all the level still gets one small blot and one eraser.
    EXPECT_EQ(f.SmallBlots().size(), 1u);
    EXPECT_EQ(f.Erasers().size(), 1u);
  }
}

TEST_F(LevelMapTest, CentringAssumesTheLeftmostBlotStartsItsRow) {
  const struct {
    const char* map;
    double cellX;
  } cases[] = {{"5", 320}, {"$5", 320}, {"-5", 354}, {"55", 337}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const Field& f = LoadLevel1(c.map, "centering = 1\n");
    EXPECT_DOUBLE_EQ(f.Cells().back()->x, c.cellX + Inset);
  }
}

// The 20 extra 'x' make 21 hostile blots in all. Every cell after the first is a stub holding a
// mover, cellIndex is the mover's place in the map, and the moving eyed blot stands at the cell
// corner itself, with no inset.
TEST_F(LevelMapTest, MoversAndEyedBlotsStandInEmptyCellsAtTheCellCorner) {
  const Field& f = LoadLevel1("1xyz" + std::string(20, 'x'));
  ASSERT_EQ(f.Cells().size(), 24u);
  for (size_t k = 1; k < f.Cells().size(); ++k) EXPECT_TRUE(f.Cells()[k]->stub);
  ASSERT_EQ(f.HostileBlots().size(), 21u);
  ASSERT_EQ(f.EyedBlots().size(), 1u);
  ASSERT_EQ(f.MovingEyedBlots().size(), 1u);
  EXPECT_EQ(f.HostileBlots()[0]->cellIndex, 1);
  EXPECT_EQ(f.EyedBlots()[0]->cellIndex, 2);
  EXPECT_EQ(f.MovingEyedBlots()[0]->cellIndex, 3);
  EXPECT_EQ(f.MovingEyedBlots()[0]->x, 40 + 3 * 34);
  EXPECT_EQ(f.MovingEyedBlots()[0]->y, 13);
  EXPECT_DOUBLE_EQ(std::hypot(f.MovingEyedBlots()[0]->vx, f.MovingEyedBlots()[0]->vy), 0.15);
  for (const auto& hostile : f.HostileBlots()) {
    EXPECT_NE(hostile->colour, Crimson);
    EXPECT_DOUBLE_EQ(std::hypot(hostile->vx, hostile->vy), 0.2);
  }
}

TEST_F(LevelMapTest, BonusesHideInBlotsAndNeverOutnumberThem) {
  // One blot and three bonuses: only the first in kind order is made, and it hides
  // in the only blot.
  const Field& f = LoadLevel1("-5-", "widen = 2\n zerro = 1\n");
  ASSERT_EQ(f.Bonuses().size(), 1u);
  EXPECT_EQ(f.Bonuses()[0]->kind, BonusKind::FreedomIncrease);
  EXPECT_EQ(f.Cells()[1]->bonus, f.Bonuses()[0].get());
  EXPECT_FALSE(f.Bonuses()[0]->released);

  // Six blots and 1 + 2 + 3 bonuses: six distinct pointers across six cells mean every blot hides
  // one and none is shared.
  const Field& g = LoadLevel1("123456", "plus2 = 1\n zerrox4 = 2\n smaller = 3\n");
  ASSERT_EQ(g.Bonuses().size(), 6u);
  std::set<const Bonus*> hidden;
  for (const auto& cell : g.Cells()) hidden.insert(cell->bonus);
  EXPECT_EQ(hidden.size(), 6u);
}

TEST_F(LevelMapTest, SmallBlotWaitsOnTheEraserInTheMiddleOfTheBottomEdge) {
  const Field& f = LoadLevel1("1");
  const Eraser& eraser = *f.Erasers().at(0);
  const SmallBlot& smallBlot = *f.SmallBlots().at(0);
  // The field's top is 13 and its height 552, so the eraser rests on the bottom edge; it may rise
  // only 3 pixels, and the small blot sits on it at its middle with a launch velocity of 0.3
  // ready.
  const int lowest = 13 + 552 - EraserWidth;
  EXPECT_EQ(eraser.x, 337);
  EXPECT_EQ(eraser.y, lowest);
  EXPECT_EQ(eraser.SizeIndex(), 2);
  EXPECT_EQ(eraser.lowestY, lowest);
  EXPECT_EQ(eraser.highestY, lowest - 3);
  EXPECT_EQ(eraser.leftLimit, 40);
  EXPECT_EQ(eraser.rightLimit, 635);
  EXPECT_DOUBLE_EQ(eraser.params.mass, 8);
  EXPECT_EQ(smallBlot.attachedTo, &eraser);
  EXPECT_EQ(smallBlot.x, 337 + EraserWidth / 2);
  EXPECT_EQ(smallBlot.y, lowest - SmallBlotSize);
  EXPECT_EQ(smallBlot.colour, White);
  EXPECT_DOUBLE_EQ(smallBlot.vx, 0);
  EXPECT_DOUBLE_EQ(smallBlot.launchVx, 0.3);
  EXPECT_TRUE(f.WaitingForLaunch());
}

TEST_F(LevelMapTest, ALevelIsPlayedByItsNumber) {
  Field& f = Load(field_files::AllBlocks + "level#12 = { map = \"1\" }\n");
  // A level outside the configured range is still played when asked for by number, and laying it
  // out raises one LevelLaidOut event.
  f.PlayLevel(12, 3, false);
  EXPECT_EQ(f.LevelNumber(), 12);
  EXPECT_EQ(f.Cells().size(), 1u);
  EXPECT_EQ(EventsOf(FieldEventKind::LevelLaidOut).size(), 1u);
}

TEST_F(LevelMapTest, AMissingLevelFallsBackToTheFirstLevelOfTheRange) {
  Field& f = Load(field_files::AllBlocks + "novicelevelbegin = 3\n novicelevelend = 9\n level#3 = { map = \"777\" }\n");
  // Asking for level 5, also missing, lays out level 3 again while the level number still reads 5.
  EXPECT_EQ(f.Cells().size(), 3u);  // level 1 is missing: level 3 stands in
  f.PlayLevel(5, 3, false);
  EXPECT_EQ(f.Cells().size(), 3u);
  EXPECT_EQ(f.LevelNumber(), 5);
}

TEST_F(LevelMapTest, WithoutAnyLevelThePlayerStillGetsASmallBlotAndAnEraser) {
  // With no level block at all the field has no cells but still makes the small blot and the
  // eraser.
  const Field& f = Load(field_files::AllBlocks);
  EXPECT_TRUE(f.Cells().empty());
  EXPECT_EQ(f.SmallBlots().size(), 1u);
  EXPECT_EQ(f.Erasers().size(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/field_fixture.h"

namespace {

const double RowStep = std::sqrt(867.0) + 1.0;
constexpr int Inset = (34 - FieldTest::BlotSize) / 2;

class LevelMapTest : public FieldTest {
protected:
  // Loads a configuration whose level 1 has the given map and further keys.
  TestField& LoadLevel1(const std::string& map, const std::string& keys = "") {
    return Load(field_files::AllBlocks + "novicelevelbegin = 1\n level#1 = { map = \"" + map + "\"\n" + keys + "}\n");
  }

  static void ExpectCellAt(const Blot& cell, double x, double y) {
    EXPECT_DOUBLE_EQ(cell.x, x + Inset);
    EXPECT_DOUBLE_EQ(cell.y, y + Inset);
  }
};

TEST_F(LevelMapTest, RowEndingCellStartsTheNextRowHalfACellIn) {
  const TestField& f = LoadLevel1("12$-3");
  ASSERT_EQ(f.cells_.size(), 5u);
  EXPECT_EQ(f.cells_[0]->GetColour(), 1);
  EXPECT_EQ(f.cells_[1]->GetColour(), 2);
  EXPECT_TRUE(f.cells_[2]->stub && f.cells_[2]->rowBreak);
  EXPECT_TRUE(f.cells_[3]->stub && !f.cells_[3]->rowBreak);
  EXPECT_FALSE(f.cells_[4]->stub);
  ExpectCellAt(*f.cells_[0], 40, 13);
  ExpectCellAt(*f.cells_[1], 74, 13);
  ExpectCellAt(*f.cells_[4], 91, 13 + RowStep);
  EXPECT_EQ(f.cells_[0]->z, -1);
  EXPECT_EQ(OnScreen(f.cells_[0]), 1);
  EXPECT_EQ(OnScreen(f.cells_[2]), 0);
}

TEST_F(LevelMapTest, FullRowsHoldSeventeenCells) {
  const TestField& f = LoadLevel1(std::string(35, '4'));
  ASSERT_EQ(f.cells_.size(), 35u);
  ExpectCellAt(*f.cells_[16], 40 + 16 * 34, 13);
  ExpectCellAt(*f.cells_[17], 57, 13 + RowStep);
  ExpectCellAt(*f.cells_[33], 57 + 16 * 34, 13 + RowStep);
  ExpectCellAt(*f.cells_[34], 40, 13 + 2 * RowStep);
}

TEST_F(LevelMapTest, ReadingStopsAtTheFirstAngleBracketAndSkipsUnknownCharacters) {
  const struct {
    const char* map;
    size_t cells;
  } cases[] = {{"12>34", 2}, {">123", 0}, {"1 a\\n\\t2?", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const TestField& f = LoadLevel1(c.map);
    EXPECT_EQ(f.cells_.size(), c.cells);
    EXPECT_EQ(f.smallBlots_.size(), 1u);
    EXPECT_EQ(f.erasers_.size(), 1u);
  }
}

TEST_F(LevelMapTest, CentringAssumesTheLeftmostBlotStartsItsRow) {
  const struct {
    const char* map;
    double cellX;
  } cases[] = {{"5", 320}, {"$5", 320}, {"-5", 354}, {"55", 337}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const TestField& f = LoadLevel1(c.map, "centering = 1\n");
    EXPECT_DOUBLE_EQ(f.cells_.back()->x, c.cellX + Inset);
  }
}

TEST_F(LevelMapTest, MoversAndEyedBlotsStandInEmptyCellsAtTheCellCorner) {
  const TestField& f = LoadLevel1("1xyz" + std::string(20, 'x'));
  ASSERT_EQ(f.cells_.size(), 24u);
  for (size_t k = 1; k < f.cells_.size(); ++k) EXPECT_TRUE(f.cells_[k]->stub);
  ASSERT_EQ(f.hostileBlots_.size(), 21u);
  ASSERT_EQ(f.eyedBlots_.size(), 1u);
  ASSERT_EQ(f.movingEyedBlots_.size(), 1u);
  EXPECT_EQ(f.hostileBlots_[0]->cellIndex, 1);
  EXPECT_EQ(f.eyedBlots_[0]->cellIndex, 2);
  EXPECT_EQ(f.movingEyedBlots_[0]->cellIndex, 3);
  EXPECT_EQ(f.movingEyedBlots_[0]->x, 40 + 3 * 34);
  EXPECT_EQ(f.movingEyedBlots_[0]->y, 13);
  EXPECT_EQ(f.movingEyedBlots_[0]->z, 0);
  EXPECT_DOUBLE_EQ(std::hypot(f.movingEyedBlots_[0]->vx, f.movingEyedBlots_[0]->vy), 0.15);
  EXPECT_FALSE(f.movingEyedBlots_[0]->moving);
  // Movers are drawn between whole pixels, though copied from their templates.
  EXPECT_TRUE(f.movingEyedBlots_[0]->blended);
  EXPECT_TRUE(f.smallBlots_.front()->blended);
  for (const HostileBlot* hostile : f.hostileBlots_) {
    EXPECT_TRUE(hostile->blended);
    EXPECT_NE(hostile->GetColour(), Crimson);
    EXPECT_DOUBLE_EQ(std::hypot(hostile->vx, hostile->vy), 0.2);
    EXPECT_EQ(OnScreen(hostile), 1);
  }
}

TEST_F(LevelMapTest, BonusesHideInBlotsAndNeverOutnumberThem) {
  // One blot and three bonuses: only the first in kind order is made, and it hides
  // in the only blot.
  const TestField& f = LoadLevel1("-5-", "widen = 2\n zerro = 1\n");
  ASSERT_EQ(f.bonuses_.size(), 1u);
  EXPECT_EQ(f.bonuses_[0]->Kind(), BonusKind::widen);
  EXPECT_EQ(f.cells_[1]->bonus, f.bonuses_[0]);
  EXPECT_FALSE(f.bonuses_[0]->released);
  EXPECT_EQ(OnScreen(f.bonuses_[0]), 0);

  const TestField& g = LoadLevel1("123456", "plus2 = 1\n zerrox4 = 2\n smaller = 3\n");
  ASSERT_EQ(g.bonuses_.size(), 6u);
  std::set<const Bonus*> hidden;
  for (const Blot* cell : g.cells_) hidden.insert(cell->bonus);
  EXPECT_EQ(hidden.size(), 6u);
}

TEST_F(LevelMapTest, SmallBlotWaitsOnTheEraserInTheMiddleOfTheBottomEdge) {
  const TestField& f = LoadLevel1("1");
  const Eraser& eraser = *f.erasers_.at(0);
  const SmallBlot& smallBlot = *f.smallBlots_.at(0);
  const int lowest = 13 + 552 - EraserWidth;
  EXPECT_EQ(eraser.x, 337);
  EXPECT_EQ(eraser.y, lowest);
  EXPECT_EQ(eraser.sequenceIndex, 2);
  EXPECT_EQ(eraser.lowestY, lowest);
  EXPECT_EQ(eraser.highestY, lowest - 3);
  EXPECT_EQ(eraser.leftLimit, 40);
  EXPECT_EQ(eraser.rightLimit, 635);
  EXPECT_DOUBLE_EQ(eraser.params.mass, 8);
  EXPECT_EQ(smallBlot.attachedTo, &eraser);
  EXPECT_EQ(smallBlot.x, 337 + EraserWidth / 2);
  EXPECT_EQ(smallBlot.y, lowest - SmallBlotSize);
  EXPECT_EQ(smallBlot.GetColour(), White);
  EXPECT_DOUBLE_EQ(smallBlot.vx, 0);
  EXPECT_DOUBLE_EQ(smallBlot.launchVx, 0.3);
  EXPECT_TRUE(f.waitingForLaunch_);
  EXPECT_EQ(f.targetX_, 337 + EraserWidth / 2);
  EXPECT_EQ(f.targetY_, lowest);
}

TEST_F(LevelMapTest, LevelNumberShowsTheLevelBeingPlayed) {
  TestField& f = Load(field_files::AllBlocks + "level#12 = { map = \"1\" }\n");
  f.nextLevel_ = 12;
  f.LoadLevel();
  f.LayOutLevel();
  EXPECT_EQ(f.nextLevel_, 13);
  const auto& digits = f.levelNumber_->Digits();
  EXPECT_EQ(digits[0]->sequenceIndex, 0);
  EXPECT_EQ(digits[1]->sequenceIndex, 1);
  EXPECT_EQ(digits[2]->sequenceIndex, 2);
  EXPECT_TRUE(digits[2]->visible);
  ASSERT_NE(f.levelBanner_, nullptr);
  EXPECT_EQ(f.levelBanner_->life, 1000);
  EXPECT_EQ(f.levelBanner_->y, 270);
  ASSERT_NE(f.startHint_, nullptr);
  EXPECT_EQ(f.startHint_->y, 380);
  // The panel keeps showing it once the banner is gone.
  const auto& panel = f.panelLevel_->Digits();
  EXPECT_EQ(panel[1]->sequenceIndex, 1);
  EXPECT_EQ(panel[2]->sequenceIndex, 2);
  EXPECT_TRUE(panel[2]->visible);
}

// The level banner keeps below the blots while that leaves room for the start hint
// above the eraser.
TEST_F(LevelMapTest, TheLevelBannerStandsBelowTheBlotsWhereThereIsRoom) {
  const struct {
    int rows;
    double top;
  } cases[] = {{1, 270}, {9, 13 + 8 * RowStep + Inset + BlotSize + 12}, {12, 270}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const TestField& f = LoadLevel1(std::string(17 * c.rows, '1'));
    ASSERT_NE(f.levelBanner_, nullptr);
    EXPECT_DOUBLE_EQ(f.levelBanner_->y, c.top);
    EXPECT_DOUBLE_EQ(f.startHint_->y, c.top + 110);
  }
}

TEST_F(LevelMapTest, AMissingLevelFallsBackToTheFirstLevelOfTheRange) {
  TestField& f = Load(field_files::AllBlocks + "novicelevelbegin = 3\n novicelevelend = 9\n level#3 = { map = \"777\" }\n");
  EXPECT_EQ(f.cells_.size(), 3u);  // level 1 is missing: level 3 stands in
  f.nextLevel_ = 5;
  f.LoadLevel();
  EXPECT_EQ(f.cells_.size(), 3u);
  EXPECT_EQ(f.nextLevel_, 6);
}

TEST_F(LevelMapTest, WithoutAnyLevelThePlayerStillGetsASmallBlotAndAnEraser) {
  const TestField& f = Load(field_files::AllBlocks);
  EXPECT_TRUE(f.cells_.empty());
  EXPECT_EQ(f.smallBlots_.size(), 1u);
  EXPECT_EQ(f.erasers_.size(), 1u);
  EXPECT_EQ(OnScreen(f.erasers_[0]), 1);
}

TEST_F(LevelMapTest, ClearLevelTakesEveryObjectOffTheScreen) {
  TestField& f = LoadLevel1("12-x-y-z$34", "plus2 = 1\n");
  const size_t displays = f.levelNumber_->Digits().size() + f.panelLevel_->Digits().size();
  f.ClearLevel();
  EXPECT_EQ(f.Sprites().size(), displays);
  EXPECT_TRUE(f.cells_.empty() && f.smallBlots_.empty() && f.erasers_.empty() && f.bonuses_.empty() &&
              f.movingEyedBlots_.empty() && f.eyedBlots_.empty() && f.hostileBlots_.empty());
  EXPECT_EQ(f.levelBanner_, nullptr);
  EXPECT_FALSE(f.levelNumber_->Digits()[0]->visible);
}

}  // namespace

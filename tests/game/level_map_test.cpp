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

  static void ExpectCellAt(const Ball& cell, double x, double y) {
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
    EXPECT_EQ(f.bullets_.size(), 1u);
    EXPECT_EQ(f.hitters_.size(), 1u);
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
  ASSERT_EQ(f.hinderBullets_.size(), 21u);
  ASSERT_EQ(f.wallBalls_.size(), 1u);
  ASSERT_EQ(f.hinders_.size(), 1u);
  EXPECT_EQ(f.hinderBullets_[0]->cellIndex, 1);
  EXPECT_EQ(f.wallBalls_[0]->cellIndex, 2);
  EXPECT_EQ(f.hinders_[0]->cellIndex, 3);
  EXPECT_EQ(f.hinders_[0]->x, 40 + 3 * 34);
  EXPECT_EQ(f.hinders_[0]->y, 13);
  EXPECT_EQ(f.hinders_[0]->z, 0);
  EXPECT_DOUBLE_EQ(std::hypot(f.hinders_[0]->vx, f.hinders_[0]->vy), 0.15);
  EXPECT_FALSE(f.hinders_[0]->moving);
  for (const HinderBullet* hostile : f.hinderBullets_) {
    EXPECT_NE(hostile->GetColour(), Crimson);
    EXPECT_DOUBLE_EQ(std::hypot(hostile->vx, hostile->vy), 0.2);
    EXPECT_EQ(OnScreen(hostile), 1);
  }
}

TEST_F(LevelMapTest, BonusesHideInBlotsAndNeverOutnumberThem) {
  // One blot and three bonuses: only the first in kind order is made, and it hides
  // in the only blot.
  const TestField& f = LoadLevel1("-5-", "widen = 2\n zerro = 1\n");
  ASSERT_EQ(f.goodies_.size(), 1u);
  EXPECT_EQ(f.goodies_[0]->Type(), GoodyType::widen);
  EXPECT_EQ(f.cells_[1]->bonus, f.goodies_[0]);
  EXPECT_FALSE(f.goodies_[0]->released);
  EXPECT_EQ(OnScreen(f.goodies_[0]), 0);

  const TestField& g = LoadLevel1("123456", "plus2 = 1\n zerrox4 = 2\n smaller = 3\n");
  ASSERT_EQ(g.goodies_.size(), 6u);
  std::set<const Goody*> hidden;
  for (const Ball* cell : g.cells_) hidden.insert(cell->bonus);
  EXPECT_EQ(hidden.size(), 6u);
}

TEST_F(LevelMapTest, SmallBlotWaitsOnTheEraserInTheMiddleOfTheBottomEdge) {
  const TestField& f = LoadLevel1("1");
  const BallHitter& hitter = *f.hitters_.at(0);
  const Bullet& bullet = *f.bullets_.at(0);
  const int lowest = 13 + 552 - HitterWidth;
  EXPECT_EQ(hitter.x, 337);
  EXPECT_EQ(hitter.y, lowest);
  EXPECT_EQ(hitter.sequenceIndex, 2);
  EXPECT_EQ(hitter.lowestY, lowest);
  EXPECT_EQ(hitter.highestY, lowest - 3);
  EXPECT_EQ(hitter.leftLimit, 40);
  EXPECT_EQ(hitter.rightLimit, 635);
  EXPECT_DOUBLE_EQ(hitter.params.mass, 8);
  EXPECT_EQ(bullet.attachedTo, &hitter);
  EXPECT_EQ(bullet.x, 337 + HitterWidth / 2);
  EXPECT_EQ(bullet.y, lowest - BulletSize);
  EXPECT_EQ(bullet.GetColour(), White);
  EXPECT_DOUBLE_EQ(bullet.vx, 0);
  EXPECT_DOUBLE_EQ(bullet.launchVx, 0.3);
  EXPECT_TRUE(f.waitingForLaunch_);
  EXPECT_EQ(f.targetX_, 337 + HitterWidth / 2);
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
  EXPECT_EQ(f.bullets_.size(), 1u);
  EXPECT_EQ(f.hitters_.size(), 1u);
  EXPECT_EQ(OnScreen(f.hitters_[0]), 1);
}

TEST_F(LevelMapTest, ClearLevelTakesEveryObjectOffTheScreen) {
  TestField& f = LoadLevel1("12-x-y-z$34", "plus2 = 1\n");
  const size_t displays = f.levelNumber_->Digits().size();
  f.ClearLevel();
  EXPECT_EQ(f.Clips().size(), displays);
  EXPECT_TRUE(f.cells_.empty() && f.bullets_.empty() && f.hitters_.empty() && f.goodies_.empty() &&
              f.hinders_.empty() && f.wallBalls_.empty() && f.hinderBullets_.empty());
  EXPECT_EQ(f.levelBanner_, nullptr);
  EXPECT_FALSE(f.levelNumber_->Digits()[0]->visible);
}

}  // namespace

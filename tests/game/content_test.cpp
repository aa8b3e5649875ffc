// The game's own levels, laid out with the test pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "game/field_fixture.h"

namespace {

std::string ContentText() {
  std::ifstream in(BLOTRIX_SOURCE_DIR "/content/blotrix.cfg.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using LevelContentTest = FieldTest;

TEST_F(LevelContentTest, EveryLevelFitsTheClipboardAndTogetherTheyShowEveryKind) {
  TestField& f = Load(ContentText());
  EXPECT_TRUE(machine->Messages().empty());
  EXPECT_EQ(f.params_.gametype, 1);
  std::set<int> colours, bonusKinds;
  size_t movers = 0, eyed = 0, hostile = 0;
  for (int level = f.params_.novicelevelbegin; level <= f.params_.masterlevelend; ++level) {
    SCOPED_TRACE(level);
    const std::string prefix = "level#" + std::to_string(level) + ".";
    ASSERT_TRUE(f.config_.HasBlock(prefix));
    f.nextLevel_ = level;
    f.LoadLevel();
    f.LayOutLevel();
    const BallHitter& hitter = *f.hitters_.at(0);
    int blots = 0;
    for (const Ball* cell : f.cells_) {
      if (cell->stub) continue;
      ++blots;
      colours.insert(cell->GetColour());
      EXPECT_GE(cell->x, BattleField::FieldLeft);
      EXPECT_LE(cell->x + cell->width, BattleField::FieldLeft + BattleField::FieldWidth);
      EXPECT_LT(cell->y + cell->height, hitter.highestY - 100);  // room to play below
    }
    EXPECT_GT(blots, 0);
    int configured = 0;
    for (const auto key : GoodyKeys) configured += f.config_.GetInt(prefix + std::string(key), 0);
    EXPECT_EQ(static_cast<int>(f.goodies_.size()), configured);  // none dropped
    for (const Goody* goody : f.goodies_) bonusKinds.insert(static_cast<int>(goody->Type()));
    movers += f.hinders_.size();
    eyed += f.wallBalls_.size();
    hostile += f.hinderBullets_.size();
  }
  EXPECT_EQ(colours.size(), 9u);
  EXPECT_EQ(bonusKinds.size(), static_cast<size_t>(GoodyTypeCount));
  EXPECT_GT(movers, 0u);
  EXPECT_GT(eyed, 0u);
  EXPECT_GT(hostile, 0u);
}

}  // namespace

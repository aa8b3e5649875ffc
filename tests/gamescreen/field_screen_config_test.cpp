#include <gtest/gtest.h>

#include <filesystem>

#include "game/field_fixture.h"

namespace {

using ConfigTest = FieldTest;

TEST_F(ConfigTest, WithoutScalarKeysEveryDefaultHoldsAndEveryRangePointsAtLevel10000) {
  const TestField& f = Load(field_files::AllBlocks);
  const GameParams& p = f.params_;
  for (const int level : {p.novicelevelbegin, p.novicelevelend, p.expertlevelbegin, p.expertlevelend,
                          p.masterlevelbegin, p.masterlevelend}) {
    EXPECT_EQ(level, 10000);
  }
  EXPECT_EQ(p.gametype, 0);
  EXPECT_EQ(p.lives, 3);
  EXPECT_EQ(p.widenmax, 580);
  EXPECT_DOUBLE_EQ(p.bonusFallSpeed, 1.0);
  EXPECT_EQ(p.delaybeforestart, 1000);
  // The bonus limits default to the blocks: the small blot's own speed range and the
  // mouse eraser's mass, whatever the control mode.
  EXPECT_DOUBLE_EQ(p.minslowdown, 0.3);
  EXPECT_DOUBLE_EQ(p.maxspeedup, 0.6);
  EXPECT_DOUBLE_EQ(p.massmin, 8);
  EXPECT_DOUBLE_EQ(p.massmax, 8);
  EXPECT_TRUE(machine->Messages().empty());
  EXPECT_EQ(f.redrawMode, Screen::RedrawDirtyRects);
}

TEST_F(ConfigTest, ScalarKeysAreReadInTheirForms) {
  const TestField& f = Load(field_files::AllBlocks + "widenmax = 0x200\n minslowdown = 0.25\n lives = 5\n");
  EXPECT_EQ(f.params_.widenmax, 512);
  EXPECT_DOUBLE_EQ(f.params_.minslowdown, 0.25);
  EXPECT_EQ(f.lives_, 5);
}

TEST_F(ConfigTest, ABlockMissingAKeyIsReportedOnceAndStopsTheBlockReading) {
  // hitterKBD lacks coeff, bullet is complete, and the blocks after it are absent.
  const TestField& f = Load(R"(
    hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }
    hitterKBD = { mass = 40  minspeed = 0  maxspeed = 0.7 }
    bullet = { mass = 1  coeff = 1  minspeed = 0.3  maxspeed = 0.6 }
    level#1 = { map = "123" }
  )");
  ASSERT_EQ(machine->Messages().size(), 1u);
  EXPECT_EQ(machine->Messages()[0], "error in config file \n wrong parameter name hitterKBD");
  EXPECT_DOUBLE_EQ(f.params_.eraser.mass, 8);
  EXPECT_DOUBLE_EQ(f.params_.smallBlot.minspeed, 0);  // never read
  EXPECT_DOUBLE_EQ(f.params_.minslowdown, 0);
  // Loading goes on: the level is laid out.
  EXPECT_EQ(f.cells_.size(), 3u);
}

TEST_F(ConfigTest, LivesDisplayExistsOnlyInAGameWithLives) {
  for (const int gametype : {0, 1, 2}) {
    SCOPED_TRACE(gametype);
    const TestField& f = Load(field_files::AllBlocks + "lives = 4\n gametype = " + std::to_string(gametype) + "\n");
    ASSERT_EQ(f.livesDisplay_ != nullptr, gametype == 1);
    if (!f.livesDisplay_) continue;
    const auto& digits = f.livesDisplay_->Digits();
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0]->x, 668);
    EXPECT_EQ(digits[0]->y, 300);
    EXPECT_EQ(digits[1]->x, 668 + 12 - 1);
    EXPECT_EQ(digits[2]->sequenceIndex, 4);
  }
}

// The word and the number make one banner, centred on the clipboard like the others.
TEST_F(ConfigTest, TheLevelBannerAndItsNumberAreCentredTogetherOnTheClipboard) {
  // Digits 60 wide, 30 apart: the number is 90 wide.
  field_files::WritePicture("clp02.clp", 10, 4, 60, 60, 0, Sprite::ActionStop);
  for (const auto& [bannerWidth, left] : {std::pair{200, 192}, std::pair{150, 217}}) {
    SCOPED_TRACE(bannerWidth);
    WritePicture("clp09.clp", bannerWidth, 50);
    const TestField& f = Load(field_files::AllBlocks);
    ASSERT_NE(f.levelBanner_, nullptr);
    EXPECT_EQ(f.levelBanner_->x, left);
    EXPECT_EQ(f.levelBanner_->y, 270);
    EXPECT_EQ(f.levelNumber_->Digits().front()->x, left + bannerWidth);
    EXPECT_EQ(f.levelNumber_->Digits().front()->y, 280);
  }
}

TEST_F(ConfigTest, AnUnreadableConfigurationEndsTheProgram) {
  window = std::make_unique<TestWindow>();
  field = std::make_unique<TestField>(*window);
  try {
    field->LoadConfig();
    FAIL() << "no end of the program";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.code, 255);
  }
  ASSERT_EQ(machine->Messages().size(), 1u);
  EXPECT_EQ(machine->Messages()[0], "Error loading configuration.\n Please reinstall.");
}

TEST_F(ConfigTest, TheFirstMissingPictureInLoadOrderEndsTheProgram) {
  std::filesystem::remove("clp/clp04.clp");
  std::filesystem::remove("clp/clp07.clp");
  try {
    Load(field_files::AllBlocks);
    FAIL() << "no end of the program";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.code, 255);
  }
  ASSERT_EQ(machine->Messages().size(), 1u);
  EXPECT_EQ(machine->Messages()[0], "Error: file clp07.clp not found!");
}

}  // namespace

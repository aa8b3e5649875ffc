#pragma once
// A game directory per test: stand-in pictures under clp/ and a blotrix.cfg made
// from the configuration text a test gives, with the test running inside it.
// A fatal start-up error throws ProcessEnded instead of ending the test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle_field.h"
#include "support/field_files.h"
#include "support/game_dir.h"

// The field with its level state open to the tests.
class TestField : public BattleField {
public:
  using BattleField::BattleField;
  using BattleField::cells_, BattleField::wallBalls_, BattleField::bullets_, BattleField::hinderBullets_,
      BattleField::hinders_, BattleField::hitters_, BattleField::goodies_;
  using BattleField::config_, BattleField::params_, BattleField::nextLevel_, BattleField::firstLevel_, BattleField::lives_;
  using BattleField::livesDisplay_, BattleField::levelNumber_, BattleField::levelBanner_,
      BattleField::startHint_, BattleField::waitingForLaunch_, BattleField::targetX_, BattleField::targetY_;
};

class FieldTest : public GameDirTest {
public:
  static constexpr int BlotSize = field_files::BlotSize;
  static constexpr int HitterWidth = field_files::HitterWidth;
  static constexpr int BulletSize = field_files::BulletSize;

protected:
  void SetUp() override {
    GameDirTest::SetUp();
    field_files::WritePictures();
  }

  void TearDown() override {
    field.reset();
    GameDirTest::TearDown();
  }

  static void WritePicture(const std::string& name, int width, int height) {
    field_files::WritePicture(name, 1, 1, width, height);
  }

  // A field loaded from the configuration text.
  TestField& Load(const std::string& text) {
    field_files::WriteConfig(text);
    field.reset();
    window = std::make_unique<TestWindow>();
    field = std::make_unique<TestField>(*window);
    field->LoadConfig();
    return *field;
  }

  int OnScreen(const OClip* clip) const {
    int count = 0;
    for (const auto& c : field->Clips()) count += c.get() == clip ? 1 : 0;
    return count;
  }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<TestField> field;
};

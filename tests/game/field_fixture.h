#pragma once
// A game directory per test: stand-in pictures under clp/ and a blotrix.cfg made
// from the configuration text a test gives, with the test running inside it.
// A fatal start-up error throws ProcessEnded instead of ending the test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/field.h"
#include "support/field_files.h"
#include "support/game_dir.h"

// The field with its level state open to the tests.
class TestField : public Field {
public:
  using Field::Field;
  using Field::cells_, Field::eyedBlots_, Field::smallBlots_, Field::hostileBlots_,
      Field::movingEyedBlots_, Field::erasers_, Field::bonuses_;
  using Field::config_, Field::params_, Field::nextLevel_, Field::firstLevel_, Field::lives_;
  using Field::livesDisplay_, Field::levelNumber_, Field::panelLevel_, Field::levelBanner_,
      Field::startHint_, Field::waitingForLaunch_, Field::targetX_, Field::targetY_;
};

class FieldTest : public GameDirTest {
public:
  static constexpr int BlotSize = field_files::BlotSize;
  static constexpr int EraserWidth = field_files::EraserWidth;
  static constexpr int SmallBlotSize = field_files::SmallBlotSize;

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

  int OnScreen(const Sprite* sprite) const {
    int count = 0;
    for (const auto& c : field->Sprites()) count += c.get() == sprite ? 1 : 0;
    return count;
  }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<TestField> field;
};

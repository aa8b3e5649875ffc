#pragma once
// A field in play with its bonus effects and game flow open to the tests, loaded
// from a configuration of several levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play_fixture.h"

class FlowField : public PlayField {
public:
  using PlayField::PlayField;
  using Field::CatchBonuses, Field::DropFallenBonuses, Field::RunEffectTimers, Field::ShowEffects,
      Field::LoseLife, Field::ReplaceEraser, Field::HandleLevelComplete, Field::PageLevel, Field::ApplyBonus,
      Field::DemoSteer;
  using Field::levelComplete_, Field::levelDoneBanner_, Field::bonusName_, Field::lifeLostBanner_,
      Field::effectMarks_, Field::lastLevel_, Field::levelCount_, Field::widen_, Field::baseMultiplier_;

  Eraser& MainEraser() { return *erasers_.front(); }
  int Freedom() { return MainEraser().lowestY - MainEraser().highestY; }
  // The number of the level being played.
  int PlayedLevel() const { return nextLevel_ - 1; }

  // A falling bonus of that kind at (x, y).
  Bonus& DropBonus(BonusKind type, double x, double y) {
    Bonus* bonus = Hold<Bonus>(templates_.bonus.get());
    bonus->SetFrame(0, static_cast<int>(type));
    bonus->released = true;
    bonus->x = x;
    bonus->y = y;
    bonus->vy = params_.bonusFallSpeed;
    bonuses_.push_back(bonus);
    Put(bonus);
    return *bonus;
  }
  // A falling bonus touching the top of the eraser.
  Bonus& BonusOnEraser(BonusKind type) {
    return DropBonus(type, MainEraser().x + MainEraser().FrameWidth() / 2 - 10, MainEraser().y - 15);
  }
};

class FlowTest : public PlayTest {
protected:
  // A field loaded from the blocks and `text`, at the start of its first level.
  FlowField& Begin(const std::string& text) {
    field_files::WriteConfig(field_files::AllBlocks + text);
    field.reset();
    window = std::make_unique<TestWindow>();
    auto made = std::make_unique<FlowField>(*window);
    flow = made.get();
    field = std::move(made);
    flow->LoadConfig();
    audio->ClearPlays();
    return *flow;
  }

  // Level blocks numbered from 1 with the given maps.
  static std::string Levels(std::initializer_list<const char*> maps) {
    std::string text;
    int number = 1;
    for (const char* map : maps) {
      text += "level#" + std::to_string(number++) + " = { map = \"" + map + "\" }\n";
    }
    return text;
  }

  FlowField* flow = nullptr;
};

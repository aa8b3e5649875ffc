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
  using BattleField::CatchBonuses, BattleField::DropFallenBonuses, BattleField::RunEffectTimers,
      BattleField::LoseLife, BattleField::HandleLevelComplete, BattleField::PageLevel, BattleField::ApplyBonus,
      BattleField::DemoSteer;
  using BattleField::levelComplete_, BattleField::levelDoneBanner_, BattleField::lastLevel_,
      BattleField::levelCount_, BattleField::widen_, BattleField::baseMultiplier_;

  BallHitter& Hitter() { return *hitters_.front(); }
  int Freedom() { return Hitter().lowestY - Hitter().highestY; }
  // The number of the level being played.
  int PlayedLevel() const { return nextLevel_ - 1; }

  // A falling bonus of that kind at (x, y).
  Goody& DropBonus(GoodyType type, double x, double y) {
    Goody* goody = Hold<Goody>(templates_.goody.get());
    goody->SetFrame(0, static_cast<int>(type));
    goody->released = true;
    goody->x = x;
    goody->y = y;
    goody->vy = params_.goodyspeed;
    goodies_.push_back(goody);
    Put(goody);
    return *goody;
  }
  // A falling bonus touching the top of the eraser.
  Goody& BonusOnEraser(GoodyType type) {
    return DropBonus(type, Hitter().x + Hitter().FrameWidth() / 2 - 10, Hitter().y - 15);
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

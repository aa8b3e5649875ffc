#pragma once
// A field of the core built from a configuration text, its bodies measured as the
// stand-in pictures are: no screen, window or file. Helpers put bodies where a test
// wants them, steer the eraser to stay where it is, and read the events a step left.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/config_tree.h"
#include "game/field.h"
#include "gamescreen/field_pictures.h"
#include "support/field_files.h"

// The bodies' measures from the game's own pictures, as the build draws them.
inline const BodyMeasures& GameMeasures() {
  static const BodyMeasures measures = [] {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(BLOTRIX_GAME_DIR);
    BodyMeasures measured = MeasureBodies(LoadFieldPictures(GameFolder{}));
    std::filesystem::current_path(previous);
    return measured;
  }();
  return measures;
}

// A field from the configuration text, on its first level.
inline std::unique_ptr<Field> MakeField(const std::string& text, const BodyMeasures& measures) {
  ConfigTree config;
  config.Parse(text);
  GameParams params;
  ReadGameParams(config, params);
  return std::make_unique<Field>(std::move(config), params, measures);
}

class FieldTest : public testing::Test {
public:
  static constexpr int BlotSize = field_files::BlotSize;
  static constexpr int EraserWidth = field_files::EraserWidth;
  static constexpr int SmallBlotSize = field_files::SmallBlotSize;
  static constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
  static constexpr int Width = Field::FieldWidth, Height = Field::FieldHeight;
  static constexpr int Right = Left + Width, Bottom = Top + Height;

protected:
  // A field of the configuration text, its first level's events taken.
  Field& Load(const std::string& text) {
    field = MakeField(text, measures);
    field->TakeEvents();
    return *field;
  }

  // The blocks and `text`, at the start of the first level.
  Field& Begin(const std::string& text) { return Load(field_files::AllBlocks + text); }

  // A field at the start of level 1 with this map. `extra` holds top-level keys,
  // `inLevel` keys of the level block.
  Field& Start(const std::string& map, const std::string& extra = "", const std::string& inLevel = "") {
    return Begin(extra + "\nnovicelevelbegin = 1\nnovicelevelend = 5\n" + "level#1 = { map = \"" + map + "\" " +
                 inLevel + " }\n");
  }

  // As Start, with the small blot launched and then at rest far from everything.
  Field& Play(const std::string& map, const std::string& extra = "", const std::string& inLevel = "") {
    Field& f = Start(map, extra, inLevel);
    Free(f);
    return f;
  }

  // Level blocks numbered from 1 with the given maps.
  static std::string Levels(std::initializer_list<const char*> maps) {
    std::string text;
    int number = 1;
    for (const char* map : maps) text += "level#" + std::to_string(number++) + " = { map = \"" + map + "\" }\n";
    return text;
  }

  // The small blot launched and at rest in the middle of the clipboard.
  static SmallBlot& Free(Field& f) {
    f.Launch();
    SmallBlot& smallBlot = *f.SmallBlots().front();
    Park(smallBlot);
    f.TakeEvents();
    return smallBlot;
  }

  static Eraser& MainEraser(Field& f) { return *f.Erasers().front(); }
  static int Freedom(Field& f) { return MainEraser(f).lowestY - MainEraser(f).highestY; }

  // What steers the eraser to stay where it stands.
  static Field::Input Still(const Field& f) {
    const Eraser* eraser = f.FirstEraser();
    if (!eraser) return {};
    return {static_cast<int>(eraser->x + eraser->FrameWidth() * 0.5), static_cast<int>(eraser->y)};
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) field->Step(Still(*field));
  }
  // Whole ticks of 30 steps, the eraser held where it stands.
  void Tick(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      Step(30);
      field->EndTick(30);
    }
  }

  // Out of everyone's way, in the middle of the clipboard, at rest.
  static void Park(Body& mover) {
    mover.x = 300;
    mover.y = 400;
    mover.vx = mover.vy = 0;
  }

  // Puts the mover left of the target's centre, closing in at `speed`, so that they
  // overlap a little.
  static void Approach(Body& mover, const Body& target, double speed) {
    const Circle goal = target.Round();
    const double r = mover.width * 0.5;
    mover.x = goal.cx - (goal.r + r - 1) - r;
    mover.y = goal.cy - r;
    mover.vx = speed;
    mover.vy = 0;
  }

  // Another white small blot, at rest in the middle of the clipboard.
  SmallBlot& AddSmallBlot(Field& f) {
    auto smallBlot = std::make_unique<SmallBlot>();
    smallBlot->id = ++madeIds_;
    smallBlot->Resize(measures.smallBlot);
    smallBlot->params = f.Params().smallBlot;
    Park(*smallBlot);
    f.SmallBlots().push_back(std::move(smallBlot));
    return *f.SmallBlots().back();
  }

  // A falling bonus of that kind at (x, y).
  Bonus& DropBonus(Field& f, BonusKind kind, double x, double y) {
    auto bonus = std::make_unique<Bonus>();
    bonus->id = ++madeIds_;
    bonus->Resize(measures.bonus);
    bonus->kind = kind;
    bonus->released = true;
    bonus->Place(x, y);
    bonus->vy = f.Params().bonusFallSpeed;
    f.Bonuses().push_back(std::move(bonus));
    return *f.Bonuses().back();
  }
  // A falling bonus touching the top of the eraser.
  Bonus& BonusOnEraser(Field& f, BonusKind kind) {
    const Eraser& eraser = MainEraser(f);
    return DropBonus(f, kind, eraser.x + eraser.FrameWidth() / 2 - 10, eraser.y - 15);
  }
  // The eraser catches a bonus of that kind in one step.
  void Catch(BonusKind kind) {
    BonusOnEraser(*field, kind);
    Step();
  }

  // The game read back with some of its saved keys changed: how a test sets what only
  // a game's course would give, such as the multiplier. The score the level started
  // with becomes the given one. The bodies are new ones in the same places.
  void Rewrite(const std::map<std::string, int>& keys, int levelStartScore = 0) {
    ConfigTree tree;
    field->WriteGame(tree, "");
    for (const auto& [key, value] : keys) tree.SetInt(key, value);
    EXPECT_TRUE(field->ReadGame(tree, "", 1, levelStartScore, field->Skill()));
    field->TakeEvents();
  }

  // The events since the last look.
  std::vector<FieldEvent> Events() { return field->TakeEvents(); }
  std::vector<FieldEvent> EventsOf(FieldEventKind kind) {
    std::vector<FieldEvent> found;
    for (const FieldEvent& event : field->TakeEvents()) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }
  // The sounds asked for since the last look, with their restart flags.
  std::vector<std::pair<int, bool>> Sounds() {
    std::vector<std::pair<int, bool>> heard;
    for (const FieldEvent& event : EventsOf(FieldEventKind::Sound)) heard.emplace_back(event.value, event.restart);
    return heard;
  }

  BodyMeasures measures = field_files::StandInMeasures();
  std::unique_ptr<Field> field;

private:
  // Bodies a test makes take ids no field reaches.
  int madeIds_ = 1'000'000;
};

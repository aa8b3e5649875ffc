// The game screen with the game field under it: the demo interrupts a game and
// gives it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gamescreen/field_screen_fixture.h"
#include "gamescreen/game_screen_fixture.h"
#include "gfx/rich_text.h"

namespace {

using PanelButton = GameScreen::PanelButton;

// One cell's position and colour; the defaulted == lets two snapshots be compared as whole
// vectors.
struct CellState {
  double x, y;
  int colour;
  bool operator==(const CellState&) const = default;
};

// Snapshot of every cell, stubs included, in the field's order.
std::vector<CellState> Cells(const FieldScreen& screen) {
  std::vector<CellState> cells;
  for (const auto& cell : screen.TheField().Cells()) cells.push_back({cell->x, cell->y, cell->colour});
  return cells;
}

TEST_F(GameScreenTest, AfterTheDemoTheGameReturnsPausedWithItsScoreOptionsAndField) {
  field_files::WriteConfig(field_files::AllBlocks +
                           "novicelevelbegin = 1\nnovicelevelend = 2\nexpertlevelbegin = 1\nexpertlevelend = 2\n"
                           "level#1 = { map = \"1234\" }\nlevel#2 = { map = \"5612\" }\n");
  ArrangedFieldScreen field(*window);
  field.LoadConfig();
  field.Build();
  field.Show();
  // Set before ApplyOptions, so the values given back after the demo must be these.
  field.Arrange().SetScore(250);
  field.Skill = 1;
  field.GameRuledBy = 1;
  field.SoundOn = false;
  field.ApplyOptions();  // the field plays by the options from now on
  // Three ticks let the field settle before the snapshot is taken.
  Ticks(field, 3);
  const std::vector<CellState> before = Cells(field);
  const int lives = field.TheField().Lives();
  ASSERT_EQ(field.Score, 250);
  ASSERT_FALSE(before.empty());

  Click(field, PanelButton::Demo);
  ASSERT_TRUE(field.demoRunning);
  EXPECT_EQ(field.Score, 0) << "the demo plays from nothing";
  // 40 ticks, 1200 ms of demo play, which may change the field's cells, score and lives.
  Ticks(field, 40);
  // A key ends the demo. The kept game must then come back as it was, and paused.
  field.OnKeyDown('A', 0);

  EXPECT_FALSE(field.demoRunning);
  EXPECT_EQ(field.DemoPicture(), nullptr);
  EXPECT_TRUE(field.Paused);
  EXPECT_NE(field.PausePicture(), nullptr);
  EXPECT_EQ(field.Score, 250);
  EXPECT_EQ(field.Skill, 1);
  EXPECT_EQ(field.GameRuledBy, 1);
  EXPECT_FALSE(field.SoundOn);
  EXPECT_EQ(field.TheField().Lives(), lives);
  EXPECT_EQ(Cells(field), before);
}

// Wherever the eraser runs along the clipboard's foot, the Escape hint is not under it.
TEST_F(GameScreenTest, TheEscapeHintKeepsClearOfTheEraser) {
  field_files::WriteConfig(field_files::AllBlocks + "novicelevelbegin = 1\nnovicelevelend = 1\nlevel#1 = { map = \"1\" }\n");
  ArrangedFieldScreen field(*window);
  field.LoadConfig();
  field.Build();
  field.Show();
  const RichText& hint = *field.Hint();
  Eraser& eraser = *field.Arrange().Erasers().front();
  // farRight puts the eraser's right edge on the field's right edge.
  const double farLeft = Field::FieldLeft, farRight = Field::FieldLeft + Field::FieldWidth - eraser.FrameWidth();
  // Both ends of the field, and one place 30 in from the left.
  for (const double x : {farLeft, farRight, farLeft + 30}) {
    eraser.Place(x, eraser.y);
    // The pointer is put at the eraser's middle, so the eraser's own following of the pointer
    // keeps it near x.
    machine->SetCursor(static_cast<int>(x + eraser.FrameWidth() / 2), static_cast<int>(eraser.y));
    Ticks(field, 2);
    const double left = eraser.x, right = eraser.x + eraser.FrameWidth();
    // The eraser must lie wholly left or wholly right of the hint. Touching edges count as clear.
    EXPECT_TRUE(right <= hint.x || left >= hint.x + hint.width) << "eraser at " << left << ", hint at " << hint.x;
  }
}

// Strict comparisons, so rectangles that only share an edge do not overlap: a at x 0 and 10 wide
// against left 10 gives 10 < 10, false.
bool Overlap(const Sprite& a, double left, double top, double width, double height) {
  return a.x < left + width && left < a.x + a.width && a.y < top + height && top < a.y + a.height;
}

// Every level of the demo fills the clipboard's upper half, where the demo's picture
// usually stands; the demo picks levels of every range.
TEST_F(GameScreenTest, TheDemoStandsClearOfTheBlotsAndShowsTheRangeOfItsLevel) {
  std::string dense;
  for (int row = 0; row < 9; ++row) dense += "1234561234561234$";
  field_files::WriteConfig(field_files::AllBlocks +
                           "novicelevelbegin = 1\nnovicelevelend = 30\nexpertlevelbegin = 31\nexpertlevelend = 65\n"
                           "masterlevelbegin = 66\nmasterlevelend = 100\nlevel#1 = { map = \"" + dense + "\" }\n");
  ArrangedFieldScreen field(*window);
  field.LoadConfig();
  field.Build();
  field.Show();
  Ticks(field, 3);
  ASSERT_EQ(field.SkillIndicator()->frameIndex, 0);

  Click(field, PanelButton::Demo);
  std::vector<int> ranges;
  for (int level = 0; level < 12; ++level) {
    // The first level comes from the click; each later one is a fresh StartDemo, 12 levels in all.
    if (level > 0) field.Arrange().StartDemo();
    Ticks(field, 1);
    const int number = field.TheField().LevelNumber();
    SCOPED_TRACE(number);
    // Number to range by the config's bounds: up to 30 gives 0, 31–65 gives 1, above that 2. For
    // example, 47 gives 1.
    const int range = number <= 30 ? 0 : number <= 65 ? 1 : 2;
    ranges.push_back(range);
    EXPECT_EQ(field.SkillIndicator()->frameIndex, range);
    const Sprite& demo = *field.DemoPicture();
    const Sprite& note = *field.NotePicture();
    const auto covered = std::count_if(field.TheField().Cells().begin(), field.TheField().Cells().end(),
                                       [&demo](const auto& cell) {
                                         // Stub cells are ignored; any other cell under the demo
                                         // picture fails the level.
                                         return !cell->stub && Overlap(demo, cell->x, cell->y, cell->width, cell->height);
                                       });
    EXPECT_EQ(covered, 0) << "blots under the demo's picture at " << demo.y;
    EXPECT_FALSE(Overlap(note, demo.x, demo.y, demo.width, demo.height)) << "the note at " << note.y;
    // The note's bottom edge may not reach below the eraser's highestY.
    EXPECT_LE(note.y + note.height, field.TheField().FirstEraser()->highestY);
  }
  // Fails only if all 12 levels came from the first range.
  EXPECT_NE(std::count(ranges.begin(), ranges.end(), 0), 12) << "levels of other ranges were played";

  // After the demo the indicator shows the player's skill, 0, not the last demo level's range.
  field.OnKeyDown('A', 0);
  ASSERT_FALSE(field.demoRunning);
  EXPECT_EQ(field.SkillIndicator()->frameIndex, 0) << "the player's skill again";
}

}  // namespace

// The level editor on the headless machine: painting with the mouse and with keys,
// undo, the checks as the maker edits, saving, test play and back, and leaving.
#include "gamescreen/editor_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "gamescreen/field_screen_fixture.h"
#include "menus/confirmation.h"
#include "platform/platform.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under the current folder with its bytes.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

class EditorScreenTest : public FieldScreenTest {
protected:
  static constexpr const char* Config =
      "gametype = 1\nlives = 1\ndelaybeforenext = 300\nnovicelevelbegin = 1\nnovicelevelend = 1\n"
      "expertlevelbegin = 2\nexpertlevelend = 2\nmasterlevelbegin = 3\nmasterlevelend = 3\n"
      "level#1 = { map = \"1234\" }\nlevel#2 = { map = \"8\" }\nlevel#3 = { map = \"8\" }\n";

  void TearDown() override {
    editor.reset();
    FieldScreenTest::TearDown();
  }

  // The editor over the game screen, on the set at path.
  EditorScreen& Open(const std::string& path) {
    ArrangedFieldScreen& game = Load(field_files::AllBlocks + Config);
    game.Build();
    game.Show();
    editor = std::make_unique<EditorScreen>(*window);
    editor->LoadConfig();
    editor->Build();
    std::string why;
    EXPECT_TRUE(editor->Edit(path, why)) << why;
    return *editor;
  }

  static int MiddleX(int row, int column) { return EditorScreen::CellLeft(row, column) + Field::CellSize / 2; }
  static int MiddleY(int row) { return EditorScreen::CellTop(row) + Field::CellSize / 2; }

  // The blot pictures standing in the cells of the grid.
  int BlotsShown() const {
    int blots = 0;
    for (const auto& sprite : editor->Sprites()) {
      blots += sprite->visible && sprite->width == field_files::BlotSize && sprite->z == -1 ? 1 : 0;
    }
    return blots;
  }

  std::unique_ptr<EditorScreen> editor;
};

TEST_F(EditorScreenTest, TheMouseAndTheKeysPaintAndUndoAndASetThatPassesIsSaved) {
  EditorScreen& e = Open("my.levels");
  // A drag paints a row in one step; the right button erases.
  e.OnLButtonDown(MiddleX(0, 0), MiddleY(0));
  for (int column = 1; column < 4; ++column) e.OnMouseMove(MiddleX(0, column), MiddleY(0));
  e.OnLButtonUp(MiddleX(0, 3), MiddleY(0));
  e.OnRButtonDown(MiddleX(0, 1), MiddleY(0));
  e.OnRButtonUp(MiddleX(0, 1), MiddleY(0));
  EXPECT_EQ(e.Editing().MapOf(1), "\n1 - 1 1 $\n");
  EXPECT_EQ(BlotsShown(), 3);
  e.OnKeyDown('Z', platform::ModCtrl);
  EXPECT_EQ(e.Editing().MapOf(1), "\n1 1 1 1 $\n");
  e.OnKeyDown('Z', platform::ModCtrl);
  EXPECT_EQ(e.Editing().MapOf(1), "");
  EXPECT_EQ(BlotsShown(), 0);
  e.OnKeyDown('Y', platform::ModCtrl);
  EXPECT_EQ(BlotsShown(), 4);

  // Keys alone: pick, move, paint, and paint along with Shift.
  e.OnKeyDown('8', 0);
  e.OnKeyDown(platform::KeyDown, 0);
  e.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(e.CursorRow(), 1);
  EXPECT_EQ(e.CursorColumn(), 1);
  e.OnKeyDown('X', 0);
  e.OnKeyDown(platform::KeyRight, platform::ModShift);
  e.OnKeyDown(platform::KeyRight, platform::ModShift);
  e.OnKeyDown(platform::KeyDelete, 0);
  EXPECT_EQ(e.Editing().MapOf(1), "\n1 1 1 1 $\n - 8 x $\n");
  // The level's keys, and a gamepad's buttons.
  e.OnKeyDown('M', 0);
  e.OnKeyDown('B', 0);
  e.OnKeyDown(platform::KeyPlus, 0);
  EXPECT_TRUE(e.Editing().Centred());
  EXPECT_EQ(e.Editing().BonusCount(1), 1);
  e.OnKeyDown(platform::KeyPadX, 0);
  EXPECT_EQ(e.Picked(), 'y');
  e.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_EQ(e.Editing().CellAt(1, 3), 'y');
  e.OnKeyDown(platform::KeyPadB, 0);
  EXPECT_EQ(e.Editing().CellAt(1, 3), '-');
  // A title typed is one step; Backspace takes back a whole character.
  e.OnKeyDown('T', platform::ModCtrl);
  for (const char c : std::string("Fl\xC3\xBC")) e.OnChar(c, 0);
  e.OnKeyDown(platform::KeyBackspace, 0);
  e.OnKeyDown(platform::KeyEnter, 0);
  EXPECT_EQ(e.Editing().Title(), "Fl");
  e.OnKeyDown('A', platform::ModCtrl);
  e.OnChar('O', 0);
  e.OnKeyDown(platform::KeyEnter, 0);
  e.OnKeyDown('Z', platform::ModCtrl);
  EXPECT_EQ(e.Editing().Author(), "");
  EXPECT_EQ(e.Editing().Title(), "Fl");

  // The other levels are still empty: the line says so, and the set is not saved.
  EXPECT_NE(e.CheckLine().find("level 2"), std::string::npos) << e.CheckLine();
  e.OnKeyDown('S', platform::ModCtrl);
  EXPECT_EQ(e.CheckLine().rfind("Not saved", 0), 0u) << e.CheckLine();
  EXPECT_FALSE(std::filesystem::exists("my.levels"));
  for (int level = 2; level <= 3; ++level) {
    e.OnKeyDown(platform::KeyPageDown, 0);
    e.OnKeyDown('3', 0);
    e.OnKeyDown(platform::KeySpace, 0);
  }
  EXPECT_EQ(e.CheckLine(), "Every level passes the game's checks");
  e.OnKeyDown('S', platform::ModCtrl);
  EXPECT_FALSE(e.Editing().Unsaved()) << e.CheckLine();
  std::string why;
  EditorScreen again(*window);
  again.LoadConfig();
  again.Build();
  ASSERT_TRUE(again.Edit("my.levels", why)) << why;
  EXPECT_EQ(again.Editing().LevelCount(), 3);
  EXPECT_EQ(again.Editing().MapOf(1), e.Editing().MapOf(1));
  EXPECT_EQ(again.Editing().Title(), "Fl");
}

TEST_F(EditorScreenTest, TestPlayReturnsToTheLevelAndCursorAndThePlayersFileStaysAsItWas) {
  EditorScreen& e = Open("my.levels");
  ASSERT_TRUE(screen->SaveState());
  const auto before = Files();
  ASSERT_FALSE(ReadBytes("blotrix.dat").empty());
  e.OnKeyDown(platform::KeyPageDown, 0);
  for (int k = 0; k < 3; ++k) e.OnKeyDown(platform::KeyRight, platform::ModShift);
  e.OnKeyDown(platform::KeyDown, 0);
  e.OnKeyDown(platform::KeyF1 + 4, 0);
  ASSERT_TRUE(e.TestPlaying());
  EXPECT_EQ(e.TheField().LevelNumber(), 1);
  int blots = 0;
  for (const auto& cell : e.TheField().Cells()) blots += cell->stub ? 0 : 1;
  EXPECT_EQ(blots, 3) << "the painted row";
  e.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_FALSE(e.TestPlaying());
  EXPECT_EQ(e.Editing().Level(), 2);
  EXPECT_EQ(e.CursorRow(), 1);
  EXPECT_EQ(e.CursorColumn(), 3);
  EXPECT_EQ(BlotsShown(), 3);

  // A lost game comes back the same way: the eraser stays away from the small blot.
  e.TestPlay(false);
  for (int tick = 0; tick < 3000 && e.TestPlaying(); ++tick) {
    machine->WarpCursor(300, 400);
    if (e.TheField().WaitingForLaunch()) e.OnLButtonDown(300, 400), e.OnLButtonUp(300, 400);
    machine->WarpCursor(Field::FieldLeft, 400);
    e.OnTick(30);
  }
  EXPECT_FALSE(e.TestPlaying());
  EXPECT_EQ(e.Editing().Level(), 2);
  EXPECT_EQ(e.CursorColumn(), 3);
  EXPECT_EQ(window->CurrentScreen(), &e);
  EXPECT_EQ(Files(), before);
}

// A level of crimson alone has nothing to take away: it is cleared at once.
TEST_F(EditorScreenTest, AClearedLevelEndsTheTryToo) {
  EditorScreen& e = Open("my.levels");
  e.OnKeyDown(platform::KeyRight, 0);
  e.OnKeyDown('8', 0);
  e.OnKeyDown(platform::KeySpace, 0);
  e.OnKeyDown('T', 0);
  ASSERT_TRUE(e.TestPlaying());
  int ticks = 0;
  for (; ticks < 100 && e.TestPlaying(); ++ticks) e.OnTick(30);
  EXPECT_FALSE(e.TestPlaying());
  EXPECT_GE(ticks * 30, 300) << "the level-complete banner had its time";
  EXPECT_LT(ticks * 30, 600) << "back at the first level's end, not the game's";
  EXPECT_EQ(e.CursorColumn(), 1);
  EXPECT_EQ(e.Editing().CellAt(0, 1), '8');
}

TEST_F(EditorScreenTest, LeavingWithUnsavedChangesAsksFirst) {
  EditorScreen& e = Open("my.levels");
  ExitConfirmation question(*window, 190, 187, 318, 206, {"Save your changes", "to this level set?"});
  question.Build();
  e.saveQuestion = &question;
  e.OnKeyDown(platform::KeySpace, 0);
  e.OnKeyDown(platform::KeyEscape, 0);
  ASSERT_EQ(window->CurrentScreen(), &question);
  question.Close(1);
  EXPECT_EQ(window->CurrentScreen(), &e) << "stays";
  e.OnKeyDown(platform::KeyEscape, 0);
  question.Close(ExitConfirmation::LeaveWithoutKeeping);
  EXPECT_EQ(window->CurrentScreen(), screen.get());
  EXPECT_FALSE(std::filesystem::exists("my.levels"));
}

}  // namespace

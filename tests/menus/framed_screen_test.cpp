/*
 * Tests FramedScreen and Dialog against a TestWindow: where Build puts the frame pieces, which
 * screens show through the see-through parts, how keys and mouse clicks become accept and cancel,
 * and when the open and close sounds play compared with presents. The fixture makes a 200 by 150
 * window and shows a base screen filled with Base first. Any pixel that reads Base therefore shows
 * that a framed screen let the field below through. CountingScreen exposes the frame pieces and
 * counts OnAccept and OnCancel calls. Each test that shows a screen closes it again, so the window
 * returns to the base screen.
 */
#include "menus/framed_screen.h"

#include <gtest/gtest.h>

#include "gfx/button.h"
#include "gfx/look_sprites.h"
#include "menus/dialog.h"
#include "menus/menu_fixture.h"
#include "platform/platform.h"

namespace {

// The background colour Build gives a framed screen's sheet.
constexpr std::uint32_t Paper = 0xE6E6E6;
// Fills the base screen, so reading it through a frame means nothing above covered that pixel.
constexpr std::uint32_t Base = 0x123456;
// Fills a sprite added to the lower screen's content, so it can be told apart from frame, paper
// and field.
constexpr std::uint32_t Block = 0xFF00FF;

// A framed screen that counts what Enter, Escape and its buttons asked of it.
class CountingScreen : public FramedScreen {
public:
  using FramedScreen::FramedScreen;
  // Each Enter, Escape or button press that reaches the screen adds one here, so the tests can
  // count them.
  void OnAccept() override { ++accepts; }
  void OnCancel() override { ++cancels; }
  // These accessors expose the frame piece pointers that Build fills, so the tests can check where
  // each piece stands.
  Sprite* Corner() const { return corner_; }
  Sprite* RightEdge() const { return rightEdge_; }
  Sprite* LeftEdge() const { return leftEdge_; }
  Sprite* BottomEdge() const { return bottomEdge_; }
  int accepts = 0, cancels = 0;
};

class FramedScreenTest : public MenuTest {
protected:
  // The base MenuTest set-up comes first because it installs the platform (machine) that the
  // window is made on.
  void SetUp() override {
    MenuTest::SetUp();
    // The window belongs to this test's platform, so it is made after the fixture installed it.
    windowHolder = std::make_unique<TestWindow>(*machine, 200, 150);
    Equip(window());
    baseHolder = std::make_unique<Screen>(window(), 0, 0, 200, 150);
    baseHolder->backgroundColor = Base;
    // Shown before any framed screen, so it is the screen the framed screens open over and return
    // to.
    baseHolder->Show();
  }

  // A button 30 pixels wide, so one placed at x 20 covers the click at x 25.
  static std::unique_ptr<Control> MakeButton() { return MakeControl<Button>(3, 30, 10); }
  TestWindow& window() { return *windowHolder; }
  Screen& base() { return *baseHolder; }

  std::unique_ptr<TestWindow> windowHolder;
  std::unique_ptr<Screen> baseHolder;
};

// The numbers are local to the 100 by 80 screen. The corner stands 20 in from the right and bottom
// (80, 60), the right edge 10 in from the right (90), and the bottom edge 10 up (70). The 40-wide
// title is centred: (100 - 40) / 2 = 30.
TEST_F(FramedScreenTest, BuildPutsTheFramePiecesAlongTheEdgesAndCentresTheTitle) {
  CountingScreen screen(window(), 10, 10, 100, 80, SolidSprite(40, 6, 0x400000));
  screen.Build();
  EXPECT_EQ(screen.backgroundColor, Paper);
  EXPECT_EQ(screen.Corner()->x, 80);
  EXPECT_EQ(screen.Corner()->y, 60);
  EXPECT_EQ(screen.RightEdge()->x, 90);
  EXPECT_EQ(screen.RightEdge()->y, 10);
  EXPECT_EQ(screen.LeftEdge()->y, 10);
  EXPECT_EQ(screen.BottomEdge()->y, 70);
  EXPECT_EQ(screen.Title()->x, 30);
  EXPECT_EQ(screen.Title()->y, 0);
  // Five backdrops, five pieces and the title; no buttons were given.
  EXPECT_EQ(screen.Sprites().size(), 11u);
  EXPECT_TRUE(screen.Controls().empty());
}

TEST_F(FramedScreenTest, ScreensBelowShowThroughTheSeeThroughParts) {
  CountingScreen lower(window(), 10, 10, 100, 80);
  lower.Build();
  auto block = SolidSprite(30, 30, Block);
  block->x = block->y = 30;
  lower.AddSprite(block);
  lower.Show();
  // The lower screen stands at (10, 10), so window x 12 lies 2 pixels into its left edge.
  EXPECT_EQ(machine->WindowPixel(12, 50), Base) << "the field through the lower screen's left edge";
  EXPECT_EQ(machine->WindowPixel(16, 50), Left);
  EXPECT_EQ(machine->WindowPixel(50, 50), Block);

  // The upper screen at (38, 15) overlaps the lower one. Window (41, 50) is lower-local (31, 40),
  // inside the block at 30 to 60. Window (60, 17) is lower-local (50, 7), on the lower screen's
  // top edge.
  CountingScreen upper(window(), 38, 15, 100, 80);
  upper.Build();
  upper.Show();
  EXPECT_EQ(machine->WindowPixel(41, 50), Block) << "the lower screen's content through the upper's left edge";
  EXPECT_EQ(machine->WindowPixel(60, 17), Top) << "the lower screen's frame through the upper's top edge";
  EXPECT_EQ(machine->WindowPixel(45, 50), Left);
  EXPECT_EQ(machine->WindowPixel(60, 50), Paper) << "the upper screen's sheet hides the block";

  // Closed top first, the reverse of the order they were shown.
  upper.Close(0);
  lower.Close(0);
}

// A Dialog at (50, 40): window (52, 42) is 2 pixels into it and still shows the base, while (60,
// 50) is on its sheet.
TEST_F(FramedScreenTest, ConfirmationShowsTheScreenBelowAroundItsSheet) {
  Dialog confirm(window(), 50, 40, 60, 40);
  confirm.Build();
  confirm.Show();
  EXPECT_EQ(machine->WindowPixel(52, 42), Base);
  EXPECT_EQ(machine->WindowPixel(60, 50), Sheet);
  EXPECT_EQ(confirm.Sprites().size(), 2u) << "one whole-screen backdrop and the sheet";
  confirm.Close(1);
}

// Enter calls OnAccept and Escape calls OnCancel even when the screen has no buttons. Any other
// key, such as 'A', calls neither.
TEST_F(FramedScreenTest, EnterAndEscapeActAsTheButtonsEvenWithoutThem) {
  CountingScreen bare(window(), 10, 10, 100, 80);
  bare.Build();
  bare.OnKeyDown(platform::KeyEnter, 0);
  bare.OnKeyDown(platform::KeyEscape, 0);
  bare.OnKeyDown(platform::KeyEscape, 0);
  bare.OnKeyDown('A', 0);
  EXPECT_EQ(bare.accepts, 1);
  EXPECT_EQ(bare.cancels, 2);

  // The two button arguments become the accept and cancel buttons. They are placed only after
  // Build, and each click presses and releases inside one of them.
  CountingScreen buttons(window(), 0, 0, 100, 80, nullptr, MakeButton(), MakeButton());
  buttons.Build();
  buttons.AcceptButton()->x = 20, buttons.AcceptButton()->y = 30;
  buttons.CancelButton()->x = 60, buttons.CancelButton()->y = 30;
  buttons.Show();
  buttons.OnLButtonDown(25, 35);
  buttons.OnLButtonUp(25, 35);
  buttons.OnLButtonDown(65, 35);
  buttons.OnLButtonUp(65, 35);
  EXPECT_EQ(buttons.accepts, 1);
  EXPECT_EQ(buttons.cancels, 1);
  buttons.Close(0);
}

// A release over a button plays sound 0 even when the press began elsewhere, but it does not
// accept.
TEST_F(FramedScreenTest, AnyReleaseOverAControlClicks) {
  CountingScreen screen(window(), 0, 0, 100, 80, nullptr, MakeButton());
  screen.Build();
  screen.AcceptButton()->x = 20, screen.AcceptButton()->y = 30;
  screen.Show();
  plays.clear();
  screen.OnLButtonDown(50, 60);  // the press began elsewhere: no button click
  screen.OnLButtonUp(25, 35);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].sound, 0);
  EXPECT_EQ(screen.accepts, 0);
  screen.OnLButtonDown(50, 60);
  screen.OnLButtonUp(50, 60);
  EXPECT_EQ(plays.size(), 1u) << "a release over no control is silent";
  screen.Close(0);
}

TEST_F(FramedScreenTest, OpeningAndClosingSoundBeforeTheyDraw) {
  CountingScreen screen(window(), 10, 10, 100, 80);
  screen.Build();
  plays.clear();
  // Show must present at least once, so the sound's presentsBefore can be compared with the counts
  // taken before and after it.
  const int beforeShow = machine->PresentCount();
  screen.Show();
  const int beforeClose = machine->PresentCount();
  ASSERT_GT(beforeClose, beforeShow);
  screen.Close(0);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].sound, 2);
  EXPECT_EQ(plays[0].presentsBefore, beforeShow) << "opening sounds before the screen is drawn";
  EXPECT_FALSE(plays[0].restart);
  EXPECT_EQ(plays[1].sound, 2);
  EXPECT_EQ(plays[1].presentsBefore, beforeClose) << "closing sounds before the screen below is restored";
  EXPECT_EQ(window().CurrentScreen(), &base());
}

// Unlike a plain framed screen, a Dialog plays its sound only after its first present, with the
// restart flag set.
TEST_F(FramedScreenTest, ConfirmationSoundsFromTheStartOnceDrawn) {
  Dialog confirm(window(), 50, 40, 60, 40);
  confirm.Build();
  plays.clear();
  const int beforeShow = machine->PresentCount();
  confirm.Show();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].sound, 2);
  EXPECT_TRUE(plays[0].restart);
  EXPECT_GT(plays[0].presentsBefore, beforeShow);
  confirm.Close(0);
}

}  // namespace

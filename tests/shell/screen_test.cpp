/*
 * Exercises Screen as the host of sprites and controls: mouse presses and releases come in window
 * coordinates and reach controls in screen coordinates, while keyboard and gamepad keys move a
 * focus that a framing mark follows or press the focused control, and paste feeds characters to
 * focused controls. ProbeControl logs what reaches it under its own name, and ProbeScreen records
 * clicks, child-closing calls and mouse moves. Further tests cover dirty-rectangle repainting, the
 * return to a parent when a child closes, adopting and removing sprites, and depth sorting.
 */
#include "shell/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// A control that presses when hit and records what reaches it.
class ProbeControl : public Control {
public:
  ProbeControl(int x0, int y0, std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {
    auto image = std::make_unique<Bitmap>();
    image->Allocate(20, 20, 0x808080);
    AddFrame(std::move(image));
    x = x0;
    y = y0;
  }
  // Half-open bounds in screen coordinates: a press at window (115, 65) on a screen placed at
  // (100, 50) arrives as (15, 15), which is inside the 20x20 control at (10, 10).
  bool Inside(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  // Every press sets pressed afresh, so a press that misses the control clears a flag left over
  // from an earlier press.
  bool HandleMouseDown(int px, int py) override {
    pressed = Inside(px, py);
    return pressed;
  }
  bool HandleMouseUp(int px, int py) override { return Inside(px, py); }
  void HandleKey(int key, int) override { log_.push_back(name_ + " key " + std::to_string(key)); }
  void HandleChar(char c, int) override { log_.push_back(name_ + " char " + std::string(1, c)); }
  void SetFocus(bool on) override { focused = on; }
  // Every probe accepts focus, so only its visibility decides whether it joins the Tab cycle.
  bool TakesFocus() const override { return true; }

private:
  std::vector<std::string>& log_;
  std::string name_;
};

// A screen that records its notifications.
class ProbeScreen : public Screen {
public:
  using Screen::Screen;
  void OnButtonClick(Control* control) override { clicks.push_back(control); }
  // Takes a snapshot of the mouse-move count at the moment of the call, which lets a test tell
  // whether the pointer update came first.
  void OnChildClosed(Screen* child, int result) override {
    closedChild = child;
    closedResult = result;
    mouseMovesBeforeClose = mouseMoves;
  }
  // Counts the move, then defers to the base class so that hover handling still runs.
  Control* OnMouseMove(int x, int y) override {
    ++mouseMoves;
    return Screen::OnMouseMove(x, y);
  }
  ProbeControl* AddProbe(int x, int y, std::vector<std::string>& log, const std::string& name) {
    auto control = std::make_unique<ProbeControl>(x, y, log, name);
    return Adopt(control);
  }

  std::vector<Control*> clicks;
  Screen* closedChild = nullptr;
  int closedResult = -1;
  int mouseMoves = 0, mouseMovesBeforeClose = -1;
};

class ScreenTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    window = std::make_unique<TestWindow>(*machine);
  }
  std::unique_ptr<TestWindow> window;
  std::vector<std::string> log;
};

TEST_F(ScreenTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  ProbeScreen screen(*window, 100, 50, 400, 300);
  ProbeControl* button = screen.AddProbe(10, 10, log, "a");
  screen.Show();

  // Window coordinates: the screen sits at (100, 50).
  screen.OnLButtonDown(115, 65);
  EXPECT_EQ(screen.OnLButtonUp(115, 65), button);
  EXPECT_EQ(screen.clicks.size(), 1u);

  screen.OnLButtonDown(115, 65);
  EXPECT_EQ(screen.OnLButtonUp(300, 200), nullptr);
  // HandleMouseUp here never changes pressed, so clearing it after an outside release is done by
  // the screen.
  EXPECT_FALSE(button->pressed) << "a release elsewhere clears the pressed flag";

  screen.OnLButtonDown(300, 200);
  EXPECT_EQ(screen.OnLButtonUp(115, 65), button);
  EXPECT_EQ(screen.clicks.size(), 1u) << "press elsewhere, release on it: no click";
}

// The controls are added out of order. Reading order by position is left (0, 0), right (30, 0),
// below (0, 40), and the hidden one at (60, 0) is skipped. The fourth Tab wraps round to left, and
// Shift+Tab from left wraps back to below.
TEST_F(ScreenTest, TabMovesFocusInReadingOrderBothWaysSkippingHiddenControls) {
  ProbeScreen screen(*window, 0, 0, 400, 300);
  ProbeControl* right = screen.AddProbe(30, 0, log, "right");
  ProbeControl* below = screen.AddProbe(0, 40, log, "below");
  ProbeControl* left = screen.AddProbe(0, 0, log, "left");
  screen.AddProbe(60, 0, log, "hidden")->visible = false;
  screen.Show();

  std::vector<Control*> visited;
  for (int i = 0; i < 4; ++i) {
    screen.OnKeyDown(platform::KeyTab, 0);
    visited.push_back(screen.Focus());
  }
  EXPECT_EQ(visited, (std::vector<Control*>{left, right, below, left}));
  screen.OnKeyDown(platform::KeyTab, platform::ModShift);
  EXPECT_EQ(screen.Focus(), below);
  EXPECT_TRUE(below->focused);
  EXPECT_FALSE(left->focused) << "the control left behind is told";
  // From below, the previous control in reading order is right, so the d-pad's up steps backwards.
  screen.OnKeyDown(platform::KeyPadUp, 0);
  EXPECT_EQ(screen.Focus(), right) << "a gamepad's d-pad steps as Tab does";
  EXPECT_TRUE(log.empty()) << "focus keys go no further";

  // SortSprites puts the largest z first, so a mark with a smaller z than the control is painted
  // after it, on top.
  const Sprite* mark = screen.FocusMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->visible);
  EXPECT_LT(mark->x, right->x);
  EXPECT_GT(mark->x + mark->width, right->x + right->width) << "the mark frames the control";
  EXPECT_LT(mark->z, right->z) << "and is drawn over it";
}

TEST_F(ScreenTest, SpacePressesTheFocusedControlAsAClickWould) {
  ProbeScreen screen(*window, 100, 50, 400, 300);
  ProbeControl* a = screen.AddProbe(10, 10, log, "a");
  screen.Show();
  screen.OnKeyDown(platform::KeySpace, 0);
  EXPECT_TRUE(screen.clicks.empty()) << "nothing focused, nothing pressed";

  screen.FocusOn(a);
  a->focused = false;  // a button keeps no typing focus
  screen.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(screen.clicks, std::vector<Control*>{a});
  // The gamepad's A button counts as a second press.
  screen.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_EQ(screen.clicks.size(), 2u);

  a->focused = true;  // an edit holding the typing focus takes Space as a character
  screen.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(screen.clicks.size(), 2u);
}

TEST_F(ScreenTest, ClosingDropsTheFocus) {
  ProbeScreen below(*window, 0, 0, 400, 300);
  // A screen is shown beneath first, so the closing one has somewhere to return to.
  below.Show();
  ProbeScreen screen(*window, 0, 0, 400, 300);
  ProbeControl* a = screen.AddProbe(10, 10, log, "a");
  screen.Show();
  screen.FocusOn(a);
  screen.Close(0);
  EXPECT_EQ(screen.Focus(), nullptr);
  EXPECT_FALSE(a->focused);
  EXPECT_EQ(screen.FocusMark(), nullptr);
}

TEST_F(ScreenTest, CtrlVPastesUpToHundredCharactersIntoFocusedControls) {
  ProbeScreen screen(*window, 0, 0, 400, 300);
  ProbeControl* a = screen.AddProbe(0, 0, log, "a");
  screen.AddProbe(30, 0, log, "b");
  screen.Show();
  a->SetFocus(true);

  // Of 150 clipboard characters, only 100 arrive as characters. The first goes to a, whose focus
  // flag was set directly.
  machine->SetClipboard(std::string(150, 'x'));
  screen.OnKeyDown('V', platform::ModCtrl);
  ASSERT_EQ(log.size(), 100u);
  EXPECT_EQ(log.front(), "a char x");

  log.clear();
  // Without Ctrl, the letter is an ordinary key and arrives as its code, 86.
  screen.OnKeyDown('V', 0);
  EXPECT_EQ(log, std::vector<std::string>{"a key 86"});

  log.clear();
  machine->SetClipboard("");
  screen.OnKeyDown(platform::KeyInsert, platform::ModCtrl);
  EXPECT_TRUE(log.empty());
}

TEST_F(ScreenTest, DirtyRectanglesMergeWhenOverlappingButNotWhenTouching) {
  Screen screen(*window, 0, 0, 200, 200);
  screen.redrawMode = Screen::RedrawDirtyRects;
  auto spriteA = SolidSprite(10, 10, 0xFF0000);
  auto spriteB = SolidSprite(10, 10, 0x00FF00);
  Sprite* a = screen.Adopt(spriteA);
  Sprite* b = screen.Adopt(spriteB);
  b->x = 100;
  screen.Show();
  screen.OnTick(30);  // the first pass records where everything is drawn

  // After the first pass, a is drawn at 0. A shift of 0.7 changes no whole pixel, so the tick
  // presents nothing.
  a->x = 0.7;  // less than a whole pixel: nothing to repaint
  int before = machine->PresentCount();
  screen.OnTick(30);
  EXPECT_EQ(machine->PresentCount(), before);

  // a's old and new places overlap: one rectangle. b's only touch: two.
  a->x = 5;
  b->x = 110;
  before = machine->PresentCount();
  screen.OnTick(30);
  // a's old span [0, 10) and new span [5, 15) overlap and merge into one rectangle. b's spans
  // [100, 110) and [110, 120) only share an edge and stay two, giving three presents.
  EXPECT_EQ(machine->PresentCount() - before, 3);
  EXPECT_TRUE(screen.DirtyRects().empty());
  EXPECT_EQ(machine->WindowPixel(5, 5), 0xFF0000u);
  EXPECT_EQ(machine->WindowPixel(2, 5), 0u) << "the old place is repainted with the background";
  EXPECT_EQ(machine->WindowPixel(112, 5), 0x00FF00u);
  EXPECT_EQ(machine->WindowPixel(105, 5), 0u);

  a->visible = false;  // disappearing repaints the old place
  screen.OnTick(30);
  EXPECT_EQ(machine->WindowPixel(7, 5), 0u);
}

TEST_F(ScreenTest, ClosingAChildRedrawsTheParentAndSkipsItsNextRedraw) {
  ProbeScreen parent(*window, 0, 0, 300, 300);
  parent.backgroundColor = 0x0000FF;
  Screen child(*window, 50, 50, 100, 100);
  child.backgroundColor = 0xFF0000;
  parent.Show();
  child.Show();
  // Showing the child stacks it over the parent, which becomes its Previous.
  EXPECT_EQ(window->CurrentScreen(), &child);
  EXPECT_EQ(child.Previous(), &parent);
  EXPECT_EQ(machine->WindowPixel(60, 60), 0xFF0000u);

  const int moves = parent.mouseMoves;
  EXPECT_EQ(child.Close(1), nullptr);
  EXPECT_EQ(window->CurrentScreen(), &parent);
  EXPECT_EQ(parent.closedChild, &child);
  EXPECT_EQ(parent.closedResult, 1);
  EXPECT_EQ(parent.mouseMovesBeforeClose, moves + 1) << "pointer update comes before OnChildClosed";
  EXPECT_EQ(machine->WindowPixel(60, 60), 0x0000FFu) << "the parent was redrawn";
  EXPECT_EQ(child.BackBuffer(), nullptr);

  const int presents = machine->PresentCount();
  parent.OnTick(30);
  EXPECT_EQ(machine->PresentCount(), presents) << "the first tick after the close does not redraw";
  parent.OnTick(30);
  EXPECT_GT(machine->PresentCount(), presents);

  // Closing a screen that has nothing below it keeps the window's current screen.
  EXPECT_EQ(parent.Close(0), nullptr);
  EXPECT_EQ(window->CurrentScreen(), &parent);
}

TEST_F(ScreenTest, AddSpriteRefusesSpritesWithoutImagesAndRemoveSpriteIgnoresStrangers) {
  Screen screen(*window, 0, 0, 50, 40);
  auto empty = std::make_unique<Sprite>();
  // A sprite with no frames gets null back, and RemoveSprite then answers false for this sprite
  // the screen never took.
  EXPECT_EQ(screen.Adopt(empty), nullptr);
  EXPECT_NE(empty, nullptr) << "the caller keeps a refused clip";
  EXPECT_FALSE(screen.RemoveSprite(empty.get()));
  auto solid = SolidSprite(4, 4, 1);
  Sprite* added = screen.Adopt(solid);
  // A successful Adopt moves ownership out of the caller's pointer.
  EXPECT_EQ(solid, nullptr);
  EXPECT_TRUE(screen.RemoveSprite(added));
  EXPECT_TRUE(screen.Sprites().empty());
}

TEST_F(ScreenTest, SortSpritesPutsTheDeepestFirstAndKeepsEqualDepthsInOrder) {
  Screen screen(*window, 0, 0, 50, 40);
  std::vector<Sprite*> order;
  for (double z : {1.0, 5.0, 1.0, 3.0}) {
    auto sprite = SolidSprite(2, 2, 0);
    sprite->z = z;
    order.push_back(screen.Adopt(sprite));
  }
  screen.SortSprites();
  std::vector<Sprite*> sorted;
  for (const auto& sprite : screen.Sprites()) sorted.push_back(sprite.get());
  // Depths 1, 5, 1, 3 sort to 5, then 3, then the two 1s in their insertion order: deepest first,
  // and stable among equal depths.
  EXPECT_EQ(sorted, (std::vector<Sprite*>{order[1], order[3], order[0], order[2]}));
}

}  // namespace

namespace {

// An empty subclass that only groups these tests under their own name.
class FullThenDirtyTest : public ScreenTest {};

TEST_F(FullThenDirtyTest, ASpriteMovedAfterAFullRedrawLeavesNothingBehind) {
  Screen screen(*window, 0, 0, 200, 100);
  screen.redrawMode = Screen::RedrawDirtyRects;
  auto solid = SolidSprite(20, 20, 0xFF0000);
  Sprite* sprite = screen.Adopt(solid);
  sprite->x = 10;
  screen.Show();  // full redraw
  sprite->x = 25;                 // overlapping move before the first dirty pass
  screen.OnTick(30);
  // (12, 5) lies in the place Show drew, 10..30, but outside the new place, 25..45. Its erasure
  // shows that the dirty pass knows where the full redraw drew.
  EXPECT_EQ(machine->WindowPixel(12, 5), 0u) << "the old place is erased";
  EXPECT_EQ(machine->WindowPixel(30, 5), 0xFF0000u);
}

}  // namespace

/*
 * Tests buttons, check boxes, text edits and radio groups by driving them through a screen's mouse
 * and key handlers, as the game's own events would. Each test places controls built from
 * MakeControl sprite sets on a 200×100 screen with Place. It then checks the look each control
 * shows (sequenceIndex), focus and highlight, the caret and text of edits, and which controls
 * reached OnButtonClick. The screen owns every placed control, so the raw pointers the tests keep
 * are valid only while the screen holds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/button.h"
#include "gfx/check_box.h"
#include "gfx/look_sprites.h"
#include "gfx/radio_group.h"
#include "gfx/text_box.h"
#include "platform/platform.h"
#include "support/headless.h"

namespace {

using platform::KeyDelete;
using platform::KeyEnd;
using platform::KeyHome;
using platform::KeyLeft;
using platform::KeyRight;

// A screen at the window's origin that counts the clicks it is told of.
class ClickScreen : public Screen {
public:
  // The screen covers the whole window from its origin, so the coordinates the tests pass are the
  // same in window and screen space.
  explicit ClickScreen(Window& owner) : Screen(owner, 0, 0, 200, 100) {}
  // Records every control reported as clicked, so tests can check both how many clicks there were
  // and that check boxes and edits never report one.
  void OnButtonClick(Control* control) override { clicks.push_back(control); }
  std::vector<Control*> clicks;
};

class ControlsTest : public HeadlessTest {
protected:
  template <class ControlType>
  ControlType* Place(std::unique_ptr<ControlType> control, int x, int y) {
    // The position is set before adoption; the screen then takes ownership and returns a plain
    // pointer for the test to use.
    control->x = x;
    control->y = y;
    return screen.Adopt(control);
  }

  TestWindow window{*machine, 200, 100};
  // Declared after window because its constructor takes the window, and members are constructed in
  // declaration order.
  ClickScreen screen{window};
};

// ---- Buttons ---------------------------------------------------------------

struct ClickCase {
  const char* name;
  std::vector<std::pair<char, int>> steps;  // 'd' press, 'm' move with the button held, 'u' release; at x
  int clicks;
};

// The cases run one after another on the same button, so its state carries over; the fifth case
// checks that a click just made does not let a press off the button count. The "right edge" case
// presses at x 50 and releases at x 10, both of which lie inside the button.
TEST_F(ControlsTest, ButtonClicksOnlyWhenPressAndReleaseAreBothOnIt) {
  // The button spans x 10..50 (both edges inside); x 100 is off it.
  const ClickCase cases[] = {
      {"press and release on it", {{'d', 20}, {'u', 30}}, 1},
      {"release elsewhere", {{'d', 20}, {'u', 100}}, 0},
      {"press elsewhere", {{'d', 100}, {'u', 20}}, 0},
      {"off and back while held", {{'d', 20}, {'m', 100}, {'m', 50}, {'u', 50}}, 1},
      {"press elsewhere right after a click", {{'d', 100}, {'u', 20}}, 0},
      {"right edge counts", {{'d', 50}, {'u', 10}}, 1},
  };
  Place(MakeControl<Button>(3), 10, 10);
  for (const ClickCase& c : cases) {
    // Only the click record is cleared between cases; the button keeps whatever state the previous
    // case left it in.
    screen.clicks.clear();
    for (auto [step, x] : c.steps) {
      // Every step uses y 15, which is inside the button, so only x decides whether the pointer is
      // on it.
      if (step == 'd') screen.OnLButtonDown(x, 15);
      if (step == 'm') screen.OnMouseMove(x, 15);
      if (step == 'u') screen.OnLButtonUp(x, 15);
    }
    EXPECT_EQ(screen.clicks.size(), static_cast<size_t>(c.clicks)) << c.name;
  }
}

// While the button is held, the pressed look shows only when the pointer is over the button;
// releasing over it leaves the hovered look.
TEST_F(ControlsTest, ButtonLooksFollowThePointerAndTheButton) {
  Button* button = Place(MakeControl<Button>(3), 10, 10);
  screen.OnLButtonDown(20, 15);
  EXPECT_EQ(button->sequenceIndex, Button::LookPressed);
  screen.OnMouseMove(100, 15);
  EXPECT_EQ(button->sequenceIndex, Button::LookNormal) << "moving off shows the normal look";
  screen.OnMouseMove(20, 15);
  EXPECT_EQ(button->sequenceIndex, Button::LookPressed) << "back on it, still held";
  screen.OnLButtonUp(20, 15);
  EXPECT_EQ(button->sequenceIndex, Button::LookHovered);
}

TEST_F(ControlsTest, HoverAnswersOnlyWhenTheLookChanges) {
  Button* button = Place(MakeControl<Button>(3), 10, 10);
  // OnMouseMove returns the button when the pointer enters it, and nullptr when the pointer is
  // already over it or leaves it, even though leaving changes the look back to normal.
  EXPECT_EQ(screen.OnMouseMove(20, 15), button);
  EXPECT_EQ(button->sequenceIndex, Button::LookHovered);
  EXPECT_EQ(screen.OnMouseMove(25, 15), nullptr) << "already hovered";
  EXPECT_EQ(screen.OnMouseMove(100, 15), nullptr);
  EXPECT_EQ(button->sequenceIndex, Button::LookNormal);
  EXPECT_EQ(screen.OnMouseMove(20, 15), button) << "back over it";

  button->visible = false;
  // Moving off first resets the hover, so a false result below means the hidden button was not
  // hit, not merely that its look did not change.
  screen.OnMouseMove(100, 15);
  EXPECT_FALSE(button->HandleMouseMove(20, 15, false)) << "a hidden button is never hit";
}

TEST_F(ControlsTest, TabOntoAButtonOnlyHighlightsIt) {
  auto edit = std::make_unique<TextBox>(window.lettering);
  // The three-look sprite set is a temporary that serves only as the source of the edit's
  // pictures.
  edit->CopyFrom(MakeControl<Sprite>(3).get());
  TextBox* field = Place(std::move(edit), 0, 40);
  Button* button = Place(MakeControl<Button>(3), 10, 10);
  field->SetFocus(true);
  // The edit was placed first, so Tab moves from it to the button. The button is highlighted and
  // shows its hovered look but does not take the focus, and a second Tab wraps back to the edit.
  screen.OnKeyDown(platform::KeyTab, 0);
  EXPECT_FALSE(field->focused);
  EXPECT_TRUE(button->highlighted);
  EXPECT_FALSE(button->focused);
  EXPECT_EQ(button->sequenceIndex, Button::LookHovered);
  screen.OnKeyDown(platform::KeyTab, 0);
  EXPECT_TRUE(field->focused) << "Tab goes round to the edit";
  EXPECT_FALSE(button->highlighted);
}

TEST_F(ControlsTest, TabStopsAtCheckBoxesAndSpaceTicksThem) {
  CheckBox* box = Place(MakeControl<CheckBox>(2), 10, 10);
  screen.Show();
  screen.OnKeyDown(platform::KeyTab, 0);
  ASSERT_EQ(screen.Focus(), box);
  screen.OnKeyDown(platform::KeySpace, 0);
  EXPECT_TRUE(box->checked);
  screen.OnKeyDown(platform::KeySpace, 0);
  EXPECT_FALSE(box->checked);
  // Space only toggles the check mark; no click reaches the screen.
  EXPECT_TRUE(screen.clicks.empty()) << "a check box never clicks";
}

// ---- Edits -----------------------------------------------------------------

class EditTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto made = std::make_unique<TextBox>(window.lettering);
    // The 120×24 sprite gives the edit its size; placed at (10, 10), the edit covers the point
    // (20, 20) that the mouse tests press on.
    made->CopyFrom(MakeControl<Sprite>(3, 120, 24).get());
    edit = Place(std::move(made), 10, 10);
  }
  void Type(const std::string& text) {
    // Sends each character with modifier 0, as typing would.
    for (char c : text) edit->HandleChar(c, 0);
  }

  TextBox* edit = nullptr;
};

TEST_F(EditTest, CopyingPicturesSetsTheTextAreaAndShowsTheTextOverTheFrame) {
  // The text area takes the whole frame size. While the edit is unfocused, displayed holds two
  // entries, the frame and the text image, with no caret image.
  EXPECT_EQ(edit->textArea.right, 120);
  EXPECT_EQ(edit->textArea.bottom, 24);
  ASSERT_EQ(edit->displayed.size(), 2u);
  EXPECT_EQ(edit->displayed[1], &edit->TextImage());
}

// Trace: typing "abc" leaves the caret at 3. Backspace removes 'c', giving "ab" with the caret at
// 2. Left moves it to 1, and Delete then removes 'b', giving "a" with the caret still at 1.
TEST_F(EditTest, BackspaceLeftAndDeleteEditAroundTheCaret) {
  edit->SetFocus(true);
  Type("abc");
  ASSERT_EQ(edit->caret, 3);
  edit->HandleChar(platform::KeyBackspace, 0);
  EXPECT_EQ(edit->text, "ab");
  EXPECT_EQ(edit->caret, 2);
  edit->HandleKey(KeyLeft, 0);
  EXPECT_EQ(edit->caret, 1);
  edit->HandleKey(KeyDelete, 0);
  EXPECT_EQ(edit->text, "a");
  EXPECT_EQ(edit->caret, 1);

  // At the start, Backspace and Left do nothing; at the end, Delete and Right do nothing.
  edit->HandleKey(KeyHome, 0);
  edit->HandleChar(platform::KeyBackspace, 0);
  edit->HandleKey(KeyLeft, 0);
  EXPECT_EQ(edit->text, "a") << "nothing before the caret at the start";
  EXPECT_EQ(edit->caret, 0);
  edit->HandleKey(KeyEnd, 0);
  edit->HandleKey(KeyDelete, 0);
  edit->HandleKey(KeyRight, 0);
  EXPECT_EQ(edit->text, "a") << "nothing after the caret at the end";
  EXPECT_EQ(edit->caret, 1);
}

TEST_F(EditTest, RefusesCharactersBeyondTheMaximumAndUnprintableOnes) {
  edit->SetFocus(true);
  // Exactly 255 characters are accepted, and the 256th is dropped.
  Type(std::string(255, 'x'));
  Type("y");
  EXPECT_EQ(edit->text, std::string(255, 'x')) << "the 256th character";

  edit->text.clear();
  // The caret and scroll position are reset by hand along with the text, so the scroll left by the
  // long text does not carry over.
  edit->caret = edit->firstVisible = 0;
  // Control characters below space, tab, carriage return and a byte above 0x7F are all refused.
  // Space, '~' and 0x7F are accepted on the next line.
  for (char c : {'\x01', '\x1f', static_cast<char>(0xE9), '\t', '\r'}) edit->HandleChar(c, 0);
  EXPECT_EQ(edit->text, "");
  Type(" ~\x7f");
  EXPECT_EQ(edit->text, " ~\x7f");
}

TEST_F(EditTest, LongTextScrollsAndHomeShowsItsStart) {
  edit->SetFocus(true);
  // Sixty wide letters overflow the 120-pixel text area, so typing has to scroll to keep the caret
  // visible.
  Type(std::string(60, 'W'));
  EXPECT_GT(edit->firstVisible, 0) << "the caret stays in view while typing";
  const int scrolled = edit->firstVisible;
  edit->HandleKey(KeyHome, 0);
  EXPECT_EQ(edit->firstVisible, 0);
  EXPECT_EQ(edit->caret, 0);
  edit->HandleKey(KeyEnd, 0);
  EXPECT_EQ(edit->caret, 60);
  // End brings the scroll back to where typing left it, give or take one character.
  EXPECT_NEAR(edit->firstVisible, scrolled, 1);
}

TEST_F(EditTest, TabOntoAnEditPutsTheCaretAtTheStart) {
  auto other = std::make_unique<TextBox>(window.lettering);
  other->CopyFrom(MakeControl<Sprite>(3, 120, 24).get());
  other->text = "world";
  // The second edit starts with its caret at the end of "world", so the test can show that Tab
  // moves it back to 0.
  other->caret = 5;
  TextBox* second = Place(std::move(other), 10, 50);
  edit->SetFocus(true);
  Type("hello");

  screen.OnKeyDown(platform::KeyTab, 0);
  EXPECT_FALSE(edit->focused);
  EXPECT_FALSE(edit->CaretShown());
  // Losing the focus removes the caret image, leaving the frame and the text image in displayed.
  EXPECT_EQ(edit->displayed.size(), 2u) << "the caret left the first edit";
  EXPECT_TRUE(second->focused);
  EXPECT_EQ(second->caret, 0);
  // With the caret at 0, the caret image sits at the left edge of the text area and is the last
  // entry drawn.
  EXPECT_EQ(second->CaretImage().xOffset, second->textArea.left);
  EXPECT_EQ(second->displayed.back(), &second->CaretImage());

  screen.OnKeyDown(platform::KeyTab, 0);
  EXPECT_TRUE(edit->focused) << "Tab wraps round to the first control";
}

TEST_F(EditTest, ClickingElsewhereTakesTheFocusAway) {
  // Pressing on the edit focuses it and shows the same pressed look index that buttons use. The
  // release produces no click, and pressing at (180, 90), away from every control, takes the focus
  // away.
  screen.OnLButtonDown(20, 20);
  EXPECT_TRUE(edit->focused);
  EXPECT_EQ(edit->sequenceIndex, Button::LookPressed);
  screen.OnLButtonUp(20, 20);
  EXPECT_TRUE(screen.clicks.empty()) << "an edit makes no clicks";
  screen.OnLButtonDown(180, 90);
  EXPECT_FALSE(edit->focused);
}

TEST_F(EditTest, CaretBlinksBetweenTextAndBackgroundColour) {
  edit->font.textColor = 0x8000B4;
  edit->SetFocus(true);
  const Bitmap& caret = edit->CaretImage();
  // The caret is 2 pixels wide, as tall as the font size, and starts in the text colour.
  ASSERT_EQ(caret.Width(), 2);
  EXPECT_EQ(caret.Height(), edit->font.size);
  EXPECT_EQ(caret.GetPixel(0, 0), 0x8000B4u);
  // Trace: 301 ms is past the 300 ms interval, so the caret switches to the background colour. A
  // further 300 ms is not past the interval, so nothing changes, which shows the elapsed time
  // restarts at each switch. One more millisecond brings it to 301 and switches back to the text
  // colour.
  edit->Animate(301);
  EXPECT_EQ(caret.GetPixel(0, 0), edit->font.backColor);
  edit->Animate(300);
  EXPECT_EQ(caret.GetPixel(0, 0), edit->font.backColor) << "300 ms is not yet past the interval";
  edit->Animate(1);
  EXPECT_EQ(caret.GetPixel(0, 0), 0x8000B4u);
}

TEST_F(EditTest, TextShowsOverTheFrameOnlyWhereTheGlyphsAre) {
  edit->text = "Mm";
  edit->RenderText();
  const Bitmap& image = edit->TextImage();
  // The text image keys out the colour of its top-left pixel, so only glyph pixels, which differ
  // from the fill colour, cover the frame.
  EXPECT_EQ(image.colorKey, static_cast<std::int64_t>(image.GetPixel(0, 0)));
  bool ink = false;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ink |= image.GetPixel(x, y) != image.fillColor;
  EXPECT_TRUE(ink);
}

// ---- Check boxes -----------------------------------------------------------

TEST_F(ControlsTest, CheckBoxWithTwoLooksShowsOnlyCheckedOrNot) {
  CheckBox* box = Place(MakeControl<CheckBox>(2, 16, 16), 10, 10);
  std::vector<int> looks;
  screen.OnMouseMove(15, 15);
  looks.push_back(box->sequenceIndex);
  screen.OnLButtonDown(15, 15);
  looks.push_back(box->sequenceIndex);
  EXPECT_EQ(screen.OnLButtonUp(15, 15), box);
  looks.push_back(box->sequenceIndex);
  screen.OnMouseMove(15, 15);
  looks.push_back(box->sequenceIndex);
  // With two looks, index 0 means unchecked and 1 means checked; hovering and pressing change
  // nothing, and the release ticks the box.
  EXPECT_EQ(looks, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_TRUE(box->checked);
  EXPECT_TRUE(screen.clicks.empty()) << "check boxes never make button clicks";
}

TEST_F(ControlsTest, CheckBoxWithSixLooksShowsPressedAndHoveredStates) {
  CheckBox* box = Place(MakeControl<CheckBox>(6, 16, 16), 10, 10);
  std::vector<int> looks;
  auto step = [&](auto action) {
    action();
    looks.push_back(box->sequenceIndex);
  };
  step([&] { screen.OnMouseMove(15, 15); });   // hovered, unchecked
  step([&] { screen.OnLButtonDown(15, 15); }); // pressed, unchecked
  step([&] { screen.OnLButtonUp(15, 15); });   // now checked, pressed look
  step([&] { screen.OnMouseMove(15, 15); });   // hovered, checked
  step([&] { screen.OnMouseMove(100, 15); });  // off it: plain checked
  step([&] { screen.OnLButtonDown(15, 15); }); // pressed, checked
  step([&] { screen.OnLButtonUp(15, 15); });   // now unchecked, pressed look
  // Trace of the six looks: 4 is hovered unchecked, 2 pressed unchecked, 3 pressed checked, 5
  // hovered checked and 1 plain checked. The final release unchecks the box while it still shows
  // the pressed look 2.
  EXPECT_EQ(looks, (std::vector<int>{4, 2, 3, 5, 1, 3, 2}));
  EXPECT_FALSE(box->checked);
  box->SetChecked(true);
  // With the pointer off the box, SetChecked(true) shows the plain checked look.
  EXPECT_EQ(box->sequenceIndex, 1);
}

// ---- Radio groups ----------------------------------------------------------

TEST_F(ControlsTest, RadioGroupStacksBoxesWithTheirLabelsAndChecksOneAtATime) {
  // Box pictures are 16×16 with two looks, and each label is a 50×20 solid sprite.
  auto boxImages = MakeControl<Sprite>(2, 16, 16);
  std::vector<std::unique_ptr<Sprite>> labels;
  for (int i = 0; i < 3; ++i) labels.push_back(SolidSprite(50, 20, 0x00FF00));
  const size_t spritesBefore = screen.Sprites().size();
  {
    // The group is built with x 60, z -1 and a gap of 10, with the fifth argument as 100. Boxes
    // sit at x 60 and labels at 60+16+10 = 86. Box rows are 120, 150 and 180, each 30 apart, and
    // each 20-high label is placed (20−16)/2 = 2 above its 16-high box.
    RadioGroup group(screen, std::move(labels), *boxImages, 60, 100, -1, 10);
    ASSERT_EQ(group.Boxes().size(), 3u);
    std::vector<double> boxY, labelY;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(group.Boxes()[i]->x, 60);
      EXPECT_EQ(group.Labels()[i]->x, 60 + 16 + 10);
      EXPECT_EQ(group.Boxes()[i]->z, -1);
      boxY.push_back(group.Boxes()[i]->y);
      labelY.push_back(group.Labels()[i]->y);
    }
    EXPECT_EQ(boxY, (std::vector<double>{120, 150, 180}));
    EXPECT_EQ(labelY, (std::vector<double>{118, 148, 178})) << "labels centred on their boxes";
    // Only the three boxes count as controls; the labels are plain sprites.
    EXPECT_EQ(screen.Controls().size(), 3u);

    group.Select(1);
    // A release at (65, 185) falls on the third box. Passing that box to SelectBox checks it alone
    // and unchecks the box that Select(1) had chosen.
    EXPECT_EQ(screen.OnLButtonUp(65, 185), group.Boxes()[2]);
    EXPECT_TRUE(group.SelectBox(group.Boxes()[2]));
    EXPECT_EQ(group.Selected(), 2);
    std::vector<bool> checked;
    for (CheckBox* box : group.Boxes()) checked.push_back(box->checked);
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true}));

    // A null box and an index past the end both leave the selection unchanged.
    EXPECT_FALSE(group.SelectBox(nullptr));
    group.Select(3);
    EXPECT_EQ(group.Selected(), 2) << "an index past the boxes is ignored";
  }
  // Destroying the group removes all its boxes and labels from the screen.
  EXPECT_EQ(screen.Sprites().size(), spritesBefore) << "the group takes its boxes and labels with it";
  EXPECT_TRUE(screen.Controls().empty());
}

}  // namespace

/*
 * Checks when the intro screen gives way to the game field: not before its ticks pass 6000 ms, and
 * at once on a key or on a left-button release. Once it ends, the window shows the field at the
 * field's size and position. Other tests check that the intro draws its picture with a version
 * line, keeps its lines clear of the bottom edge, and that building it without its picture throws
 * StartFailure. The test picture is one flat colour, so any other colour found in the window is
 * drawn text.
 */
#include "menus/intro_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/control.h"
#include "platform/platform.h"
#include "support/game_dir.h"
#include "shell/start_failure.h"

namespace {

// A control that notes the keys routed to it.
class KeyCatcher : public Control {
public:
  // Records only the key code; the second argument is ignored.
  void HandleKey(int key, int) override { keys.push_back(key); }
  std::vector<int> keys;
};

class IntroScreenTest : public GameDirTest {
protected:
  void SetUp() override {
    GameDirTest::SetUp();
    WritePicture("i1", 400, 400, 0x204080);
    window = std::make_unique<TestWindow>(*machine, 400, 400);
    field = std::make_unique<Screen>(*window, 0, 0, 800, 580);
    intro = std::make_unique<IntroScreen>(*window, *field, 0, 0, 400, 400);
    intro->Show();
  }

  // True once the window shows the field, sized 800 by 580 and centred as on a 1280 by 1024
  // desktop: left (1280 - 800) / 2 = 240, top (1024 - 580) / 2 = 222.
  bool Finished() const {
    return window->CurrentScreen() == field.get() && machine->WindowLeft() == (1280 - 800) / 2 &&
           machine->WindowTop() == (1024 - 580) / 2 && window->ClientWidth() == 800 &&
           window->ClientHeight() == 580;
  }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<Screen> field;
  std::unique_ptr<IntroScreen> intro;
};

TEST_F(IntroScreenTest, EndsOnTheTickThatPassesSixSeconds) {
  // 200 ticks of 30 ms reach exactly 6000 ms, which must not yet end the intro; the 201st tick, at
  // 6030 ms, does.
  for (int tick = 0; tick < 200; ++tick) intro->OnTick(30);  // exactly 6000 ms
  EXPECT_EQ(window->CurrentScreen(), intro.get());
  intro->OnTick(30);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(intro->BackBuffer(), nullptr) << "the intro is closed";
}

TEST_F(IntroScreenTest, AKeyEndsItAndIsHandledAsUsual) {
  auto catcher = std::make_unique<KeyCatcher>();
  catcher->AddFrame(std::make_unique<Bitmap>(4, 4));
  catcher->focused = true;
  // Adopt takes ownership and hands back the raw pointer, which the test keeps to read the
  // recorded keys afterwards.
  KeyCatcher* keys = intro->Adopt(catcher);
  intro->OnKeyDown(platform::KeyLeft, 0);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(keys->keys, std::vector<int>{platform::KeyLeft});
}

TEST_F(IntroScreenTest, ALeftButtonReleaseEndsItButAPressDoesNot) {
  // Pressing and dragging leave the intro up; only the release ends it.
  intro->OnLButtonDown(100, 100);
  intro->OnMouseMove(120, 100);
  EXPECT_EQ(window->CurrentScreen(), intro.get());
  EXPECT_EQ(intro->OnLButtonUp(120, 100), nullptr);
  EXPECT_TRUE(Finished());
}

TEST_F(IntroScreenTest, ShowsItsPictureWithTheVersionLine) {
  intro->OnTick(30);
  EXPECT_EQ(machine->WindowPixel(200, 100), 0x204080u);
  bool versionInk = false;
  // The version line is looked for in the picture's bottom-left band, rows 360 to 399 and columns
  // 13 to 199.
  for (int y = 360; y < 400; ++y)
    for (int x = 13; x < 200; ++x) versionInk |= machine->WindowPixel(x, y) != 0x204080u;
  EXPECT_TRUE(versionInk);
}

// The lower line ("Click or press a key to skip") is whole: its descenders and shadow
// end a few pixels above the window's bottom edge.
TEST_F(IntroScreenTest, TheLinesStandWhollyAboveTheBottomEdge) {
  intro->OnTick(30);
  std::vector<int> inkRows;
  for (int y = 300; y < 400; ++y) {
    bool ink = false;
    for (int x = 0; x < 400; ++x) ink |= machine->WindowPixel(x, y) != 0x204080u;
    if (ink) inkRows.push_back(y);
  }
  ASSERT_FALSE(inkRows.empty());
  // The lowest drawn row must be at most 395, at least five rows clear of the bottom edge.
  EXPECT_LE(inkRows.back(), 400 - 5) << "the lowest ink row";
}

class IntroScreenMissingTest : public GameDirTest {};

TEST_F(IntroScreenMissingTest, AMissingPictureIsFatal) {
  TestWindow window(*machine, 400, 400);
  Screen field(window, 0, 0, 800, 580);
  try {
    // The constructor itself loads the picture, so the failure comes before any Show.
    IntroScreen intro(window, field, 0, 0, 400, 400);
    ADD_FAILURE() << "the intro came up without its picture";
  } catch (const StartFailure& failure) {
    EXPECT_STREQ(failure.what(), "File i1.clp not found!!!");
  }
}

}  // namespace

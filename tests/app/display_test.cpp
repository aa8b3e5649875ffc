// The main window at any screen size: the start scale, the display keys, the saved
// choice and the command line's, and play through a scaled or fullscreen window.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "menus/options_screen.h"
#include "platform/viewport.h"
#include "support/game_dir.h"

namespace {

using platform::EventType;

// Fixture on StartUpTest's machine: the helpers set its screen size and read back its window size,
// position, cursor, confinement and saved file, while each test makes its own MainWindow on it.
class DisplayTest : public StartUpTest {
protected:
  // The window past its intro, on a screen of the given size.
  void Start(MainWindow& window, int screenW, int screenH) {
    // The screen size has to be set before Create, because the window picks its start scale and
    // centring from the screen it finds then; on 1920 by 1080 the game field opens at 1.5 times
    // 800 by 580, that is 1200 by 870.
    machine->SetScreenSize(screenW, screenH);
    ASSERT_TRUE(window.Create("Blotrix", 800, 580));
    // Space passes the intro, and the tick after it lets the window drop the intro it kept until
    // then, so every test starts on the game field alone.
    window.OnKeyDown(platform::KeySpace, 0);
    window.OnTick(30);
    ASSERT_EQ(window.CurrentScreen(), window.GameField());
  }

  // Left and top go through ScreenPixels with the machine's scale before they are compared, so the
  // expected numbers are screen pixels: a 1200-wide window centred on 1920 sits at (1920 - 1200) /
  // 2 = 360.
  void ExpectWindow(int width, int height, int left, int top) {
    EXPECT_FALSE(machine->Fullscreen());
    EXPECT_EQ(machine->WindowWidth(), width);
    EXPECT_EQ(machine->WindowHeight(), height);
    EXPECT_EQ(platform::ScreenPixels(machine->WindowLeft(), machine->Scale()), left);
    EXPECT_EQ(platform::ScreenPixels(machine->WindowTop(), machine->Scale()), top);
  }

  // A click where the window shows game pixel (x, y).
  void ClickAtGamePixel(MainWindow& window, int x, int y) {
    // ToWindow maps a one-pixel game rectangle into the scaled window, and its top-left corner is
    // a window point that shows that game pixel at any scale.
    const platform::Rect at = machine->View().ToWindow({x, y, x + 1, y + 1});
    machine->PushMouse(EventType::LButtonDown, at.left, at.top);
    machine->PushMouse(EventType::LButtonUp, at.left, at.top);
    while (machine->PendingEvents() > 0) window.Pump();
  }

  // Reads back the encrypted player file under DataFileKey, so each call sees what the last
  // OnDestroy wrote.
  ConfigTree SavedTree() {
    std::string text;
    EXPECT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
    ConfigTree tree;
    tree.Parse(text);
    return tree;
  }
};

TEST_F(DisplayTest, TheIntroAndTheGameShowAtTheStartScaleCentred) {
  MainWindow window{*machine};
  machine->SetScreenSize(1920, 1080);
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  // The 400 by 400 intro at 1.5 times is 600 by 600, centred at (1920 - 600) / 2 = 660 and (1080 -
  // 600) / 2 = 240.
  ExpectWindow(600, 600, 660, 240);
  window.OnKeyDown(platform::KeySpace, 0);
  // The game field at 1.5 times is 1200 by 870, centred at 360 and (1080 - 870) / 2 = 105.
  ExpectWindow(1200, 870, 360, 105);
  EXPECT_EQ(window.ClientWidth(), 800) << "the game keeps its own size";
}

TEST_F(DisplayTest, TheScaleKeysStepWithinTheScreenAndCtrlZeroGoesBack) {
  MainWindow window{*machine};
  Start(window, 1920, 1080);
  // Each row is one key press and the window size expected after it. At 1920 by 1080, 2x would be
  // 1600 by 1160, taller than the screen, so 1.5x is the largest step. Ctrl+0 goes back to that
  // start scale.
  const struct {
    int key, modifiers;
    int width, height;
  } presses[] = {
      {platform::KeyMinus, platform::ModCtrl, 800, 580},
      {platform::KeyMinus, platform::ModCtrl, 800, 580},   // 1x is the least
      {platform::KeyAdd, platform::ModCtrl, 1200, 870},
      {platform::KeyPlus, platform::ModCtrl, 1200, 870},   // 2x would not fit
      {platform::KeySubtract, platform::ModCtrl, 800, 580},
      {'0', platform::ModCtrl, 1200, 870},
      {platform::KeyMinus, 0, 1200, 870},                  // without Ctrl, just a key
  };
  for (const auto& press : presses) {
    window.OnKeyDown(press.key, press.modifiers);
    EXPECT_EQ(machine->WindowWidth(), press.width);
    EXPECT_EQ(machine->WindowHeight(), press.height);
    // After every press, the window is centred again across the screen.
    EXPECT_EQ(platform::ScreenPixels(machine->WindowLeft(), machine->Scale()), (1920 - press.width) / 2);
  }
  EXPECT_EQ(window.CurrentScreen(), window.GameField());
}

TEST_F(DisplayTest, F11AndAltEnterToggleFullscreenAndEscapeOnlyPauses) {
  MainWindow window{*machine};
  Start(window, 1920, 1080);
  window.OnKeyDown(platform::KeyF11, 0);
  EXPECT_TRUE(machine->Fullscreen());
  EXPECT_EQ(machine->WindowWidth(), 1920);
  EXPECT_EQ(machine->WindowHeight(), 1080);
  EXPECT_FALSE(window.GameField()->Paused) << "the display keys are not game keys";
  // The screen's left edge shows the border colour around the scaled picture, while its centre
  // shows the game.
  EXPECT_EQ(machine->WindowPixel(0, 540), platform::ScaledPicture::BorderColour);
  EXPECT_NE(machine->WindowPixel(960, 540), platform::ScaledPicture::BorderColour);
  // Ctrl+minus in fullscreen leaves the size as it is.
  window.OnKeyDown(platform::KeyMinus, platform::ModCtrl);
  EXPECT_EQ(machine->WindowWidth(), 1920) << "the scale keys wait for a window";
  // Escape reaches the game as its pause key and does not leave fullscreen.
  window.OnKeyDown(platform::KeyEscape, 0);
  EXPECT_TRUE(machine->Fullscreen());
  EXPECT_TRUE(window.GameField()->Paused);
  // Alt+Enter goes back to the 1.5x window, centred as it was before F11.
  window.OnKeyDown(platform::KeyEnter, platform::ModAlt);
  ExpectWindow(1200, 870, 360, 105);
  window.OnKeyDown(platform::KeyEnter, platform::ModAlt);
  EXPECT_TRUE(machine->Fullscreen());
}

TEST_F(DisplayTest, ClicksThePointerAndItsBandFollowTheScale) {
  const struct {
    const char* what;
    int screenW, screenH;
    bool fullscreen;
  } cases[] = {{"2x", 2560, 1440, false}, {"1.5x", 1920, 1080, false}, {"fullscreen", 1920, 1080, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindow window{*machine};
    // Set before Start calls Create, which reads the requested display.
    window.requestedDisplay.fullscreen = c.fullscreen;
    Start(window, c.screenW, c.screenH);
    // The pointer over the picture's last pixel is over the game's.
    const platform::Rect picture = machine->View().Picture();
    // The pointer on the picture's last screen pixel must map to client pixel 799, 579, the last
    // of the 800 by 580 game.
    machine->SetCursor(picture.right - 1, picture.bottom - 1);
    int x = 0, y = 0;
    window.GetCursorClientPos(x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 579);
    // While the game runs the pointer is held in the eraser's reach, scaled.
    window.OnTick(30);
    ASSERT_TRUE(machine->Confinement().has_value());
    const platform::Rect band = *machine->Confinement();
    // The confinement is given in screen terms. Subtracting the window's left and top gives client
    // coordinates, and ToWindow scales those, which is the rectangle the platform should hold the
    // pointer in.
    const platform::Rect expected = machine->View().ToWindow(
        {band.left - window.Left(), band.top - window.Top(), band.right - window.Left(), band.bottom - window.Top()});
    const platform::Rect held = *machine->ConfinementInWindow();
    EXPECT_EQ(held.left, expected.left);
    EXPECT_EQ(held.bottom, expected.bottom);
    // At any scale above 1x the held band is wider in window pixels than the game's band.
    EXPECT_GT(held.right - held.left, band.right - band.left);
    // The options button (a small stand-in at 654, 470), where the scaled window shows it.
    ClickAtGamePixel(window, 660, 474);
    EXPECT_NE(dynamic_cast<OptionsScreen*>(window.CurrentScreen()), nullptr);
    // Each case's window is destroyed before the next one is made on the same machine.
    window.OnDestroy();
  }
}

TEST_F(DisplayTest, TheKeysChoiceIsSavedAndTheCommandLinesIsNot) {
  MainWindow window{*machine};
  // On 2560 by 1440 the start scale is 2x, 1600 by 1160.
  Start(window, 2560, 1440);
  EXPECT_EQ(machine->WindowWidth(), 1600);
  // Ctrl+minus steps down to 1.5x, then F11 turns fullscreen on; both are saved at OnDestroy as
  // Scale 1.5 and Fullscreen 1.
  window.OnKeyDown(platform::KeyMinus, platform::ModCtrl);
  window.OnKeyDown(platform::KeyF11, 0);
  window.OnDestroy();
  ConfigTree saved = SavedTree();
  EXPECT_EQ(saved.GetDouble("Game.Options.Scale", 0), 1.5);
  EXPECT_EQ(saved.GetInt("Game.Options.Fullscreen", 0), 1);

  MainWindow again{*machine};
  // A command-line choice of windowed overrides the saved fullscreen for this run only; the saved
  // 1.5x still applies: 1200 by 870 at (2560 - 1200) / 2 = 680 and (1440 - 870) / 2 = 285.
  again.requestedDisplay.fullscreen = false;
  ASSERT_TRUE(again.Create("Blotrix", 800, 580));
  again.OnKeyDown(platform::KeySpace, 0);
  ExpectWindow(1200, 870, 680, 285);
  again.OnDestroy();
  saved = SavedTree();
  EXPECT_EQ(saved.GetInt("Game.Options.Fullscreen", 0), 1) << "the command line asks for this run only";

  MainWindow third{*machine};
  // Only the scale is requested, so the saved fullscreen still applies.
  third.requestedDisplay.scale = 2;
  ASSERT_TRUE(third.Create("Blotrix", 800, 580));
  EXPECT_TRUE(machine->Fullscreen());
  EXPECT_EQ(third.Scale(), 2);
  third.OnKeyDown('0', platform::ModCtrl);  // in fullscreen: nothing
  third.OnKeyDown(platform::KeyF11, 0);
  third.OnKeyDown(platform::KeySpace, 0);
  // 2x on this screen: 1600 by 1160 at (2560 - 1600) / 2 = 480 and (1440 - 1160) / 2 = 140.
  ExpectWindow(1600, 1160, 480, 140);
  third.OnKeyDown('0', platform::ModCtrl);
  // Ctrl+0 keeps the same size here only because this screen's start scale is also 2x.
  ExpectWindow(1600, 1160, 480, 140);  // the start scale of this screen
  third.OnDestroy();
  saved = SavedTree();
  EXPECT_EQ(saved.GetDouble("Game.Options.Scale", -1), 0) << "Ctrl+0 leaves the scale to the screen again";
  EXPECT_EQ(saved.GetInt("Game.Options.Fullscreen", 1), 0);
}

}  // namespace

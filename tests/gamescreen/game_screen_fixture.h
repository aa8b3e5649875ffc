#pragma once
// The game screen built from a game directory whose frame and state pictures have
// the sizes of the game's own, in a window that can be closed. Menu screens are
// plain stand-ins that a test enters into the screen's menu slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/clp_writer.h"
#include "shell/window.h"
#include "sound/sound.h"
#include "support/game_dir.h"

// A window made through Create, so that RequestClose really closes it.
class ClosableWindow : public Window {
public:
  explicit ClosableWindow(platform::Platform& machine) : Window(machine) {
    Create("test", 800, 580);
    SetTickInterval(30);
  }
  bool OnCreate() override { return true; }
};

// The game screen with the end of the game under the test's control.
class TestScreen : public GameScreen {
public:
  using GameScreen::GameScreen;
  int GetGameState() override { return gameState; }
  // What a field does as its game ends.
  void Finish() {
    gameState = 1;  // out of lives
    EndGame();
  }
  int gameState = 0;
};

class GameScreenTest : public StartUpTest {
protected:
  static constexpr int LeftStripWidth = 40;
  static constexpr int PanelWidth = 165;
  static constexpr int StateWidth = 220;
  static constexpr int NoteWidth = 400;

  void SetUp() override {
    StartUpTest::SetUp();
    WriteOpaque("bg5", 595, 13, 0x505050);
    WriteOpaque("bg6", LeftStripWidth, 580, 0x606060);
    WriteOpaque("bg7", 595, 15, 0x707070);
    WriteOpaque("bg8", PanelWidth, 580, 0x808080);
    WriteOpaque("bg30", StateWidth, 60, 0x303030);
    WriteOpaque("bg31", NoteWidth, 40, 0x313131, 4);  // the demo's words, then one per control mode
    WriteOpaque("bg32", StateWidth, 60, 0x323232);
    WriteSkillPicture();
    NewWindow();
  }

  void TearDown() override {
    screen.reset();
    window.reset();
    StartUpTest::TearDown();
  }

  // Still frames of one colour, with a key no pixel has.
  static void WriteOpaque(const std::string& name, int width, int height, std::uint32_t colour, int frames = 1) {
    Bitmap image;
    image.Allocate(width, height, colour);
    ClpWriter writer;
    const int picture = writer.AddImage(image);
    for (int i = 0; i < frames; ++i) {
      writer.AddFrame({.image = picture, .key = 0x000001, .action = Sprite::ActionStop});
    }
    writer.Save("clp/" + name + ".clp");
  }

  // One sequence of four frames, one per skill level.
  static void WriteSkillPicture() {
    ClpWriter writer;
    writer.NewSequence();
    for (int level = 0; level < 4; ++level) {
      Bitmap image;
      image.Allocate(138, 40, 0x150000 + level);
      writer.AddFrame({.image = writer.AddImage(image), .action = Sprite::ActionStop});
    }
    writer.Save("clp/bg15.clp");
  }

  // A fresh window with the shared pictures loaded.
  void NewWindow() {
    window = std::make_unique<ClosableWindow>(*machine);
    window->sharedImages.LoadBackgrounds(window->gameFolder);
    window->sharedImages.LoadButtons(window->gameFolder);
  }

  // The built screen, current and playing.
  TestScreen& Build() {
    screen = std::make_unique<TestScreen>(*window);
    screen->Build();
    screen->Show();
    return *screen;
  }

  // A press and a release on the button, as the window passes them on.
  static void Click(GameScreen& game, GameScreen::PanelButton which) {
    const Button& button = *game.ButtonOf(which);
    const int x = static_cast<int>(button.x) + 2, y = static_cast<int>(button.y) + 2;
    game.OnLButtonDown(x, y);
    game.OnLButtonUp(x, y);
  }

  static void Ticks(GameScreen& game, int count, int elapsed = 30) {
    for (int i = 0; i < count; ++i) game.OnTick(elapsed);
  }

  std::unique_ptr<ClosableWindow> window;
  std::unique_ptr<TestScreen> screen;
};

#pragma once
// The field screen in a game directory of stand-in pictures and a blotrix.cfg made
// from the configuration text a test gives. The stand-in pictures differ in size, so
// a sprite's size tells which picture it shows. A fatal start-up error throws
// ProcessEnded instead of ending the test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamescreen/field_screen.h"
#include "support/field_files.h"
#include "support/game_dir.h"

// The field screen with the field it owns open to the test's arrangements: what a
// test puts in place, the screen then shows at its next tick.
class ArrangedFieldScreen : public FieldScreen {
public:
  using FieldScreen::FieldScreen;
  using FieldScreen::MovedLaunchWords;
  Field& Arrange() { return *field_; }
};

class FieldScreenTest : public GameDirTest {
protected:
  void SetUp() override {
    GameDirTest::SetUp();
    field_files::WritePictures();
  }

  void TearDown() override {
    screen.reset();
    window.reset();
    GameDirTest::TearDown();
  }

  // A field screen loaded from the configuration text.
  ArrangedFieldScreen& Load(const std::string& text) {
    field_files::WriteConfig(text);
    screen.reset();
    window = std::make_unique<TestWindow>(*machine);
    screen = std::make_unique<ArrangedFieldScreen>(*window);
    screen->LoadConfig();
    return *screen;
  }

  // At the start of level 1 with this map; `extra` holds top-level keys, `inLevel`
  // keys of the level block.
  ArrangedFieldScreen& Start(const std::string& map, const std::string& extra = "", const std::string& inLevel = "") {
    return Load(field_files::AllBlocks + extra + "\nnovicelevelbegin = 1\nnovicelevelend = 5\nlevel#1 = { map = \"" +
                map + "\" " + inLevel + " }\n");
  }

  // The sprites on the screen of that size.
  std::vector<const Sprite*> SpritesSized(int width, int height) const {
    std::vector<const Sprite*> found;
    for (const auto& sprite : screen->Sprites()) {
      if (sprite->width == width && sprite->height == height) found.push_back(sprite.get());
    }
    return found;
  }
  // The one sprite of that size, or none.
  const Sprite* Shown(int width, int height) const {
    const std::vector<const Sprite*> found = SpritesSized(width, height);
    EXPECT_LE(found.size(), 1u) << width << "x" << height;
    return found.empty() ? nullptr : found.front();
  }
  // The sprite at the body's place with its size.
  const Sprite* ShownAt(const Body& body) const {
    for (const auto& sprite : screen->Sprites()) {
      if (sprite->x == body.x && sprite->y == body.y && sprite->width == body.width) return sprite.get();
    }
    return nullptr;
  }

  // The banners and words over the clipboard, by the sizes of their stand-in pictures.
  const Sprite* LevelBanner() const { return Shown(field_files::BannerWidth, 50); }
  const Sprite* StartHint() const { return Shown(250, 30); }
  const Sprite* LevelDone() const { return Shown(300, 60); }
  const Sprite* LifeLost() const { return Shown(260, 70); }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<ArrangedFieldScreen> screen;
};

#pragma once
// Installs a fresh headless platform for each test and gives tests a window to own screens.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/sprite.h"
#include "platform/headless_platform.h"
#include "shell/screen.h"
#include "shell/window.h"

class HeadlessTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto headless = std::make_unique<platform::HeadlessPlatform>();
    machine = headless.get();
    platform::Install(std::move(headless));
  }

  platform::HeadlessPlatform* machine = nullptr;
};

// A window with a 30 ms tick whose platform window exists, for screens to present into.
class TestWindow : public Window {
public:
  TestWindow(int width = 800, int height = 580) {
    platform::Current().CreateWindow("test", width, height);
    SetTickInterval(30);
  }
};

// A solid single-frame sprite of the given size and colour.
inline std::unique_ptr<Sprite> SolidSprite(int width, int height, std::uint32_t color) {
  auto sprite = std::make_unique<Sprite>();
  auto image = std::make_unique<Bitmap>();
  image->Allocate(width, height, color);
  sprite->AddFrame(std::move(image));
  return sprite;
}

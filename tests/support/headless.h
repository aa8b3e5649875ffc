#pragma once
// A fresh headless machine for each test, and a window on it to own screens.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/sprite.h"
#include "platform/headless_platform.h"
#include "shell/screen.h"
#include "shell/window.h"

class HeadlessTest : public ::testing::Test {
protected:
  std::unique_ptr<platform::HeadlessPlatform> ownMachine = std::make_unique<platform::HeadlessPlatform>();
  platform::HeadlessPlatform* machine = ownMachine.get();
};

// A window with a 30 ms tick whose platform window exists, for screens to present into.
class TestWindow : public Window {
public:
  explicit TestWindow(platform::HeadlessPlatform& machine, int width = 800, int height = 580) : Window(machine) {
    machine.CreateWindow("test", width, height);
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

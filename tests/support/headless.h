#pragma once
// Installs a fresh headless platform for each test and gives tests a window to own screens.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/clip.h"
#include "platform/headless_platform.h"
#include "shell/engine.h"
#include "shell/window.h"

class HeadlessTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto headless = std::make_unique<platform::HeadlessPlatform>();
    machine = headless.get();
    platform::Install(std::move(headless));
    CurrentScreen = nullptr;
  }
  void TearDown() override { CurrentScreen = nullptr; }

  platform::HeadlessPlatform* machine = nullptr;
};

// A window with a 30 ms tick whose platform window exists, for screens to present into.
class TestWindow : public OWindow {
public:
  TestWindow(int width = 800, int height = 580) {
    platform::Current().CreateWindow("test", width, height);
    SetTickInterval(30);
  }
};

// A solid single-frame clip of the given size and colour.
inline std::unique_ptr<OClip> SolidClip(int width, int height, std::uint32_t color) {
  auto clip = std::make_unique<OClip>();
  auto image = std::make_unique<OBitmap>();
  image->Allocate(width, height, color);
  clip->AddFrame(std::move(image));
  return clip;
}

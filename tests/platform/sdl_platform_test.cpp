// The real backend without a display: SDL's dummy video driver, and a gamepad made
// by SDL itself, as a player would plug one in.
#include "platform/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using platform::EventType;

class SdlPlatformTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = std::make_unique<platform::SdlPlatform>();
    if (!sdl->Ready()) GTEST_SKIP() << "SDL can't start here";
  }

  // The key events waiting, as (down, key).
  std::vector<std::pair<bool, int>> Keys() {
    std::vector<std::pair<bool, int>> keys;
    platform::Event event;
    while (sdl->PollEvent(event)) {
      if (event.type == EventType::KeyDown || event.type == EventType::KeyUp) {
        keys.emplace_back(event.type == EventType::KeyDown, event.key);
      }
    }
    return keys;
  }

  std::unique_ptr<platform::SdlPlatform> sdl;
};

TEST_F(SdlPlatformTest, AGamepadsButtonsAreKeysAndItsStickPressesTheDpad) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Keys();
  ASSERT_EQ(sdl->GamepadCount(), 1) << "a pad plugged in while the game runs is taken up";
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(Keys(), (std::vector<std::pair<bool, int>>{{true, platform::KeyPadA}}));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  EXPECT_EQ(Keys(), (std::vector<std::pair<bool, int>>{{false, platform::KeyPadA}, {true, platform::KeyPadStart}}));

  // The stick leans past the dead zone, wavers inside it, comes back, and leans the other way.
  const std::pair<Sint16, std::vector<std::pair<bool, int>>> leans[] = {
      {-30000, {{true, platform::KeyPadLeft}}},
      {-12000, {}},
      {0, {{false, platform::KeyPadLeft}}},
      {30000, {{true, platform::KeyPadRight}}},
  };
  for (const auto& [value, expected] : leans) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, value);
    EXPECT_EQ(Keys(), expected) << value;
  }

  SDL_JoystickDetachVirtual(device);
  Keys();
  EXPECT_EQ(sdl->GamepadCount(), 0);
}

}  // namespace

#pragma once
#include <cstdint>

#include "shell/screen.h"

// The splash screen shown while the game loads: one picture with a line of text.
// It ends a little after six seconds, on a key or on a left-button release, and then
// hands the window, resized to the next screen, over to that screen.
class IntroScreen : public Screen {
public:
  static constexpr std::uint32_t ShowTime = 6000;  // milliseconds

  // A missing clp/i1.clp is fatal. `next` is the screen that takes over.
  IntroScreen(Window& owner, Screen& next, int left, int top, int width, int height);

  void OnTick(int elapsed) override;
  Control* OnLButtonUp(int x, int y) override;
  int OnKeyDown(int key, int modifiers) override;
  void Show() override;
  // Closes the intro and shows the next screen in a window of its size, centred.
  void Finish();

private:
  Screen& next_;
  std::uint32_t elapsedTotal_ = 0;  // since the intro was shown
};

#pragma once
// Shared pictures made in memory for menu screens built without a game folder: grey
// solid backgrounds at the places and sizes a test names (those of the game's own).
#include <span>
#include <utility>

#include "shell/shared_images.h"
#include "support/headless.h"

// A background's place in the list, and its width and height.
using BackgroundSize = std::pair<int, std::pair<int, int>>;

// Sizes both lists as the game's and fills the background places named; the button
// places are the test's to fill.
inline void InstallBackgrounds(SharedImages& images, std::span<const BackgroundSize> sizes) {
  images.backgrounds.resize(SharedImages::BackgroundCount);
  images.buttons.resize(SharedImages::ButtonCount);
  for (const auto& [index, size] : sizes) images.backgrounds[index] = SolidSprite(size.first, size.second, 0xC0C0C0);
}

#pragma once
#include <memory>
#include <vector>

#include "data/assets.h"
#include "data/game_folder.h"
#include "gfx/button.h"
#include "gfx/sprite.h"

// The pictures the menu screens and the game screen share, loaded once at start-up in
// the order of their names (asset::Button, asset::Background). Screens never load
// these files: their sprites and buttons are copies of entries.
class SharedImages {
public:
  static constexpr int ButtonCount = static_cast<int>(asset::Button::Count);
  static constexpr int BackgroundCount = static_cast<int>(asset::Background::Count);

  // A missing or unreadable picture is fatal: a message names it and the process ends
  // with exit code 255. A list already loaded is left as it is.
  void LoadBackgrounds(const GameFolder& folder);
  void LoadButtons(const GameFolder& folder);
  void Free();

  // The entry, or null when the list has none; a copy made from null stays empty.
  const Sprite* ButtonImage(asset::Button name) const;
  const Sprite* BackgroundImage(asset::Background name) const;

  // New sprites sharing the pixels of the entry, for a screen to own.
  std::unique_ptr<Button> ButtonCopy(asset::Button name) const;
  std::unique_ptr<Sprite> BackgroundCopy(asset::Background name) const;

  std::vector<std::unique_ptr<Button>> buttons;
  std::vector<std::unique_ptr<Sprite>> backgrounds;

private:
  bool buttonsLoaded_ = false;
  bool backgroundsLoaded_ = false;
};

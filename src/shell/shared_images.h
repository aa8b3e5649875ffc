#pragma once
#include <memory>
#include <vector>

#include "gfx/button.h"
#include "gfx/sprite.h"

// The pictures the menu screens and the game screen share, loaded once at start-up:
// button i holds clp/but<i>.clp, background i clp/bg<i>.clp. Screens never load these
// files: their sprites and buttons are copies of entries.
class SharedImages {
public:
  static constexpr int ButtonCount = 24;
  static constexpr int BackgroundCount = 45;

  // A missing or unreadable picture is fatal: a message names it and the process ends
  // with exit code 255. A list already loaded is left as it is.
  void LoadBackgrounds();
  void LoadButtons();
  void Free();

  // Entry i, or null when the list has none; a copy made from null stays empty.
  const Sprite* ButtonImage(int index) const;
  const Sprite* BackgroundImage(int index) const;

  // New sprites sharing the pixels of entry i, for a screen to own.
  std::unique_ptr<Button> ButtonCopy(int index) const;
  std::unique_ptr<Sprite> BackgroundCopy(int index) const;

  std::vector<std::unique_ptr<Button>> buttons;
  std::vector<std::unique_ptr<Sprite>> backgrounds;

private:
  bool buttonsLoaded_ = false;
  bool backgroundsLoaded_ = false;
};

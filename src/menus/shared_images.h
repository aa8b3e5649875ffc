#pragma once
#include <memory>
#include <vector>

#include "gfx/button.h"
#include "gfx/sprite.h"

// The pictures the menu screens and the game screen share, loaded once at start-up:
// entry i of ButtonImages holds clp/but<i>.clp, entry i of BackgroundImages clp/bg<i>.clp.
// Screens never load these files: their sprites and buttons are copies of entries.
inline constexpr int kButtonImageCount = 24;
inline constexpr int kBackgroundImageCount = 45;

extern std::vector<std::unique_ptr<Button>> ButtonImages;
extern std::vector<std::unique_ptr<Sprite>> BackgroundImages;

// A missing or unreadable picture is fatal: a message names it and the process ends
// with exit code 255. A list already loaded is left as it is.
void LoadBackgroundImages();
void LoadButtonImages();
void FreeButtonImages();
void FreeBackgroundImages();

// Entry i, or null when the list has none; a copy made from null stays empty.
const Sprite* ButtonImage(int index);
const Sprite* BackgroundImage(int index);

// New sprites sharing the pixels of entry i, for a screen to own.
std::unique_ptr<Button> ButtonCopy(int index);
std::unique_ptr<Sprite> BackgroundCopy(int index);

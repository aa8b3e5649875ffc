#pragma once
#include <memory>
#include <vector>

#include "gfx/clip.h"
#include "gfx/clip_button.h"

// The pictures the menu screens and the game screen share, loaded once at start-up:
// entry i of ButtonImages holds clp/but<i>.clp, entry i of BackgroundImages clp/bg<i>.clp.
// Screens never load these files: their clips and buttons are copies of entries.
inline constexpr int kButtonImageCount = 24;
inline constexpr int kBackgroundImageCount = 45;

extern std::vector<std::unique_ptr<OClipButton>> ButtonImages;
extern std::vector<std::unique_ptr<OClip>> BackgroundImages;

// A missing or unreadable picture is fatal: a message names it and the process ends
// with exit code 255. A list already loaded is left as it is.
void LoadBackgroundImages();
void LoadButtonImages();
void FreeButtonImages();
void FreeBackgroundImages();

// Entry i, or null when the list has none; a copy made from null stays empty.
const OClip* ButtonImage(int index);
const OClip* BackgroundImage(int index);

// New clips sharing the pixels of entry i, for a screen to own.
std::unique_ptr<OClipButton> ButtonCopy(int index);
std::unique_ptr<OClip> BackgroundCopy(int index);

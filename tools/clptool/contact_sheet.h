#pragma once
#include <string>

#include "gfx/bitmap.h"
#include "gfx/clip.h"

// Every frame of every sequence of the clip on a checkerboard, one row per sequence,
// each frame labelled with its number and action; small pictures are enlarged.
// Text needs an installed platform.
OBitmap MakeContactSheet(const OClip& clip, const std::string& title);

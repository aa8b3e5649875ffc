#pragma once
#include <string>

#include "gfx/bitmap.h"
#include "gfx/lettering.h"
#include "gfx/sprite.h"

// Every frame of every sequence of the sprite on a checkerboard, one row per sequence,
// each frame labelled with its number and action; small pictures are enlarged.
Bitmap MakeContactSheet(Lettering& lettering, const Sprite& sprite, const std::string& title);

#pragma once
#include <string>

#include "gfx/bitmap.h"

// Writes the bitmap as an 8-bit RGB PNG; false with the reason in error.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error);

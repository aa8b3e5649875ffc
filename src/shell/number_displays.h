#pragma once
// Number displays as every screen of the game makes them: digits read from a picture
// file the game cannot do without, rolling from random start frames.

#include <memory>
#include <string>

#include "gfx/number_display.h"

class Random;

// A picture file that can't be loaded, or holds no images, ends the process (exit code 255).
std::unique_ptr<NumberDisplay> MakeNumberDisplay(DisplayList& screen, Random& random, const std::string& path,
                                                 int value, int digits, double x, double y, int spacing, int z);

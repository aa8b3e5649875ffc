#pragma once
// Cards of the panel's paper with words on them, and buttons made of such cards: the
// controls of the screens that put their own buttons where the game's menu buttons
// stand (watching a recording, the level editor), drawn rather than loaded.

#include <memory>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/button.h"
#include "gfx/font_spec.h"
#include "gfx/lettering.h"

inline constexpr std::uint32_t CardPaper = 0xF0EAD6, CardEdge = 0x8A7A5A, FocusEdge = 0x8000B4,
                               CardInk = 0x1E2338;

// The serif of the panel's words in the card's ink, on its paper.
FontSpec CardFont(int size, int style);

struct CardLine {
  std::string text;
  FontSpec font;
};

// A card with an edge, its lines centred one under the other.
std::unique_ptr<Bitmap> Card(Lettering& lettering, int width, int height, std::uint32_t edge, int edgeWidth,
                             const std::vector<CardLine>& lines);

// A button in the three looks a button has: at rest, pressed, and under the pointer
// or the focus.
std::unique_ptr<Button> TextButton(Lettering& lettering, const std::string& label, int width, int height);

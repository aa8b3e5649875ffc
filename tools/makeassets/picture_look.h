#pragma once
// The shared look of the pictures: palette, ink blots, eyes, the rubber eraser and
// torn paper, used by several picture families.
#include <cstdint>

#include "picture_kit.h"

namespace look {

inline constexpr std::uint32_t FieldPaper = 0xEBEBEB;  // the clipboard's sheet, the field's background
inline constexpr std::uint32_t SheetPaper = 0xE6E6E6;  // the menu sheets' background
inline constexpr std::uint32_t VioletInk = 0x8000B4;   // the text colour of the menu screens
inline constexpr std::uint32_t BlueBlackInk = 0x1D2448;
inline constexpr std::uint32_t Graphite = 0x58606E;  // the eyed blots

inline constexpr int WhiteBlot = 0, BlackBlot = 7, CrimsonBlot = 8, BlotColours = 9;

// How a splat is drawn in one frame.
struct Splat {
  double cx = 0, cy = 0;
  double radius = 10;  // of the body; the wobble and droplets reach a little further
  std::uint32_t seed = 1;
  double scale = 1;  // of body and droplets together, for settling and dissolving
  double fade = 0;   // 0 to 1: toward the paper
  double opacity = 1;
  double fling = 0;       // droplets thrown further out, for dissolving
  bool marked = true;     // the small inner mark of the six colours
  double markDrop = 0.1;  // how far below the centre the mark sits, in radii
  double markSize = 1;
  bool boldMark = false;  // drawn in full contrast with thicker lines, for large symbols
  int palette = 0;        // of the coloured blots, as asset::BlotLook numbers them
  double wobble = 0.18;  // how irregular the outline is
  bool droplets = true;
  double limit = 1e9;  // no part reaches further from the centre
};

// An ink blot of a colour (0 to 8, the game's colour numbers) or of graphite (-1).
void DrawBlot(kit::Canvas& canvas, const Splat& splat, int colour);
// Whether the ink of the colour in the palette is so dark that a face on it is drawn light.
bool DarkInk(int colour, int palette);

// Where eyes look and how open they are.
struct Eyes {
  double cx = 0, cy = 0;        // between the eyes
  double size = 4;              // half the height of one eye
  double lookX = 0, lookY = 0;  // -1 to 1
  double open = 1;              // 0 shut, 1 open
  bool squeezed = false;        // shut tight: drawn as > <
  bool mean = false;            // slanted brows
  kit::Rgb brow = kit::Hex(0x202020);
};
void DrawEyes(kit::Canvas& canvas, const Eyes& eyes);

// The round rubber eraser filling a square of the diameter at (x, y).
void DrawEraser(kit::Canvas& canvas, double x, double y, double diameter);

// A sheet of paper with torn edges inside the rectangle; the tear eats up to
// `tear` pixels in from each side and casts a soft shadow outward.
struct TornSheet {
  int width = 0, height = 0;
  double tear = 8;
  std::uint32_t seed = 1;
  kit::Rgb paper = kit::Hex(SheetPaper);
};
void DrawTornSheet(kit::Canvas& canvas, const TornSheet& sheet);

// A slip of card lying on something, with a soft shadow below it.
void DrawTag(kit::Canvas& canvas, const kit::Box& box, kit::Rgb card, double lift = 1);

}  // namespace look

/*
 * Turns font specs into the machine's text styles and copies rendered text into a bitmap pixel by
 * pixel, clipped to the bitmap's size.
 */
#include "gfx/lettering.h"

#include <cmath>
#include <cstring>

platform::TextStyle Lettering::StyleOf(const FontSpec& font) const {
  platform::TextStyle style;
  style.colour = font.textColor;
  style.background = font.backColor;
  style.bold = font.style & FontSpec::Bold;
  style.italic = font.style & FontSpec::Italic;
  style.underline = font.style & FontSpec::Underline;
  const int dpi = machine_.VerticalDpi();
  // Converts points to pixels: a 10-point font at 96 dpi gives lround(10 * 96 / 72.0) = 13 pixels.
  style.pixelHeight = static_cast<int>(std::lround(font.size * dpi / 72.0));
  // strnlen stops at the end of the array when the face name fills all 32 bytes without a
  // terminator.
  style.face.assign(font.face, strnlen(font.face, sizeof font.face));
  return style;
}

void Lettering::Draw(Bitmap& image, const std::string& text, const FontSpec& font, int x, int y) {
  if (image.Empty() || text.empty()) return;
  platform::TextImage letters;
  if (!machine_.RenderText(text, StyleOf(font), letters)) return;
  // Surface row 0 is the spare row above the image.
  const int top = y - 1;
  for (int r = 0; r < letters.height; ++r) {
    const int row = top + r;
    // Rows and columns outside the image are skipped, so text may start beyond any edge.
    if (row < 0 || row >= image.Height()) continue;
    for (int c = 0; c < letters.width; ++c) {
      const int col = x + c;
      if (col >= 0 && col < image.Width()) image.SetPixel(col, row, letters.pixels[r * letters.width + c]);
    }
  }
}

bool Lettering::Measure(const std::string& text, const FontSpec& font, int& width, int& height) {
  // The caller's width and height change only when measuring succeeds.
  int w = 0, h = 0;
  if (!machine_.MeasureText(text, StyleOf(font), w, h)) return false;
  width = w;
  height = h;
  return true;
}

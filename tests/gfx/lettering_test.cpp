/*
 * Tests Lettering against solid bitmaps on a headless machine. Drawn text must use the text colour
 * for glyphs and the background colour for its cells, and leave the rest of the image alone.
 * Measure must report a size that agrees with the drawn extent.
 */
#include "gfx/lettering.h"

#include <gtest/gtest.h>

#include "gfx/font_spec.h"
#include "support/headless.h"

namespace {

Bitmap Solid(int w, int h, std::uint32_t color) {
  Bitmap b;
  b.Allocate(w, h, color);
  return b;
}

class LetteringTest : public HeadlessTest {
protected:
  Lettering lettering{*machine};
};

TEST_F(LetteringTest, TextIsDrawnInItsColoursOverAnOpaqueBackground) {
  Bitmap b = Solid(200, 40, 0x00FF00);
  FontSpec font;
  font.textColor = 0xFF0000;
  font.backColor = 0x0000FF;
  font.size = 14;
  lettering.Draw(b, "Blotrix", font, 2, 2);
  int red = 0, blue = 0, green = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t c = b.GetPixel(x, y);
      red += c == 0xFF0000, blue += c == 0x0000FF, green += c == 0x00FF00;
    }
  // On a green image, some red glyph pixels, more than 100 blue cell pixels and some untouched
  // green must all be present.
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 100) << "cells are painted with the background colour";
  EXPECT_GT(green, 0) << "outside the text the image is untouched";
  int w = 0, h = 0;
  ASSERT_TRUE(lettering.Measure("Blotrix", font, w, h));
  EXPECT_GT(w, 30);
  EXPECT_GE(h, 14);
  // The pixel at x 1+w+2 lies past the measured width of text drawn from x 2, so it has to stay
  // green.
  EXPECT_EQ(b.GetPixel(1 + w + 2, 5), 0x00FF00u);
}

TEST_F(LetteringTest, TextAtRowZeroLosesItsTopRowToTheSpareRow) {
  FontSpec font;
  font.backColor = 0x0000FF;
  Bitmap b = Solid(50, 30, 0x00FF00);
  lettering.Draw(b, "x", font, 0, 0);
  // Drawing at row 0 still paints the background colour at (0, 0), and the test expects reading
  // row -1 to give 0.
  EXPECT_EQ(b.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(b.GetPixel(0, -1), 0u);
}

}  // namespace

#include "gfx/bitmap.h"

#include <gtest/gtest.h>

namespace {

Bitmap Solid(int w, int h, std::uint32_t color) {
  Bitmap b;
  b.Allocate(w, h, color);
  return b;
}

TEST(BitmapTest, LayoutIsBottomUpBgrWithPaddedRows) {
  Bitmap b = Solid(5, 3, 0x112233);
  EXPECT_EQ(b.Stride(), 16);  // 15 bytes raised to a multiple of 4
  b.SetPixel(0, 0, 0xAABBCC);
  const std::uint8_t* top = b.PixelData() + 2 * b.Stride();  // image row 0 is the last memory row
  EXPECT_EQ(top[0], 0xCC);
  EXPECT_EQ(top[1], 0xBB);
  EXPECT_EQ(top[2], 0xAA);
  EXPECT_EQ(b.GetPixel(-0 + 0, -1 + 1), 0xAABBCC);
  EXPECT_EQ(b.GetPixel(4, -1), 0u) << "the spare row above the image reads as black";
}

TEST(BitmapTest, DrawSpritesToTheDestinationWithTheRightSourceOffset) {
  Bitmap src = Solid(4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, y * 16 + x);
  Bitmap dst = Solid(3, 3, 0xFFFFFF);
  dst.Draw(&src, -2, -1);
  EXPECT_EQ(dst.GetPixel(0, 0), 0x12u);  // source (2, 1)
  EXPECT_EQ(dst.GetPixel(1, 2), 0x33u);  // source (3, 3)
  EXPECT_EQ(dst.GetPixel(2, 0), 0xFFFFFFu);

  Bitmap part = Solid(6, 6, 0xFFFFFF);
  part.Draw(&src, 1, 1, Rect{1, 1, 3, 2});  // the area keeps its place relative to the source
  EXPECT_EQ(part.GetPixel(2, 2), 0x11u);
  EXPECT_EQ(part.GetPixel(3, 2), 0x12u);
  EXPECT_EQ(part.GetPixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(part.GetPixel(4, 2), 0xFFFFFFu);
}

TEST(BitmapTest, ColourKeyAndTransparency) {
  Bitmap src = Solid(2, 1, 0x00FF00);
  src.SetPixel(1, 0, 0x0000FF);
  Bitmap dst = Solid(2, 1, 0x123456);

  dst.Draw(&src, 0, 0);  // no key: every pixel copied
  EXPECT_EQ(dst.GetPixel(0, 0), 0x00FF00u);

  dst.fillColor = 0x123456;
  dst.Fill();
  src.SetColorKey(-1);  // the top-left pixel's colour becomes transparent
  dst.Draw(&src, 0, 0);
  EXPECT_EQ(dst.GetPixel(0, 0), 0x123456u);
  EXPECT_EQ(dst.GetPixel(1, 0), 0x0000FFu);

  src.SetColorKey(0x1000000);  // above 24 bits: never matches
  dst.Draw(&src, 0, 0);
  EXPECT_EQ(dst.GetPixel(0, 0), 0x00FF00u);

  Bitmap white = Solid(3, 1, 0xFFFFFF);
  white.CreateTransparency();
  white.AlphaRow(0)[0] = 0;
  white.AlphaRow(0)[1] = 128;
  white.AlphaRow(0)[2] = 255;
  Bitmap black = Solid(3, 1, 0);
  black.Draw(&white, 0, 0);
  EXPECT_EQ(black.GetPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(black.GetPixel(1, 0), 0x808080u) << "255 + (-255 * 128 / 256) = 128";
  EXPECT_EQ(black.GetPixel(2, 0), 0u);
}

TEST(BitmapTest, AnIconIsTopRowFirstWithKeyedAndSeeThroughPixelsClear) {
  Bitmap keyed = Solid(2, 2, 0x00FF00);
  keyed.SetPixel(1, 1, 0x2F5FD0);
  keyed.SetColorKey(0x00FF00);
  platform::IconImage icon = keyed.ToIcon();
  ASSERT_EQ(icon.width, 2);
  ASSERT_EQ(icon.height, 2);
  EXPECT_EQ(icon.pixels, (std::vector<std::uint32_t>{0x0000FF00, 0x0000FF00, 0x0000FF00, 0xFF2F5FD0}));

  Bitmap soft = Solid(3, 1, 0x2F5FD0);
  soft.CreateTransparency();
  soft.AlphaRow(0)[0] = 0;
  soft.AlphaRow(0)[1] = 64;
  soft.AlphaRow(0)[2] = 255;
  EXPECT_EQ(soft.ToIcon().pixels, (std::vector<std::uint32_t>{0xFF2F5FD0, 0xBF2F5FD0, 0x002F5FD0}));
}

TEST(BitmapTest, FillCutsTheRectangleToTheImage) {
  Bitmap b = Solid(4, 4, 0);
  b.fillColor = 0xABCDEF;
  b.Fill(Rect{2, 2, 10, 10});
  EXPECT_EQ(b.GetPixel(3, 3), 0xABCDEFu);
  EXPECT_EQ(b.GetPixel(1, 3), 0u);
  b.Fill(Rect{5, 5, 9, 9});  // fully outside: nothing
  b.Fill(Rect{3, 0, 1, 4});  // empty
  EXPECT_EQ(b.GetPixel(2, 0), 0u);
}

TEST(BitmapTest, SharersSeeTheSamePixelsUntilOneReallocates) {
  Bitmap a = Solid(2, 2, 0x111111);
  a.xOffset = 5;
  a.colorKey = 7;
  Bitmap b(a);
  EXPECT_TRUE(b.SharesPixelsWith(a));
  EXPECT_EQ(b.xOffset, 5);
  EXPECT_EQ(b.colorKey, 7);
  b.SetPixel(0, 0, 0x222222);
  EXPECT_EQ(a.GetPixel(0, 0), 0x222222u);
  b.Allocate(3, 3, 0);
  EXPECT_FALSE(b.SharesPixelsWith(a));
  EXPECT_EQ(a.GetPixel(0, 0), 0x222222u);
}

// A 2 x 2 source: left column red, right column blue, all opaque.
Bitmap TwoColumns() {
  Bitmap src = Solid(2, 2, 0xFF0000);
  src.SetPixel(1, 0, 0x0000FF);
  src.SetPixel(1, 1, 0x0000FF);
  src.CreateTransparency();
  for (int y = 0; y < 2; ++y) src.AlphaRow(y)[0] = src.AlphaRow(y)[1] = 0;
  return src;
}

TEST(BitmapTest, DrawBlendedMixesNeighbours) {
  Bitmap src = TwoColumns();
  Bitmap dst = Solid(4, 4, 0x00FF00);
  dst.DrawBlended(&src, 1.0, 1.0);
  // At whole coordinates each pixel shows its right-hand neighbour.
  EXPECT_EQ(dst.GetPixel(1, 2), 0x0000FFu);
  // Past the last column the neighbour is transparent: the destination stays.
  EXPECT_EQ(dst.GetPixel(2, 2), 0x00FF00u);

  Bitmap half = Solid(4, 4, 0x00FF00);
  half.DrawBlended(&src, 1.5, 1.0);
  EXPECT_EQ(half.GetPixel(1, 2), 0x7F007Fu) << "half red, half blue";

  Bitmap opaque = Solid(2, 2, 0);  // no transparency plane: nothing drawn
  Bitmap untouched = Solid(2, 2, 0x00FF00);
  untouched.DrawBlended(&opaque, 0, 0);
  EXPECT_EQ(untouched.GetPixel(0, 0), 0x00FF00u);
}

TEST(BitmapTest, DrawBlendedMovesSmoothlyDownward) {
  // One opaque white pixel in the middle of a transparent 3 x 3 image.
  Bitmap src = Solid(3, 3, 0xFFFFFF);
  src.CreateTransparency();
  src.AlphaRow(1)[1] = 0;
  auto brightness = [&](double y, int row) {
    Bitmap dst = Solid(4, 6, 0);
    dst.DrawBlended(&src, 0.99, y);
    return dst.GetPixel(1, row) & 0xFF;
  };
  // As y goes from 1.25 to 1.75 the pixel leaves row 2 and enters row 3.
  EXPECT_GT(brightness(1.25, 2), brightness(1.75, 2));
  EXPECT_LT(brightness(1.25, 3), brightness(1.75, 3));
  EXPECT_NEAR(static_cast<int>(brightness(1.5, 2)), static_cast<int>(brightness(1.5, 3)), 3);
}

}  // namespace

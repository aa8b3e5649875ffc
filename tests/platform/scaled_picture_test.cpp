// The picture the window shows: whole scales crisp, in-between scales mixed only
// where a window pixel straddles two game pixels, borders around it, and only what
// changed written again.
#include "platform/scaled_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PixelRows;
using platform::Rect;
using platform::ScaledPicture;

constexpr std::uint32_t Red = 0xFF0000, Blue = 0x0000FF, White = 0xFFFFFF, Black = 0x000000;
constexpr std::uint32_t Poison = 0xABCDEF;

// Pixels given top row first, 0x00RRGGBB, as the game's 24-bit bottom-up rows.
class GamePicture {
public:
  GamePicture(int width, int height, const std::vector<std::uint32_t>& pixels)
      : width_(width), height_(height), stride_(width * 3), bytes_(static_cast<size_t>(stride_) * height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t c = pixels[static_cast<size_t>(y * width + x)];
        std::uint8_t* p = &bytes_[static_cast<size_t>((height - 1 - y) * stride_ + x * 3)];
        p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
      }
  }
  PixelRows Rows() const { return {bytes_.data(), width_, height_, stride_}; }
  Rect All() const { return {0, 0, width_, height_}; }

private:
  int width_, height_, stride_;
  std::vector<std::uint8_t> bytes_;
};

class WindowImage {
public:
  WindowImage(int width, int height) : width_(width), pixels_(static_cast<size_t>(width) * height, Poison) {}
  const std::vector<Rect>& ShowOn(ScaledPicture& picture) {
    return picture.Show(reinterpret_cast<std::uint8_t*>(pixels_.data()), width_ * 4);
  }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void Spoil() { std::fill(pixels_.begin(), pixels_.end(), Poison); }

private:
  int width_;
  std::vector<std::uint32_t> pixels_;
};

// Red, blue, white, black along the top row; the bottom row the other way round.
const GamePicture Stripes(4, 2, {Red, Blue, White, Black, Black, White, Blue, Red});

TEST(ScaledPictureTest, AWholeScaleShowsEveryGamePixelAsACrispSquare) {
  ScaledPicture picture;
  picture.Resize(4, 2, 8, 4);
  picture.Copy(Stripes.Rows(), Stripes.All(), 0, 0);
  WindowImage window(8, 4);
  window.ShowOn(picture);
  const std::uint32_t top[] = {Red, Blue, White, Black};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(window.At(x, 0), top[x / 2]) << x;
    EXPECT_EQ(window.At(x, 1), top[x / 2]) << x;
    EXPECT_EQ(window.At(x, 2), top[3 - x / 2]) << x;
    EXPECT_EQ(window.At(x, 3), top[3 - x / 2]) << x;
  }
}

TEST(ScaledPictureTest, AtOneAndAHalfOnlyStraddlingPixelsAreMixed) {
  ScaledPicture picture;
  picture.Resize(4, 2, 6, 3);
  picture.Copy(Stripes.Rows(), Stripes.All(), 0, 0);
  WindowImage window(6, 3);
  window.ShowOn(picture);
  // WindowImage pixels 0, 2, 3 and 5 lie within one game pixel; 1 and 4 straddle two, half each.
  EXPECT_EQ(window.At(0, 0), Red);
  EXPECT_EQ(window.At(1, 0), 0x800080u);  // red and blue
  EXPECT_EQ(window.At(2, 0), Blue);
  EXPECT_EQ(window.At(3, 0), White);
  EXPECT_EQ(window.At(4, 0), 0x808080u);  // white and black
  EXPECT_EQ(window.At(5, 0), Black);
  // The middle row straddles the two game rows: red over black is dark red.
  EXPECT_EQ(window.At(0, 1), 0x800000u);
  EXPECT_EQ(window.At(5, 2), Red);
}

TEST(ScaledPictureTest, ASpareSideIsAnEvenBorder) {
  ScaledPicture picture;
  picture.Resize(4, 2, 10, 4);  // 2x, one column of border each side
  picture.Copy(Stripes.Rows(), Stripes.All(), 0, 0);
  WindowImage window(10, 4);
  window.ShowOn(picture);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(window.At(0, y), ScaledPicture::BorderColour);
    EXPECT_EQ(window.At(9, y), ScaledPicture::BorderColour);
  }
  EXPECT_EQ(window.At(1, 0), Red);
  EXPECT_EQ(window.At(8, 3), Red);
}

TEST(ScaledPictureTest, OnlyTheWindowPixelsOfAChangedAreaAreWrittenAgain) {
  ScaledPicture picture;
  picture.Resize(4, 2, 8, 4);
  picture.Copy(Stripes.Rows(), Stripes.All(), 0, 0);
  WindowImage window(8, 4);
  window.ShowOn(picture);
  window.Spoil();
  const GamePicture dot(1, 1, {White});
  picture.Copy(dot.Rows(), dot.All(), 1, 1);
  const std::vector<Rect> shown = window.ShowOn(picture);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].left, 2);
  EXPECT_EQ(shown[0].top, 2);
  EXPECT_EQ(shown[0].right, 4);
  EXPECT_EQ(shown[0].bottom, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(window.At(x, y), x / 2 == 1 && y / 2 == 1 ? White : Poison) << x << "," << y;
  // Nothing changed: nothing written.
  EXPECT_TRUE(window.ShowOn(picture).empty());
}

TEST(ScaledPictureTest, ANewWindowSizeShowsThePictureAgainWithoutTheGame) {
  ScaledPicture picture;
  picture.Resize(4, 2, 4, 2);
  picture.Copy(Stripes.Rows(), Stripes.All(), 0, 0);
  WindowImage small(4, 2);
  small.ShowOn(picture);
  picture.Resize(4, 2, 8, 4);
  WindowImage large(8, 4);
  const std::vector<Rect> shown = large.ShowOn(picture);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].right, 8);
  EXPECT_EQ(large.At(7, 3), Red);
  EXPECT_EQ(large.At(2, 0), Blue);
  // A new game size starts from black.
  picture.Resize(2, 1, 8, 4);
  large.ShowOn(picture);
  EXPECT_EQ(large.At(4, 2), Black);
}

TEST(ScaledPictureTest, CopiesBeyondThePictureAreCut) {
  ScaledPicture picture;
  picture.Resize(4, 2, 4, 2);
  // Its bottom row's first two pixels land on the top row's last two; nothing else does.
  picture.Copy(Stripes.Rows(), Stripes.All(), 2, -1);
  WindowImage window(4, 2);
  window.ShowOn(picture);
  EXPECT_EQ(window.At(2, 0), Black);
  EXPECT_EQ(window.At(3, 0), White);
  EXPECT_EQ(window.At(1, 0), Black);
  EXPECT_EQ(window.At(3, 1), Black);
  picture.Copy(Stripes.Rows(), Stripes.All(), 10, 10);
  EXPECT_TRUE(window.ShowOn(picture).empty());
}

}  // namespace

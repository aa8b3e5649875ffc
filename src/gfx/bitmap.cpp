/*
 * Handles 24-bit pixel images stored as blue, green and red bytes, in rows padded to four bytes,
 * with an optional transparency byte per pixel and an optional colour key. Copies share the pixel
 * store, so drawing into one changes the pixels of the other. Draw and DrawBlended both clip
 * through ClipSpan, then copy, key out or mix each pixel by its transparency, where 0 is opaque
 * and 255 is invisible. DrawBlended also spreads a fractional position over four neighbouring
 * source pixels.
 */
#include "gfx/bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// Source and destination areas of one composition, after clipping.
struct Span {
  // srcLeft and srcTop are in the source, and dstLeft and dstTop are in the destination; width and
  // height are the same for both.
  int srcLeft, srcTop, dstLeft, dstTop, width, height;
};

// Cuts the source area to the source image, moves it by (x, y) and cuts it to the
// destination; false when nothing is left to draw.
bool ClipSpan(int srcW, int srcH, int dstW, int dstH, int x, int y,
              const std::optional<Rect>& area, Span& span) {
  int left = 0, top = 0, right = srcW, bottom = srcH;
  if (area) {
    left = std::max(area->left, 0);
    top = std::max(area->top, 0);
    // Area edges are exclusive and are cut to the image: a right edge of 500 on a source 100 wide
    // gives min(99, 499) + 1 = 100.
    right = std::min(srcW - 1, area->right - 1) + 1;
    bottom = std::min(srcH - 1, area->bottom - 1) + 1;
  }
  if (left >= right || top >= bottom) return false;
  const int dl = std::max(left + x, 0), dt = std::max(top + y, 0);
  const int dr = std::min(right + x, dstW), db = std::min(bottom + y, dstH);
  if (dl >= dr || dt >= db) return false;
  // A source 100 wide drawn at x = -30 on a destination 800 wide gives dl = 0 and dr = 70, so
  // srcLeft = 30 and width = 70.
  span = {dl - x, dt - y, dl, dt, dr - dl, db - dt};
  return true;
}

// D = S + (D - S) * t / 256, the division truncating toward zero: t = 0 keeps the
// source, 255 nearly keeps D, 128 of white over black gives 128.
inline std::uint8_t Mix(int source, int dest, int transparency) {
  return static_cast<std::uint8_t>(source + (dest - source) * transparency / 256);
}

}  // namespace

Bitmap::Bitmap(int width, int height) { Allocate(width, height); }

Bitmap::Bitmap(const Bitmap& sharedFrom)
    : xOffset(sharedFrom.xOffset),
      yOffset(sharedFrom.yOffset),
      fillColor(sharedFrom.fillColor),
      colorKey(sharedFrom.colorKey),
      frameAction(sharedFrom.frameAction),
      actionParam1(sharedFrom.actionParam1),
      actionParam2(sharedFrom.actionParam2),
      store_(sharedFrom.store_) {}

bool Bitmap::Allocate(int width, int height, std::int64_t fill) {
  // The old store is released first, so a refused size leaves the bitmap empty.
  store_.reset();
  // Far beyond any picture of the game; a bigger request is a damaged file or a bug.
  constexpr int MaxSide = 16384;
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return false;
  auto store = std::make_shared<PixelStore>();
  store->width = width;
  store->height = height;
  // Rows are padded to a multiple of four bytes: width 5 takes 15 bytes, rounded up to 16.
  store->stride = (width * 3 + 3) & ~3;
  store->pixels.assign(static_cast<size_t>(store->stride) * (height + 1), 0);
  store_ = std::move(store);
  // -1 keeps the fill colour already set; any other value keeps only its low 24 bits.
  if (fill != -1) fillColor = static_cast<std::uint32_t>(fill) & 0xFFFFFF;
  Fill();
  return true;
}

void Bitmap::CreateTransparency() {
  if (!store_) return;
  // Every pixel starts at 255, which Draw treats as keeping the destination, so the image draws as
  // nothing until its transparency is written. Rows of this layer are width bytes long, with no
  // padding.
  store_->alpha.assign(static_cast<size_t>(store_->width) * (store_->height + 1) + 1, 255);
}

void Bitmap::Fill(std::optional<Rect> area) {
  if (!store_) return;
  Rect r = area.value_or(Rect{0, 0, Width(), Height()});
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, Width());
  r.bottom = std::min(r.bottom, Height());
  if (r.left >= r.right || r.top >= r.bottom) return;
  // Colours are 0xRRGGBB, stored with the low byte first.
  const std::uint8_t b = fillColor & 0xFF, g = (fillColor >> 8) & 0xFF, red = (fillColor >> 16) & 0xFF;
  for (int row = r.top; row < r.bottom; ++row) {
    std::uint8_t* p = Row(row) + r.left * 3;
    for (int col = r.left; col < r.right; ++col, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = red;
    }
  }
}

void Bitmap::SetColorKey(std::int64_t key) {
  // -1 takes the top-left pixel's colour when there are pixels; without them it stays -1, which
  // Draw treats as no key.
  colorKey = (key == -1 && store_) ? GetPixel(0, 0) : key;
}

std::uint32_t Bitmap::GetPixel(int x, int y) const {
  // There is no clipping here, so x and y must lie inside the image.
  const std::uint8_t* p = Row(y) + x * 3;
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

void Bitmap::SetPixel(int x, int y, std::uint32_t color) {
  std::uint8_t* p = Row(y) + x * 3;
  p[0] = color & 0xFF;
  p[1] = (color >> 8) & 0xFF;
  p[2] = (color >> 16) & 0xFF;
}

platform::PixelRows Bitmap::Rows() const {
  if (!store_) return {};
  return {store_->pixels.data(), store_->width, store_->height, store_->stride};
}

platform::IconImage Bitmap::ToIcon() const {
  platform::IconImage icon{Width(), Height(), {}};
  icon.pixels.reserve(static_cast<size_t>(icon.width) * icon.height);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint32_t colour = GetPixel(x, y);
      // The transparency byte is inverted into opacity, and the key colour is made fully
      // transparent whatever its byte says.
      std::uint32_t opacity = HasTransparency() ? 255u - AlphaRow(y)[x] : 255u;
      if (colour == colorKey) opacity = 0;
      icon.pixels.push_back(opacity << 24 | colour);
    }
  }
  return icon;
}

void Bitmap::Draw(const Bitmap* source, int x, int y, std::optional<Rect> sourceArea) {
  // A position at or past the right or bottom edge draws nothing, while a negative position is
  // clipped instead.
  if (!source || source->Empty() || Empty() || x >= Width() || y >= Height()) return;
  Span s;
  if (!ClipSpan(source->Width(), source->Height(), Width(), Height(), x, y, sourceArea, s)) return;
  const bool transparent = source->HasTransparency();
  const std::int64_t key = source->colorKey;
  for (int row = 0; row < s.height; ++row) {
    const std::uint8_t* sp = source->Row(s.srcTop + row) + s.srcLeft * 3;
    std::uint8_t* dp = Row(s.dstTop + row) + s.dstLeft * 3;
    if (transparent) {
      const std::uint8_t* ap = source->AlphaRow(s.srcTop + row) + s.srcLeft;
      for (int col = 0; col < s.width; ++col, sp += 3, dp += 3) {
        const int t = ap[col];
        // A value of 0 copies the source, 255 keeps the destination, and anything between mixes
        // the two.
        if (t == 0) {
          dp[0] = sp[0], dp[1] = sp[1], dp[2] = sp[2];
        } else if (t != 255) {
          dp[0] = Mix(sp[0], dp[0], t), dp[1] = Mix(sp[1], dp[1], t), dp[2] = Mix(sp[2], dp[2], t);
        }
      }
    } else if (key < 0 || key > 0xFFFFFF) {
      std::memcpy(dp, sp, static_cast<size_t>(s.width) * 3);
    } else {
      for (int col = 0; col < s.width; ++col, sp += 3, dp += 3) {
        const std::int64_t c = sp[0] | (sp[1] << 8) | (sp[2] << 16);
        if (c != key) dp[0] = sp[0], dp[1] = sp[1], dp[2] = sp[2];
      }
    }
  }
}

void Bitmap::DrawBlended(const Bitmap* source, double x, double y, std::optional<Rect> sourceArea) {
  // Only images with a transparency layer are blended; any other image draws nothing here.
  if (!source || !source->HasTransparency() || Empty()) return;
  // A negative position first moves down by one: x = -2.3 becomes -3.3, so X = -3 and fx = 0.7,
  // while x = 2.25 gives X = 2 and fx = 0.25.
  if (x < 0) x -= 1.0;
  if (y < 0) y -= 1.0;
  const int X = static_cast<int>(x), Y = static_cast<int>(y);
  const double fx = x - X + (x < 0 ? 1.0 : 0.0);
  const double fy = y - Y + (y < 0 ? 1.0 : 0.0);
  if (X >= Width() || Y >= Height()) return;
  Span s;
  if (!ClipSpan(source->Width(), source->Height(), Width(), Height(), X, Y, sourceArea, s)) return;

  // The own row weighs 1 - fy and the row above fy, so vertical motion is as smooth
  // as horizontal motion.
  const int w1 = static_cast<int>((1 - fx) * (1 - fy) * 256);  // right
  const int w2 = static_cast<int>(fx * fy * 256);              // above
  const int w3 = static_cast<int>((1 - fx) * fy * 256);        // above right
  // w0 takes whatever rounding leaves, so the four weights always sum to 256: fx = 0.25 and fy = 0
  // give w1 = 192, w2 = w3 = 0 and w0 = 64.
  const int w0 = 256 - w1 - w2 - w3;                           // own
  const int srcW = source->Width();
  // Stands in for a neighbour that lies beyond the image, and that neighbour counts with
  // transparency 255.
  static const std::uint8_t Black[3] = {0, 0, 0};

  for (int row = 0; row < s.height; ++row) {
    const int sy = s.srcTop + row;
    const std::uint8_t* own = source->Row(sy);
    const std::uint8_t* ownAlpha = source->AlphaRow(sy);
    const bool hasAbove = sy > 0;
    const std::uint8_t* above = hasAbove ? source->Row(sy - 1) : nullptr;
    const std::uint8_t* aboveAlpha = hasAbove ? source->AlphaRow(sy - 1) : nullptr;
    std::uint8_t* dp = Row(s.dstTop + row) + s.dstLeft * 3;
    for (int col = 0; col < s.width; ++col, dp += 3) {
      const int sx = s.srcLeft + col;
      const bool hasRight = sx + 1 < srcW;
      const std::uint8_t* p0 = own + sx * 3;
      const std::uint8_t* p1 = hasRight ? p0 + 3 : Black;
      const std::uint8_t* p2 = hasAbove ? above + sx * 3 : Black;
      const std::uint8_t* p3 = hasAbove && hasRight ? p2 + 3 : Black;
      const int t0 = ownAlpha[sx];
      // At the right column and the top row, each missing neighbour adds its weight as full
      // transparency.
      const int t1 = hasRight ? ownAlpha[sx + 1] : 255;
      const int t2 = hasAbove ? aboveAlpha[sx] : 255;
      const int t3 = hasAbove && hasRight ? aboveAlpha[sx + 1] : 255;
      const int t = (w0 * t0 + w1 * t1 + w2 * t2 + w3 * t3) >> 8;
      // A mixed transparency of 255 leaves the destination pixel as it was.
      if (t == 255) continue;
      for (int c = 0; c < 3; ++c) {
        const int m = (w0 * p0[c] + w1 * p1[c] + w2 * p2[c] + w3 * p3[c]) >> 8;
        // A fully opaque mix is written directly, and anything else is mixed with the destination.
        dp[c] = t == 0 ? static_cast<std::uint8_t>(m) : Mix(m, dp[c], t);
      }
    }
  }
}


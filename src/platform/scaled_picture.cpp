#include "platform/scaled_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// `weight` 256ths of colour a and the rest of b, rounded, all three channels at once:
// red and blue share one product, green has its own, and neither spills into the other.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight), rest = 256 - w;
  const std::uint32_t redBlue = ((a & 0xFF00FF) * w + (b & 0xFF00FF) * rest + 0x800080) >> 8;
  const std::uint32_t green = ((a & 0x00FF00) * w + (b & 0x00FF00) * rest + 0x008000) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

template <typename Tap>
std::uint32_t Sample(const std::uint32_t* row, const Tap& tap) {
  // A whole weight never reads the next pixel, which past the last column isn't there.
  return tap.weight >= 256 ? row[tap.source] : Blend(row[tap.source], row[tap.source + 1], tap.weight);
}

std::uint32_t* WindowRow(std::uint8_t* window, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(window + static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

// Each window pixel takes the colours of the game pixels it covers, in proportion to
// the part of it each one covers. At whole scales that is every game pixel as a crisp
// square; in between, only the pixels that straddle an edge are mixed, so lines stay
// sharp without the stair-steps of repeating every other column.
std::vector<ScaledPicture::Tap> ScaledPicture::Taps(int gameSize, int pictureSize) {
  std::vector<Tap> taps(static_cast<size_t>(pictureSize));
  for (int i = 0; i < pictureSize; ++i) {
    // In 1/pictureSize of a game pixel: this window pixel covers [start, start + gameSize).
    const std::int64_t start = std::int64_t{i} * gameSize;
    const int source = static_cast<int>(start / pictureSize);
    const std::int64_t edge = std::int64_t{source + 1} * pictureSize;
    Tap& tap = taps[static_cast<size_t>(i)];
    tap.source = source;
    if (start + gameSize > edge && source + 1 < gameSize)
      tap.weight = static_cast<int>(((edge - start) * 256 + gameSize / 2) / gameSize);
  }
  return taps;
}

void ScaledPicture::Resize(int gameWidth, int gameHeight, int windowWidth, int windowHeight) {
  const bool newGameSize = gameWidth != view_.GameWidth() || gameHeight != view_.GameHeight() || game_.empty();
  view_ = Viewport(gameWidth, gameHeight, windowWidth, windowHeight);
  if (newGameSize) game_.assign(static_cast<size_t>(view_.GameWidth()) * view_.GameHeight(), 0);
  const Rect picture = view_.Picture();
  columns_ = Taps(view_.GameWidth(), picture.right - picture.left);
  rows_ = Taps(view_.GameHeight(), picture.bottom - picture.top);
  changed_.clear();
  allChanged_ = true;
}

void ScaledPicture::Copy(const PixelRows& pixels, const Rect& area, int x, int y) {
  if (!pixels.data) return;
  const int width = view_.GameWidth(), height = view_.GameHeight();
  const int left = std::max({area.left, 0, -x}), top = std::max({area.top, 0, -y});
  const int right = std::min({area.right, pixels.width, width - x});
  const int bottom = std::min({area.bottom, pixels.height, height - y});
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* src = pixels.data + (pixels.height - 1 - row) * pixels.stride + left * 3;
    std::uint32_t* out = &game_[static_cast<size_t>(y + row) * width + x + left];
    for (int col = left; col < right; ++col, src += 3) *out++ = src[0] | (src[1] << 8) | (src[2] << 16);
  }
  changed_.push_back({x + left, y + top, x + right, y + bottom});
}

const std::vector<Rect>& ScaledPicture::Show(std::uint8_t* window, int pitch) {
  shown_.clear();
  if (allChanged_) {
    FillBorders(window, pitch);
    ShowArea(view_.Picture(), window, pitch);
    shown_.push_back({0, 0, view_.WindowWidth(), view_.WindowHeight()});
  } else {
    for (const Rect& game : changed_) {
      const Rect area = view_.Covering(game);
      if (area.left >= area.right || area.top >= area.bottom) continue;
      ShowArea(area, window, pitch);
      shown_.push_back(area);
    }
  }
  changed_.clear();
  allChanged_ = false;
  return shown_;
}

// Each game row is scaled across once into a line and kept while the window rows
// below still need it; a window row is then a copy of one line or a mix of two.
void ScaledPicture::ShowArea(const Rect& area, std::uint8_t* window, int pitch) {
  const Rect picture = view_.Picture();
  const int width = area.right - area.left;
  const auto bytes = static_cast<size_t>(width) * 4;
  upperLine_.resize(static_cast<size_t>(width));
  lowerLine_.resize(static_cast<size_t>(width));
  int upperSource = -1, lowerSource = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* out = WindowRow(window, pitch, y) + area.left;
    const Tap& rowTap = rows_[static_cast<size_t>(y - picture.top)];
    // Rows that sample the same game rows alike are the same: at 2x every other row.
    if (y > area.top && rows_[static_cast<size_t>(y - 1 - picture.top)] == rowTap) {
      std::memcpy(out, WindowRow(window, pitch, y - 1) + area.left, bytes);
      continue;
    }
    if (rowTap.source != upperSource) {
      if (rowTap.source == lowerSource) {
        std::swap(upperLine_, lowerLine_);
        std::swap(upperSource, lowerSource);
      } else {
        ScaleLine(rowTap.source, area, upperLine_);
        upperSource = rowTap.source;
      }
    }
    if (rowTap.weight >= 256) {
      std::memcpy(out, upperLine_.data(), bytes);
      continue;
    }
    if (lowerSource != rowTap.source + 1) {
      ScaleLine(rowTap.source + 1, area, lowerLine_);
      lowerSource = rowTap.source + 1;
    }
    const std::uint32_t* upper = upperLine_.data();
    const std::uint32_t* lower = lowerLine_.data();
    for (int x = 0; x < width; ++x) out[x] = Blend(upper[x], lower[x], rowTap.weight);
  }
}

void ScaledPicture::ScaleLine(int source, const Rect& area, std::vector<std::uint32_t>& line) const {
  const std::uint32_t* row = &game_[static_cast<size_t>(source) * view_.GameWidth()];
  const Tap* columnTap = &columns_[static_cast<size_t>(area.left - view_.Picture().left)];
  for (std::uint32_t& pixel : line) pixel = Sample(row, *columnTap++);
}

void ScaledPicture::FillBorders(std::uint8_t* window, int pitch) const {
  const Rect picture = view_.Picture();
  for (int y = 0; y < view_.WindowHeight(); ++y) {
    std::uint32_t* row = WindowRow(window, pitch, y);
    if (y < picture.top || y >= picture.bottom) {
      std::fill(row, row + view_.WindowWidth(), BorderColour);
    } else {
      std::fill(row, row + picture.left, BorderColour);
      std::fill(row + picture.right, row + view_.WindowWidth(), BorderColour);
    }
  }
}

}  // namespace platform

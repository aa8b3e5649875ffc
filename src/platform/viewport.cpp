/*
 * Maps between game and window pixels for a picture scaled to fit and centred. The constructor
 * picks the limiting side and rounds the other, and the three mapping methods use floor or ceiling
 * division on 64-bit products so each window pixel belongs to exactly one game pixel.
 */
#include "platform/viewport.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Whole-number arithmetic keeps the mapping exact at every scale: at 2x, game pixel
// 10 is window pixels 20 and 21 and nothing else, however the products round.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
// Ceiling through floor of the negation: CeilDiv(5, 2) = -FloorDiv(-5, 2) = -(-3) = 3.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

// Sizes below 1 are raised to 1 so no later division is by zero.
Viewport::Viewport(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
    : gameW_(std::max(gameWidth, 1)), gameH_(std::max(gameHeight, 1)),
      windowW_(std::max(windowWidth, 1)), windowH_(std::max(windowHeight, 1)) {
  // Comparing cross products avoids fractions: with game 320x200 and window 1000x700, 200000 <=
  // 224000, so the width limits and the height is (200000 + 160) / 320 = 625, rounded to nearest,
  // giving top (700 - 625) / 2 = 37.
  const std::int64_t widthLimited = std::int64_t{windowW_} * gameH_, heightLimited = std::int64_t{windowH_} * gameW_;
  if (widthLimited <= heightLimited) {
    pictureW_ = windowW_;
    pictureH_ = static_cast<int>(std::max<std::int64_t>((widthLimited + gameW_ / 2) / gameW_, 1));
  } else {
    pictureH_ = windowH_;
    pictureW_ = static_cast<int>(std::max<std::int64_t>((heightLimited + gameH_ / 2) / gameH_, 1));
  }
  left_ = (windowW_ - pictureW_) / 2;
  top_ = (windowH_ - pictureH_) / 2;
}

void Viewport::ToGame(int windowX, int windowY, int& gameX, int& gameY) const {
  // Floor division makes a window pixel just left of or above the picture map to game -1 rather
  // than 0.
  gameX = static_cast<int>(FloorDiv(std::int64_t{windowX - left_} * gameW_, pictureW_));
  gameY = static_cast<int>(FloorDiv(std::int64_t{windowY - top_} * gameH_, pictureH_));
}

Rect Viewport::ToWindow(const Rect& game) const {
  // Ceiling gives the first window pixel whose ToGame is at least g, so at 2x game 10 to 11 maps
  // to window 20 to 22.
  const auto x = [this](int g) { return left_ + static_cast<int>(CeilDiv(std::int64_t{g} * pictureW_, gameW_)); };
  const auto y = [this](int g) { return top_ + static_cast<int>(CeilDiv(std::int64_t{g} * pictureH_, gameH_)); };
  return {x(game.left), y(game.top), x(game.right), y(game.bottom)};
}

Rect Viewport::Covering(const Rect& game) const {
  // Clamping first keeps the area inside the game and right never below left, so an area entirely
  // outside comes out empty.
  const int left = std::clamp(game.left, 0, gameW_), right = std::clamp(game.right, left, gameW_);
  const int top = std::clamp(game.top, 0, gameH_), bottom = std::clamp(game.bottom, top, gameH_);
  // Floor on the near edges and ceiling on the far ones include every window pixel that shows any
  // part of the area.
  return {left_ + static_cast<int>(FloorDiv(std::int64_t{left} * pictureW_, gameW_)),
          top_ + static_cast<int>(FloorDiv(std::int64_t{top} * pictureH_, gameH_)),
          left_ + static_cast<int>(CeilDiv(std::int64_t{right} * pictureW_, gameW_)),
          top_ + static_cast<int>(CeilDiv(std::int64_t{bottom} * pictureH_, gameH_))};
}

}  // namespace platform

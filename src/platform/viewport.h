#pragma once
// Where the game's picture sits in the window. The game always draws at its own size
// (game pixels); the window shows that picture enlarged to fit, centred, and the rest
// of the window is border. Every pointer position, held-pointer band and changed area
// crosses between window and game pixels here, and only here.

#include <cmath>

#include "platform/platform.h"

namespace platform {

// A length or position in game pixels as the screen measures it at a display scale.
inline int ScreenPixels(int gamePixels, double scale) { return static_cast<int>(std::lround(gamePixels * scale)); }

class Viewport {
public:
  Viewport() = default;
  // The largest picture of the game's proportions that fits the window, centred.
  Viewport(int gameWidth, int gameHeight, int windowWidth, int windowHeight);

  int GameWidth() const { return gameW_; }
  int GameHeight() const { return gameH_; }
  int WindowWidth() const { return windowW_; }
  int WindowHeight() const { return windowH_; }
  // The enlarged picture, in window pixels; the window outside it is border.
  Rect Picture() const { return {left_, top_, left_ + pictureW_, top_ + pictureH_}; }

  // The game pixel a window pixel shows; outside the picture the result lies outside
  // the game's area, as the pointer's position would outside a window.
  void ToGame(int windowX, int windowY, int& gameX, int& gameY) const;
  // The window pixels that ToGame takes into a game area: the pointer held there
  // stays over exactly that area.
  Rect ToWindow(const Rect& game) const;
  // The window pixels whose colour depends on a game area: what to show again when
  // that area changed.
  Rect Covering(const Rect& game) const;

private:
  int gameW_ = 1, gameH_ = 1;
  int windowW_ = 1, windowH_ = 1;
  int left_ = 0, top_ = 0, pictureW_ = 1, pictureH_ = 1;
};

}  // namespace platform

#pragma once
// The game's picture at its own size, and the window image it is shown in. The
// screens' copies land in the game's picture; only the window pixels they change are
// scaled again, so a frame costs what changed in it, not the size of the window.

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/viewport.h"

namespace platform {

class ScaledPicture {
public:
  // The spare room around the picture.
  static constexpr std::uint32_t BorderColour = 0x141414;

  ScaledPicture() { Resize(1, 1, 1, 1); }

  // A new game size starts a black picture; a new window size keeps the picture.
  // Either way the whole window is shown again.
  void Resize(int gameWidth, int gameHeight, int windowWidth, int windowHeight);
  // Everything is shown again, borders too, as after the window was uncovered.
  void ShowAll() { allChanged_ = true; }
  const Viewport& View() const { return view_; }

  // Copies `area` of the pixel rows (image coordinates) into the game's picture at
  // game position (x, y); what lies outside the picture is left out.
  void Copy(const PixelRows& pixels, const Rect& area, int x, int y);
  // Writes what changed since the last call into the window image (0x00RRGGBB, rows
  // `pitch` bytes apart, of the viewport's window size) and returns the window areas
  // written.
  const std::vector<Rect>& Show(std::uint8_t* window, int pitch);

  // A pixel of the game's picture, 0x00RRGGBB.
  std::uint32_t GamePixel(int x, int y) const { return game_[y * view_.GameWidth() + x]; }

private:
  // One window column (or row) of the picture takes `weight` 256ths of its colour
  // from game column `source` and the rest from the next one.
  struct Tap {
    int source = 0;
    int weight = 256;
    bool operator==(const Tap&) const = default;
  };
  static std::vector<Tap> Taps(int gameSize, int pictureSize);

  void ShowArea(const Rect& windowArea, std::uint8_t* window, int pitch);
  // The window columns of `area` from one game row.
  void ScaleLine(int source, const Rect& area, std::vector<std::uint32_t>& line) const;
  void FillBorders(std::uint8_t* window, int pitch) const;

  Viewport view_;
  std::vector<std::uint32_t> game_;
  std::vector<Tap> columns_, rows_;
  std::vector<Rect> changed_;  // game areas
  bool allChanged_ = true;
  std::vector<Rect> shown_;
  std::vector<std::uint32_t> upperLine_, lowerLine_;  // kept to spare an allocation per area
};

}  // namespace platform

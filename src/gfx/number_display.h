#pragma once
// A whole number shown as a row of digit sprites on a screen. The digit picture file
// holds one sequence per digit 0 to 9: its last frame is the digit at rest, the
// earlier frames roll, and the frame actions decide how a roll runs and ends.

#include <functional>
#include <memory>
#include <vector>

#include "gfx/display_list.h"
#include "gfx/sprite.h"

class NumberDisplay {
public:
  // Picks the frame a rolling digit starts on, from 0 up to and including lastFrame.
  using StartFramePicker = std::function<int(int lastFrame)>;

  // The digit pictures come loaded, and the start frames from the owner's random
  // numbers, so that every rolling display of the game draws on its one random stream.
  NumberDisplay(DisplayList& screen, std::unique_ptr<Sprite> digitPictures, StartFramePicker startFrame,
                int value, int digits, double x, double y, int spacing, int z);
  NumberDisplay(const NumberDisplay&) = delete;
  NumberDisplay& operator=(const NumberDisplay&) = delete;
  virtual ~NumberDisplay();

  // Shows value modulo 10^digits; returns the part that did not fit (0 when it fits).
  // Rolling digits start on a random frame; the positions left of the number's first
  // digit show 0 at rest at once.
  int SetValue(int value, bool rolling);
  // True sets every digit rolling again; false puts every digit on its resting image.
  void SetRolling(bool rolling);
  void ShowDigits(bool visible);

  const std::vector<Sprite*>& Digits() const { return digits_; }

  double x, y, width = 0, height = 0, z;
  int digitCount;

private:
  double DigitX(int index) const;
  // A random frame among the first frameCount - 1 of the digit's current sequence.
  int RollingFrame(const Sprite& digit) const;
  static int LastFrame(const Sprite& digit, int sequence);

  std::vector<Sprite*> digits_;  // left to right; owned by the screen's display list
  DisplayList& screen_;
  std::unique_ptr<Sprite> template_;
  StartFramePicker startFrame_;
  int spacing_;
};

/*
 * Builds one digit sprite per position from the template, hands each to the screen and keeps raw
 * pointers to them. SetValue and SetRolling later reset the digits from the template and choose
 * each one's sequence (the digit) and its frame.
 */
#include "gfx/number_display.h"

NumberDisplay::NumberDisplay(DisplayList& screen, std::unique_ptr<Sprite> digitPictures,
                             StartFramePicker startFrame, int value, int digits, double x0, double y0,
                             int spacing, int z0)
    : x(x0), y(y0), z(z0), digitCount(digits), screen_(screen), template_(std::move(digitPictures)),
      startFrame_(startFrame), spacing_(spacing) {
  width = static_cast<double>(template_->width + spacing_) * digitCount;
  height = template_->height;
  // This first layout truncates x to whole pixels, while later layouts through DigitX use x
  // unchanged.
  const double left = static_cast<int>(x);
  for (int i = 0; i < digitCount; ++i) {
    auto digit = std::make_unique<Sprite>(template_.get());
    digit->x = left + i * (digit->width + spacing_);
    digit->y = y;
    digit->z = z;
    digit->SetFrame(0, 0);
    digits_.push_back(screen_.Adopt(digit));
  }
  SetValue(value, false);
}

NumberDisplay::~NumberDisplay() {
  // Removes the digits in the reverse of the order they were added.
  for (auto it = digits_.rbegin(); it != digits_.rend(); ++it) screen_.RemoveSprite(*it);
}

double NumberDisplay::DigitX(int index) const { return x + index * (digits_[index]->width + spacing_); }

int NumberDisplay::RollingFrame(const Sprite& digit) const { return startFrame_(digit.frameCount - 1); }

int NumberDisplay::LastFrame(const Sprite& digit, int sequence) {
  // A sequence index out of range falls back to the sprite's own frame count.
  if (sequence < 0 || sequence >= digit.sequenceCount) return digit.frameCount - 1;
  return digit.sequences[sequence]->frameCount - 1;
}

int NumberDisplay::SetValue(int value, bool rolling) {
  // Fills from the right, taking the lowest decimal digit at each step. For 472 with three digits
  // this shows 2, 7, 4 from right to left and returns 0; with two digits it returns 4.
  for (int i = digitCount - 1; i >= 0; --i) {
    Sprite& digit = *digits_[i];
    digit.CopyFrom(template_.get());
    digit.x = DigitX(i);
    digit.y = y;
    digit.z = z;
    const int d = value % 10;
    if (!rolling) {
      digit.stopped = false;
      digit.SetFrame(0, d);
    } else if (value != 0) {
      digit.stopped = false;
      digit.SetFrame(RollingFrame(digit), d);
    } else {
      digit.stopped = true;
      digit.SetFrame(LastFrame(digit, d), d);
    }
    value /= 10;
  }
  return value;
}

void NumberDisplay::SetRolling(bool rolling) {
  for (Sprite* digit : digits_) {
    digit->stopped = !rolling;
    digit->SetFrame(rolling ? RollingFrame(*digit) : LastFrame(*digit, digit->sequenceIndex), -1);
  }
}

void NumberDisplay::ShowDigits(bool visible) {
  for (Sprite* digit : digits_) screen_.ShowSprite(digit, visible);
}

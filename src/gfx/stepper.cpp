/*
 * Draws the stepper into its single frame: it fills the frame with the font's background colour,
 * keys that colour out, and draws the arrows at the edges and the chosen value in the middle.
 * Every change of choice or values goes through Select or SetValues, which redraw the frame. A
 * press arms the stepper, and a release inside it then steps.
 */
#include "gfx/stepper.h"

#include <algorithm>
#include <memory>

#include "gfx/bitmap.h"

namespace {

constexpr int ArrowMargin = 4;

}  // namespace

Stepper::Stepper(Lettering& lettering, std::vector<std::string> values, const FontSpec& font, int width, int height,
                 Ends ends)
    : lettering_(lettering), values_(std::move(values)), font_(font), wraps_(ends == Ends::GoRound) {
  // At least one value is kept, so selected_ always indexes one.
  if (values_.empty()) values_.emplace_back();
  auto image = std::make_unique<Bitmap>();
  image->Allocate(width, height, font_.backColor);
  AddFrame(std::move(image));
  Draw();
}

bool Stepper::HandleMouseDown(int px, int py) {
  // A release steps only if the press also began inside.
  down_ = visible && Contains(px, py);
  return down_;
}

bool Stepper::HandleMouseUp(int px, int py) {
  const bool released = down_ && visible && Contains(px, py);
  down_ = false;
  // With x 20 and width 100, a release at 69 steps back and one at 70 steps forward.
  if (released) Step(px < x + width / 2.0 ? -1 : 1);
  return released;
}

void Stepper::Select(int index) {
  const int last = static_cast<int>(values_.size()) - 1;
  const int chosen = std::clamp(index, 0, last);
  // An unchanged choice, including one held at an end, is not redrawn.
  if (chosen == selected_) return;
  selected_ = chosen;
  Draw();
}

void Stepper::SetValues(std::vector<std::string> values) {
  values_ = std::move(values);
  if (values_.empty()) values_.emplace_back();
  selected_ = std::min(selected_, static_cast<int>(values_.size()) - 1);
  Draw();
}

bool Stepper::Step(int step) {
  const int count = static_cast<int>(values_.size());
  const int before = selected_;
  // The double modulo keeps negative sums in range: with 3 values, 0 - 1 gives (-1 % 3 + 3) % 3 =
  // 2. Without wrapping, Select holds the sum at the ends.
  Select(wraps_ ? ((selected_ + step) % count + count) % count : selected_ + step);
  return selected_ != before;
}

void Stepper::Draw() {
  if (frames.empty()) return;
  Bitmap& image = *frames.front();
  image.fillColor = font_.backColor;
  image.Fill();
  image.SetColorKey(font_.backColor);
  const auto put = [&](const std::string& text, int left, int right, int align) {
    int w = 0, h = 0;
    if (!lettering_.Measure(text, font_, w, h)) return;
    // -1 puts the text at the left margin, 1 ends it at the right margin, and 0 centres it between
    // them.
    const int at = align < 0 ? left : align > 0 ? right - w : left + (right - left - w) / 2;
    // Row 0 of the lettering's surface is a spare row above the image.
    lettering_.Draw(image, text, font_, at, (image.Height() - h) / 2 + 1);
  };
  const int right = image.Width() - ArrowMargin;
  const bool first = selected_ == 0, last = selected_ + 1 == static_cast<int>(values_.size());
  // At an end that stops, the arrow pointing past it is left out.
  if (wraps_ || !first) put("<", ArrowMargin, right, -1);
  if (wraps_ || !last) put(">", ArrowMargin, right, 1);
  put(SelectedText(), ArrowMargin, right, 0);
  // The image changed in place, so the screen must draw it again.
  MarkChanged();
}

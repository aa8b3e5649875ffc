#include "game/eraser.h"

#include "game/blot.h"
#include "game/small_blot.h"

int Eraser::FrameWidth() const {
  const Bitmap* image = displayed.empty() ? nullptr : displayed.front();
  return image ? image->Width() : width;
}

const Bitmap* Eraser::RestImage() const {
  const Sprite* sequence = HasSequences() ? sequences[sequenceIndex].get() : this;
  return sequence->frames.front().get();
}

bool Eraser::Touches(const Sprite& object) const {
  const double r = FrameWidth() * 0.5;
  const Circle other = CircleOf(object);
  const double dx = x + r - other.cx, dy = y + r - other.cy, reach = r + other.r;
  return reach * reach >= dx * dx + dy * dy;
}

bool Eraser::TouchesFree(const SmallBlot& object) const {
  return object.attachedTo != this && Touches(object);
}

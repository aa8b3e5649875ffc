/*
 * Contact tests for the eraser. Its circle has the current frame's width as diameter and its
 * top-left at x, y, and it meets another circle when the centres are no farther apart than the two
 * radii together.
 */
#include "game/hitter.h"

#include "game/ball.h"
#include "game/bullet.h"

int BallHitter::FrameWidth() const {
  // With no frame shown, the body's width stands in.
  const OBitmap* image = displayed.empty() ? nullptr : displayed.front();
  return image ? image->Width() : width;
}

const OBitmap* BallHitter::RestImage() const {
  const OClip* sequence = HasSequences() ? sequences[sequenceIndex].get() : this;
  return sequence->frames.front().get();
}

bool BallHitter::Touches(const OClip& object) const {
  const double r = FrameWidth() * 0.5;
  const Circle other = CircleOf(object);
  const double dx = x + r - other.cx, dy = y + r - other.cy, reach = r + other.r;
  return reach * reach >= dx * dx + dy * dy;
}

bool BallHitter::TouchesFree(const Bullet& object) const {
  return object.attachedTo != this && Touches(object);
}

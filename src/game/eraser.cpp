/*
 * Picks the eraser's frame sizes from the shared per-size looks, runs its lost-life frames and
 * tests contact by circle. SetSize and StartCrumbling reset the frame and its timer; Crumble then
 * moves on one frame per FrameDelay of game time, and FrameWidth gives Touches the current frame's
 * width.
 */
#include "game/eraser.h"

#include <algorithm>

#include "game/small_blot.h"

namespace {
const std::vector<Size> NoFrames;
}

const std::vector<Size>& Eraser::Frames() const {
  // A size with no look gives the empty list, so callers fall back to the body's own width and
  // height.
  return size_ < static_cast<int>(looks_->size()) ? (*looks_)[size_].frames : NoFrames;
}

int Eraser::FrameWidth() const {
  const std::vector<Size>& frames = Frames();
  return frame_ < static_cast<int>(frames.size()) ? frames[frame_].width : width;
}

Size Eraser::RestSize() const {
  const std::vector<Size>& frames = Frames();
  return frames.empty() ? Size{width, height} : frames.front();
}

void Eraser::SetSize(int size) {
  size_ = size >= 0 && size < SizeCount() ? size : 0;
  frame_ = crumbling_ ? 1 : 0;
  if (frame_ >= static_cast<int>(Frames().size())) frame_ = 0;
  frameTimer_ = 0;
}

void Eraser::StartCrumbling() {
  crumbling_ = true;
  frame_ = Frames().size() > 1 ? 1 : 0;
  frameTimer_ = 0;
}

bool Eraser::Crumble(int elapsed) {
  if (!crumbling_) return false;
  frameTimer_ += elapsed;
  if (frameTimer_ < FrameDelay) return false;
  frameTimer_ = 0;
  // With three frames, from frame 1: after 100 ms it shows frame 2, and 100 ms later it returns
  // true.
  if (frame_ + 1 >= static_cast<int>(Frames().size())) return true;
  ++frame_;
  return false;
}

bool Eraser::Touches(const Body& object) const {
  const double r = FrameWidth() * 0.5;
  const Circle other = object.Round();
  // The circle's centre is r in from x and y. Squared distances are compared, which needs no
  // square root.
  const double dx = x + r - other.cx, dy = y + r - other.cy, reach = r + other.r;
  return reach * reach >= dx * dx + dy * dy;
}

bool Eraser::TouchesFree(const SmallBlot& object) const {
  return object.attachedTo != this && Touches(object);
}

int Eraser::SentSteps(int way) {
  // Ways 1, 1, 1 give 0, 1, 2; a change of way or a 0 starts again at 0.
  sentSteps_ = way != 0 && way == way_ ? sentSteps_ + 1 : 0;
  way_ = way;
  return sentSteps_;
}

#pragma once
// Controls and labels made in memory: each look a solid frame of its own colour.
#include <memory>

#include "gfx/clip.h"

// The colour of look i: easy to tell apart, never white.
inline std::uint32_t LookColour(int look) { return 0x100000u * (look + 1) + 0x40; }

// Gives the clip `looks` sequences of one width x height frame each.
template <class Clip>
std::unique_ptr<Clip> WithLooks(std::unique_ptr<Clip> clip, int looks, int width, int height) {
  for (int look = 0; look < looks; ++look) {
    auto frame = std::make_unique<OBitmap>();
    frame->Allocate(width, height, LookColour(look));
    clip->NewSequence()->AddFrame(std::move(frame));
  }
  clip->SetFrame(0, 0);
  return clip;
}

template <class Clip>
std::unique_ptr<Clip> MakeControl(int looks, int width = 40, int height = 20) {
  return WithLooks(std::make_unique<Clip>(), looks, width, height);
}

#pragma once
// Controls and labels made in memory: each look a solid frame of its own colour.
#include <memory>

#include "gfx/sprite.h"

// The colour of look i: easy to tell apart, never white.
inline std::uint32_t LookColour(int look) { return 0x100000u * (look + 1) + 0x40; }

// Gives the sprite `looks` sequences of one width x height frame each.
template <class T>
std::unique_ptr<T> WithLooks(std::unique_ptr<T> sprite, int looks, int width, int height) {
  for (int look = 0; look < looks; ++look) {
    auto frame = std::make_unique<Bitmap>();
    frame->Allocate(width, height, LookColour(look));
    sprite->NewSequence()->AddFrame(std::move(frame));
  }
  sprite->SetFrame(0, 0);
  return sprite;
}

template <class T>
std::unique_ptr<T> MakeControl(int looks, int width = 40, int height = 20) {
  return WithLooks(std::make_unique<T>(), looks, width, height);
}

#pragma once
// Paddle-like objects: the eraser the player steers.

#include "game/body_params.h"
#include "gfx/clip.h"

class Bullet;

// The base of paddles; its own operations do nothing.
class Hitter : public OClip {
public:
  virtual bool TouchesFree(const Bullet&) const { return false; }
  virtual bool Touches(const OClip&) const { return false; }
  virtual void SetBounds(const Rect&) {}

  BodyParams params;
  int leftLimit = 0, rightLimit = 0;  // its circle stays between them
  int highestY = 0, lowestY = 0;      // the difference is the vertical freedom
};

// The eraser. Its size is the index of its picture sequence; frame 0 of a sequence
// is its normal look, the later frames are its lost-life frames.
class BallHitter : public Hitter {
public:
  // Touching counts as contact.
  bool Touches(const OClip& object) const override;
  // As Touches, but a small blot stuck to this eraser is not touched by it.
  bool TouchesFree(const Bullet& object) const override;

  // The width of the current frame image, which decides the eraser's circle.
  int FrameWidth() const;
  // Frame 0 of the current sequence: the eraser at rest.
  const OBitmap* RestImage() const;
};

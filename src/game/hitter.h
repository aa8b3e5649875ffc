#pragma once
// Paddle-like objects: the eraser the player steers.

#include <vector>

#include "game/body_params.h"
#include "gfx/clip.h"

class Bullet;

// The base of paddles; its own operations do nothing.
class Hitter : public OClip {
public:
  virtual bool TouchesFree(const Bullet&) const { return false; }
  virtual bool Touches(const OClip&) const { return false; }
  virtual void SetBounds(const Rect&) {}
  // Steering and rebounds (collide.cpp).
  virtual bool Collide(Bullet&, const Rect&) { return false; }
  virtual void MoveTo(int, int, int, int, int, int, const std::vector<Bullet*>&) {}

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

  // Collisions and steering (collide.cpp). A small blot touching the eraser always
  // rebounds, carried by the eraser's own motion.
  bool Collide(Bullet& mover, const Rect& field) override;
  // Sets the velocity that closes 1/mass of the way to the target (x of the centre,
  // y of the top edge), within the eraser's limits and top speed. An attached small
  // blot at a side edge keeps the eraser from going further that way.
  void MoveTo(int targetX, int targetY, int left, int width, int top, int height,
              const std::vector<Bullet*>& bullets) override;

  // The width of the current frame image, which decides the eraser's circle.
  int FrameWidth() const;
  // Frame 0 of the current sequence: the eraser at rest.
  const OBitmap* RestImage() const;
};

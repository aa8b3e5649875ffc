#pragma once
// The eraser the player steers.

#include <vector>

#include "game/body_params.h"
#include "gfx/sprite.h"

class SmallBlot;

// The eraser. Its size is the index of its picture sequence; frame 0 of a sequence
// is its normal look, the later frames are its lost-life frames.
class Eraser final : public Sprite {
public:
  // Touching counts as contact.
  bool Touches(const Sprite& object) const;
  // As Touches, but a small blot stuck to this eraser is not touched by it.
  bool TouchesFree(const SmallBlot& object) const;

  // Collisions and steering (collide.cpp). A small blot touching the eraser always
  // rebounds, carried by the eraser's own motion.
  bool Collide(SmallBlot& mover, const Rect& field);
  // Sets the velocity that closes 1/mass of the way to the target (x of the centre,
  // y of the top edge), within the eraser's limits and top speed. An attached small
  // blot at a side edge keeps the eraser from going further that way.
  void MoveTo(int targetX, int targetY, int left, int width, int top, int height,
              const std::vector<SmallBlot*>& smallBlots);

  // The width of the current frame image, which decides the eraser's circle.
  int FrameWidth() const;
  // Frame 0 of the current sequence: the eraser at rest.
  const Bitmap* RestImage() const;

  BodyParams params;
  int leftLimit = 0, rightLimit = 0;  // its circle stays between them
  int highestY = 0, lowestY = 0;      // the difference is the vertical freedom
};

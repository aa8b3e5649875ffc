#pragma once
// The eraser the player steers.

#include <memory>
#include <vector>

#include "game/body.h"

class SmallBlot;

// How an eraser of one size looks, as numbers read from its picture: frame 0 at
// rest, then its lost-life frames, the last of which ends it.
struct EraserLook {
  std::vector<Size> frames;
};

class Eraser final : public Body {
public:
  // Milliseconds of game time each lost-life frame lasts.
  static constexpr int FrameDelay = 100;

  // The looks of every size, which outlive the eraser.
  explicit Eraser(const std::vector<EraserLook>& looks) : looks_(&looks) {}

  // Touching counts as contact.
  bool Touches(const Body& object) const;
  // As Touches, but a small blot stuck to this eraser is not touched by it.
  bool TouchesFree(const SmallBlot& object) const;

  // Collisions and steering (collide.cpp). A small blot touching the eraser always
  // rebounds, carried by the eraser's own motion.
  bool Collide(SmallBlot& mover);
  // Sets the velocity that closes 1/mass of the way to the target (x of the centre,
  // y of the top edge), within the eraser's limits and its top speed times topShare.
  // An attached small blot at a side edge keeps the eraser from going further that way.
  void MoveTo(int targetX, int targetY, int left, int width, int top, int height,
              const std::vector<std::unique_ptr<SmallBlot>>& smallBlots, double topShare = 1.0);
  // Counts the steps it has been sent the same way across (-1 left, 1 right, 0
  // neither) and gives their number, for keyboard steering that speeds up.
  int SentSteps(int way);

  // The width of the frame shown, which decides the eraser's circle.
  int FrameWidth() const;
  // The eraser at rest in its current size.
  Size RestSize() const;
  int SizeCount() const { return static_cast<int>(looks_->size()); }
  int SizeIndex() const { return size_; }
  // Another size; a lost life under way starts its frames again, in the new size.
  void SetSize(int size);

  // Out of play since the small blot was lost: it plays its lost-life frames.
  bool Crumbling() const { return crumbling_; }
  // The frame shown: 0 at rest, then the lost-life frames.
  int Frame() const { return frame_; }
  void StartCrumbling();
  // Counts game time through the lost-life frames; true once the last is over.
  bool Crumble(int elapsed);

  int leftLimit = 0, rightLimit = 0;  // its circle stays between them
  int highestY = 0, lowestY = 0;      // the difference is the vertical freedom

private:
  const std::vector<Size>& Frames() const;

  const std::vector<EraserLook>* looks_;
  int size_ = 0;
  int frame_ = 0;
  // Playing its lost-life frames; a new size starts them again from the first.
  bool crumbling_ = false;
  int frameTimer_ = 0;
  int way_ = 0, sentSteps_ = 0;
};

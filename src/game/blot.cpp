/*
 * Recolours a blot, or removes it, by playing its change frames first; then it jumps to the new
 * colour's sequence or dies.
 */
#include "game/blot.h"

Circle CircleOf(const Sprite& sprite) {
  const double r = sprite.width * 0.5;
  return {sprite.x + r, sprite.y + r, r};
}

void Blot::SetColour(int newColour) {
  const int sequence = sequenceIndex;
  SetFrame(ChangeFrame, -1);
  SetFrameAction(ActionJump, 0, newColour, LastChangeFrame, sequence);
  // Cleared so the frames play again.
  stopped = false;
  colour = newColour;
}

void Blot::StartRemoval() {
  const int sequence = sequenceIndex;
  SetFrame(ChangeFrame, -1);
  SetFrameAction(ActionDie, LastChangeFrame, sequence, LastChangeFrame, sequence);
  stopped = false;
}

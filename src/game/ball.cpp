/*
 * A clip's circle spans its width from the top-left corner; colour change and removal restart the
 * change frames, then jump or die in the sequence the ball had.
 */
#include "game/ball.h"

Circle CircleOf(const OClip& clip) {
  const double r = clip.width * 0.5;
  return {clip.x + r, clip.y + r, r};
}

void Ball::SetColour(int newColour) {
  const int sequence = sequenceIndex;
  SetFrame(ChangeFrame, -1);
  SetFrameAction(ActionJump, 0, newColour, LastChangeFrame, sequence);
  stopped = false;
  colour = newColour;
}

void Ball::StartRemoval() {
  const int sequence = sequenceIndex;
  SetFrame(ChangeFrame, -1);
  SetFrameAction(ActionDie, LastChangeFrame, sequence, LastChangeFrame, sequence);
  stopped = false;
}

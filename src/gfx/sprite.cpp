/*
 * Keeps a sprite's images and animation state. A sprite holds either its own frames or child
 * sequences: adding a frame drops any sequences and making a sequence drops any frames, each time
 * resetting the state. A child points back to its parent and passes its bounds and shown frame up
 * to it, so the parent's first displayed entry is the selected child's frame. Animate counts down
 * life and frame time and, once a frame's delay has passed, applies that frame's action, which may
 * step, jump, stop, raise an event or end the sprite.
 */
#include "gfx/sprite.h"

#include <algorithm>

Sprite::Sprite() { ResetState(); }

Sprite::Sprite(const Sprite* source) {
  ResetState();
  CopyFrom(source);
}

Sprite::~Sprite() { ClearImages(); }

void Sprite::ResetState() {
  width = height = 0;
  x = y = z = vx = vy = vz = 0;
  frameIndex = frameCount = sequenceIndex = sequenceCount = 0;
  visible = true;
  stopped = false;
  moving = true;
  blended = false;
  parent = nullptr;
  forceRedraw = false;
  life = -1;
  frameDelay = 100;
  lastX = lastY = curX = curY = curZ = lastFrameId = 0;
  lastVisible = false;
  frameTimer = 0;
  // Leaves a null first entry for ShowImage to overwrite; later calls come after ClearImages, so
  // the list holds just this entry.
  displayed.push_back(nullptr);
}

void Sprite::ClearImages() {
  while (!sequences.empty()) sequences.pop_back();
  while (!frames.empty()) frames.pop_back();
  displayed.clear();
}

int Sprite::FrameId() const {
  // Sequence 2 at its frame 5 gives 2005, which stays distinct while each sequence has fewer than
  // 1000 frames.
  if (HasSequences()) return sequenceIndex * 1000 + sequences[sequenceIndex]->frameIndex;
  return frameIndex;
}

void Sprite::ShowImage(Bitmap* image) {
  // Only the first entry is replaced; entries a subclass appended after it stay shown.
  if (displayed.empty()) displayed.push_back(image);
  else displayed[0] = image;
}

void Sprite::GrowBounds(int w, int h) {
  width = std::max(width, w);
  height = std::max(height, h);
}

Sprite* Sprite::NewSequence() {
  if (HasFrames()) {
    ClearImages();
    ResetState();
  }
  auto sequence = std::make_unique<Sprite>();
  sequence->parent = this;
  sequences.push_back(std::move(sequence));
  sequenceCount = static_cast<int>(sequences.size());
  return sequences.back().get();
}

void Sprite::AddFrame(std::unique_ptr<Bitmap> bitmap) {
  if (HasSequences()) {
    ClearImages();
    ResetState();
  }
  if (!bitmap) return;
  GrowBounds(bitmap->Width(), bitmap->Height());
  frames.push_back(std::move(bitmap));
  frameCount = static_cast<int>(frames.size());
  // The first frame stays shown as later frames are added; the parent's bounds become the largest
  // of all its children.
  ShowImage(frames.front().get());
  if (parent) {
    parent->GrowBounds(width, height);
    parent->ShowImage(frames.front().get());
  }
}

void Sprite::SetFrame(int frame, int sequence) {
  if (HasFrames()) {
    frameTimer = 0;
    // An out-of-range frame goes back to 0, so stepping past the last frame wraps: with 4 frames,
    // SetFrame(4) shows frame 0.
    if (frame < 0 || frame >= frameCount) frame = 0;
    frameIndex = frame;
    OnFrameChanged();
    ShowImage(frames[frame].get());
    if (parent) {
      parent->ShowImage(frames[frame].get());
      parent->OnFrameChanged();
    }
  } else if (HasSequences()) {
    // A sequence of -1 keeps the current one; any other out-of-range value selects sequence 0.
    if (sequence != -1) sequenceIndex = (sequence < 0 || sequence >= sequenceCount) ? 0 : sequence;
    Sprite& selected = *sequences[sequenceIndex];
    frameCount = selected.frameCount;
    // The child's own SetFrame also shows its frame on this sprite, its parent.
    selected.SetFrame(frame, -1);
    frameIndex = selected.frameIndex;
    OnFrameChanged();
  }
}

void Sprite::SetFrameAction(int action, int p1, int p2, int frame, int sequence) {
  if (HasFrames()) {
    // Out of range means the last frame, which is how a loader can set the action of the frame it
    // just added.
    if (frame < 0 || frame >= frameCount) frame = frameCount - 1;
    Bitmap& image = *frames[frame];
    image.frameAction = action;
    image.actionParam1 = p1;
    image.actionParam2 = p2;
  } else if (HasSequences()) {
    if (sequence < 0 || sequence >= sequenceCount) sequence = 0;
    sequences[sequence]->SetFrameAction(action, p1, p2, frame, -1);
  }
}

void Sprite::SetFrameDelay(int delay, int sequence) {
  if (!HasSequences()) {
    frameDelay = delay;
  } else if (sequence < 0 || sequence >= sequenceCount) {
    for (auto& s : sequences) s->frameDelay = delay;
  } else {
    sequences[sequence]->frameDelay = delay;
  }
}

void Sprite::SetColorKeyAll(std::int64_t key) {
  for (auto& frame : frames) frame->SetColorKey(key);
  for (auto& sequence : sequences) sequence->SetColorKeyAll(key);
}

void Sprite::CopyFrom(const Sprite* source) {
  // A source holding both kinds of images is refused and leaves this sprite as it was.
  if (!source || (source->HasFrames() && source->HasSequences())) return;
  ClearImages();
  ResetState();
  width = source->width;
  height = source->height;
  for (const auto& frame : source->frames) AddFrame(std::make_unique<Bitmap>(*frame));
  for (const auto& sourceSequence : source->sequences) {
    auto sequence = std::make_unique<Sprite>();
    // The child is copied before its parent is set, so its AddFrame calls do not touch this
    // sprite; the lines below show the first sequence's first frame instead.
    sequence->CopyFrom(sourceSequence.get());
    sequence->parent = this;
    sequences.push_back(std::move(sequence));
  }
  sequenceCount = static_cast<int>(sequences.size());
  if (HasSequences() && !HasFrames()) {
    frameCount = sequences.front()->frameCount;
    if (frameCount != 0) ShowImage(sequences.front()->frames.front().get());
  }
}

void Sprite::Animate(int elapsed) {
  // A zero delay freezes the sprite altogether, its life included; an unlimited life of -1 is
  // never counted down.
  if (frameDelay == 0) return;
  if (life > 0) life = std::max(life - elapsed, 0);
  if (!HasFrames()) {
    // A parent with sequences ages itself but animates only the selected child; its own frame
    // timer is not used.
    if (HasSequences()) sequences[sequenceIndex]->Animate(elapsed);
    return;
  }
  frameTimer += elapsed;
  if (frameTimer < frameDelay) return;
  // The stop flag travels through the parent, so a stop set in one sequence still holds after
  // another sequence is selected.
  if (parent) stopped = parent->stopped;
  ApplyFrameAction();
  if (parent) parent->stopped = stopped;
  // At most one step per call: with delay 100 and 250 ms elapsed, the frame advances once and the
  // surplus time is dropped.
  frameTimer = 0;
}

void Sprite::ApplyFrameAction() {
  const Bitmap& frame = *frames[frameIndex];
  const int p1 = frame.actionParam1, p2 = frame.actionParam2;
  switch (frame.frameAction) {
    case ActionEvent:
      // Events and deaths go to the owner, which is the parent for a child sequence.
      Owner().OnFrameEvent(p1, p2);
      [[fallthrough]];
    case ActionNext:
      if (!stopped && frameCount >= 2) SetFrame(frameIndex + 1, -1);
      break;
    case ActionStop:
      stopped = true;
      break;
    case ActionDie:
      Owner().life = 0;
      Owner().OnDeath();
      break;
    case ActionJump:
      if (stopped) break;
      // p1 is the frame and p2 the sequence; in a child, a p2 other than -1 switches the parent's
      // sequence.
      if (parent && p2 != -1) parent->SetFrame(p1, p2);
      else SetFrame(p1, -1);
      break;
    case ActionJumpStop:
      // Here a p2 of 1000 keeps the jump within this sprite. The jump happens even when already
      // stopped, and the stop follows it.
      if (parent && p2 != 1000) parent->SetFrame(p1, p2);
      else SetFrame(p1, -1);
      stopped = true;
      break;
    default:
      break;
  }
}

/*
 * Runs one screen of the game: it owns a list of clips, some of which are controls also listed
 * separately for input, and draws them into its own back buffer. Mouse and key events come in
 * window coordinates, are shifted by the screen's origin and are offered to the visible or focused
 * controls. Each tick moves clips along their paths or velocities, animates them, removes those
 * whose life reached zero and redraws either everything or only the merged changed rectangles
 * before presenting them through the owner. Screens stack through a shared slot pointer: Show puts
 * this screen into it and remembers the one before, and Close puts that one back.
 */
#include "shell/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "shell/window.h"

OEngine* CurrentScreen = nullptr;

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

OEngine::OEngine(OWindow& owner, int left, int top, int width, int height)
    : owner_(owner), width_(width), height_(height), left_(left), top_(top) {}

OEngine::~OEngine() {
  backBuffer_.reset();
  controls_.clear();
  ClearClips();
}

void OEngine::ClearClips() { clips_.clear(); }

// The pointer is taken by reference and moved out only on success, so a rejected clip stays with
// the caller.
bool OEngine::AddClip(std::unique_ptr<OClip>& clip) {
  if (!clip || !clip->HasImages()) return false;
  clips_.push_back(std::move(clip));
  return true;
}

bool OEngine::AddControl(std::unique_ptr<OClipControl>& control) {
  if (!control || !control->HasImages()) return false;
  // The raw pointer is recorded before the move; the clip list owns the control and controls_ only
  // refers to it.
  controls_.push_back(control.get());
  clips_.push_back(std::move(control));
  return true;
}

OEngine::ClipList::iterator OEngine::Find(const OClip* clip) {
  return std::find_if(clips_.begin(), clips_.end(), [clip](const auto& c) { return c.get() == clip; });
}

OEngine::ClipList::iterator OEngine::RemoveAt(ClipList::iterator it) {
  const OClip& clip = **it;
  // For each image, the box spanning its last drawn place and its current one is marked dirty, so
  // the next dirty pass paints the background over where the clip was.
  for (const OBitmap* image : clip.displayed) {
    if (!image) continue;
    const int oldX = clip.lastX + image->xOffset, oldY = clip.lastY + image->yOffset;
    const int newX = static_cast<int>(image->xOffset + clip.x), newY = static_cast<int>(image->yOffset + clip.y);
    dirty_.push_back({std::min(oldX, newX), std::min(oldY, newY), std::max(oldX, newX) + image->Width(),
                      std::max(oldY, newY) + image->Height()});
  }
  // A control destroyed here must not stay behind in the control list as a dangling pointer.
  std::erase_if(controls_, [&clip](const OClipControl* control) { return control == &clip; });
  // Returns the following iterator so OnTick can keep walking the list while removing.
  return clips_.erase(it);
}

bool OEngine::RemoveClip(OClip* clip) {
  auto it = Find(clip);
  if (it == clips_.end()) return false;
  RemoveAt(it);
  return true;
}

void OEngine::RemoveControl(OClipControl* control) {
  RemoveClip(control);
  std::erase(controls_, control);
}

void OEngine::SortClips() {
  // Stable, so clips of equal depth keep their order.
  clips_.sort([](const auto& a, const auto& b) { return a->z > b->z; });
}

// ---- Input routing -------------------------------------------------------

OClipControl* OEngine::OnMouseMove(int x, int y) {
  x -= left_, y -= top_;
  OClipControl* result = nullptr;
  // Every visible control is told of the move, and the last one that reports handling it is
  // returned.
  for (OClipControl* control : controls_) {
    if (control->visible && control->HandleMouseMove(x, y, leftButtonHeld_)) result = control;
  }
  return result;
}

OClipControl* OEngine::OnLButtonDown(int x, int y) {
  x -= left_, y -= top_;
  leftButtonHeld_ = true;
  OClipControl* result = nullptr;
  for (OClipControl* control : controls_) {
    if (control->visible && control->HandleMouseDown(x, y)) result = control;
  }
  return result;
}

OClipControl* OEngine::OnLButtonUp(int x, int y) {
  x -= left_, y -= top_;
  leftButtonHeld_ = false;
  OClipControl* result = nullptr;
  for (OClipControl* control : controls_) {
    // The scan stops at the first control that handles the release while pressed, which gets the
    // click; every control scanned before it, visible or not, has its pressed state cleared.
    if (control->visible && control->HandleMouseUp(x, y)) {
      result = control;
      if (control->pressed) {
        OnButtonClick(control);
        return control;
      }
    }
    control->pressed = false;
  }
  return result;
}

void OEngine::OnChar(char character, int modifiers) {
  for (OClipControl* control : controls_) {
    if (control->focused) control->HandleChar(character, modifiers);
  }
}

int OEngine::OnKeyDown(int key, int modifiers) {
  if (key == platform::KeyTab) {
    const size_t n = controls_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!controls_[i]->focused) continue;
      controls_[i]->SetFocus(false);
      const size_t next = (i + 1) % n;
      controls_[next]->SetFocus(true);
      if (next <= i) break;  // wrapped: the scan has seen every control
      i = next;              // continue after the newly focused control
    }
    return 0;
  }
  const bool paste = (modifiers & platform::ModCtrl) &&
                     (key == 'V' || key == platform::KeyInsert || key == platform::KeyNumpad0);
  if (paste) {
    // At most 100 characters are asked for into 101 zeroed bytes.
    char text[101] = {};
    owner_.ReadClipboardText(text, 100);
    for (const char* c = text; *c; ++c) {
      for (OClipControl* control : controls_) {
        if (control->focused) control->HandleChar(*c, 0);
      }
    }
    return 0;
  }
  for (OClipControl* control : controls_) {
    if (control->focused) control->HandleKey(key, modifiers);
  }
  return 0;
}

// ---- Showing and closing -------------------------------------------------

void OEngine::Show(OEngine** slot) {
  // The back buffer is made even when no slot is given, in which case the screen is not put on the
  // stack.
  backBuffer_ = std::make_unique<OBitmap>(width_, height_);
  if (!slot) return;
  slot_ = slot;
  previous_ = *slot;
  *slot = this;
  // The screen underneath is told to skip its next tick's drawing.
  if (previous_) previous_->skipNextRedraw_ = true;
  SortClips();
  Redraw();
  int x = 0, y = 0;
  owner_.GetCursorClientPos(x, y);
  // A move at the current cursor gives the controls their hover state without waiting for the
  // pointer to move.
  OnMouseMove(x, y);
}

OEngine* OEngine::Close(int result) {
  backBuffer_.reset();
  // Without a slot or a screen underneath, nothing is restored and previous_ is returned as it
  // stands.
  if (!previous_ || !slot_) return previous_;
  OEngine* previous = previous_;
  *slot_ = previous;
  previous->Redraw();
  int x = 0, y = 0;
  owner_.GetCursorClientPos(x, y);
  // The restored screen is redrawn and told where the pointer is before it learns of the child's
  // result.
  previous->OnMouseMove(x, y);
  previous->OnChildClosed(this, result);
  previous_ = nullptr;
  slot_ = nullptr;
  skipNextRedraw_ = true;
  return nullptr;
}

// ---- Ticks and motion ----------------------------------------------------

void OEngine::MotionStep(OClip& clip, double k) {
  if (!clip.moving) return;
  if (clip.path.empty()) {
    clip.x += clip.vx * k;
    clip.y += clip.vy * k;
    clip.z += clip.vz * k;
    return;
  }
  const PointSpeed target = clip.path.front();
  // On a path, the clip heads for the first waypoint at that waypoint's speed, ignoring its
  // velocity.
  const double dx = target.x - clip.x, dy = target.y - clip.y, s = target.speed;
  double sx = 0, sy = 0;
  // Near-zero differences are treated as straight vertical or horizontal moves, so dy / dx below
  // never divides by about zero.
  const bool vertical = std::fabs(dx) < 0.00001, horizontal = std::fabs(dy) < 0.00001;
  if (vertical) sx = 0, sy = Sign(dy) * s;
  if (horizontal) sy = 0, sx = Sign(dx) * s;
  if (!vertical && !horizontal) {
    const double m = std::fabs(dy / dx);
    // The speed is split along the direction: with dx = 3, dy = 4 and speed 5, m = 4/3, so sx =
    // sqrt(25 / (16/9 + 1)) = 3 and sy = 4.
    sx = Sign(dx) * std::sqrt(s * s / (m * m + 1));
    sy = Sign(dy) * std::fabs(sx) * m;
  }
  sx *= k;
  sy *= k;
  const double ex = clip.x - target.x, ey = clip.y - target.y;
  // When the step would reach or pass the waypoint, the clip lands on it exactly instead of
  // overshooting.
  if (ex * ex + ey * ey > sx * sx + sy * sy) {
    clip.x += sx;
    clip.y += sy;
    return;
  }
  clip.x = target.x;
  clip.y = target.y;
  clip.path.pop_front();
  if (!clip.path.empty()) {
    clip.OnWaypoint(target);
    OnClipWaypoint(&clip, target);
  } else {
    clip.OnPathDone(target);
    OnClipPathDone(&clip, target);
    // After the last waypoint the velocity is cleared, so the clip does not drift on once its path
    // is done.
    clip.vx = clip.vy = 0;
  }
}

void OEngine::OnTick(int elapsed) {
  const int interval = std::max(owner_.GetTickInterval(), 1);
  // k counts whole tick intervals elapsed, capped at 5: 50 ms at a 20 ms interval gives 2. The
  // interval is raised to at least 1 to avoid dividing by zero.
  const double k = std::min(static_cast<double>(elapsed / interval), 5.0);
  for (auto it = clips_.begin(); it != clips_.end();) {
    OClip& clip = **it;
    MotionStep(clip, k);
    clip.Animate(elapsed);
    if (clip.life == 0) {
      // The callbacks run before RemoveAt, which destroys the clip.
      OnClipRemoved(&clip);
      clip.OnDeath();
      it = RemoveAt(it);
    } else {
      ++it;
    }
  }
  // The skip flag is consumed only after motion and animation, so a skipped tick still moves the
  // clips.
  if (skipNextRedraw_) {
    skipNextRedraw_ = false;
    return;
  }
  if (redrawMode == RedrawFull) Redraw();
  else if (redrawMode == RedrawDirtyRects) RedrawDirty();
}

// ---- Drawing -------------------------------------------------------------

void OEngine::PresentArea(const Rect& area) {
  // Drawing happens even when presenting is off; only showing it is held back.
  if (presenting) owner_.Present(backBuffer_.get(), left_, top_, area);
}

void OEngine::Redraw() {
  if (!backBuffer_) return;
  backBuffer_->fillColor = backgroundColor;
  backBuffer_->Fill();
  for (auto& clipPtr : clips_) {
    OClip& clip = *clipPtr;
    clip.lastX = clip.curX = static_cast<int>(clip.x);
    clip.lastY = clip.curY = static_cast<int>(clip.y);
    // Record what is now on screen, so that a clip moving before the next dirty pass
    // gets its old place erased.
    clip.lastVisible = clip.visible;
    clip.lastFrameId = clip.FrameId();
    if (!clip.visible) continue;
    for (const OBitmap* image : clip.displayed) {
      if (!image) continue;
      if (clip.blended) {
        // Blended images get the unrounded position, the others the truncated one.
        backBuffer_->DrawBlended(image, image->xOffset + clip.x, image->yOffset + clip.y);
      } else {
        backBuffer_->Draw(image, static_cast<int>(image->xOffset + clip.x),
                          static_cast<int>(image->yOffset + clip.y));
      }
    }
  }
  PresentArea({0, 0, width_, height_});
}

void OEngine::MergeDirty(Rect r) {
  // Every rectangle overlapping r is absorbed into r's bounding box and removed, so overlapping
  // changes are filled and drawn once; empty rectangles are never kept.
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    if (Overlaps(*it, r)) {
      r = {std::min(r.left, it->left), std::min(r.top, it->top), std::max(r.right, it->right),
           std::max(r.bottom, it->bottom)};
      it = dirty_.erase(it);
    } else {
      ++it;
    }
  }
  if (r.left < r.right && r.top < r.bottom) dirty_.push_back(r);
}

void OEngine::DrawClipPart(OClip& clip, const Rect& area) {
  // The clip's own box limits the drawing, then each image is cut to its own box and to that area,
  // with local giving the part in image coordinates.
  const Rect clipRect{clip.curX, clip.curY, clip.curX + clip.width, clip.curY + clip.height};
  if (!Overlaps(clipRect, area)) return;
  const Rect cut = Intersection(clipRect, area);
  for (const OBitmap* image : clip.displayed) {
    if (!image) continue;
    const int ix = static_cast<int>(image->xOffset + clip.x), iy = static_cast<int>(image->yOffset + clip.y);
    const Rect part = Intersection({ix, iy, ix + image->Width(), iy + image->Height()}, cut);
    if (part.left >= part.right || part.top >= part.bottom) continue;
    const Rect local{part.left - ix, part.top - iy, part.right - ix, part.bottom - iy};
    if (clip.blended) {
      backBuffer_->DrawBlended(image, image->xOffset + clip.x, image->yOffset + clip.y, local);
    } else {
      backBuffer_->Draw(image, ix, iy, local);
    }
  }
}

void OEngine::RedrawDirty() {
  if (!backBuffer_) return;
  for (auto& clipPtr : clips_) {
    OClip& clip = *clipPtr;
    const int frameId = clip.FrameId();
    clip.curX = static_cast<int>(clip.x);
    clip.curY = static_cast<int>(clip.y);
    clip.curZ = static_cast<int>(clip.z);
    // Blended clips count as changed on every pass; otherwise visibility, the redraw flag, the
    // whole-pixel position or the frame must differ.
    const bool changed = clip.blended || clip.visible != clip.lastVisible || clip.forceRedraw ||
                         clip.curX != clip.lastX || clip.curY != clip.lastY || frameId != clip.lastFrameId;
    if (changed) {
      // The old place is erased only if the clip was showing there.
      if (clip.lastVisible) {
        MergeDirty({clip.lastX, clip.lastY, clip.lastX + clip.width, clip.lastY + clip.height});
      }
      MergeDirty({clip.curX, clip.curY, clip.curX + clip.width, clip.curY + clip.height});
    }
    clip.lastX = clip.curX;
    clip.lastY = clip.curY;
    clip.lastVisible = clip.visible;
    clip.lastFrameId = frameId;
  }
  backBuffer_->fillColor = backgroundColor;
  // Each dirty rectangle is refilled and then every visible clip is drawn into it in list order,
  // so depth is kept inside the rectangle.
  for (const Rect& r : dirty_) {
    backBuffer_->Fill(r);
    for (auto& clip : clips_) {
      if (clip->visible) DrawClipPart(*clip, r);
    }
  }
  // Presenting waits until every rectangle is drawn.
  for (const Rect& r : dirty_) PresentArea(r);
  dirty_.clear();
}

void OEngine::RedrawBelow() {
  // The stack is redrawn from the bottom up, each screen before the one above it; this screen
  // itself is not redrawn.
  if (!previous_) return;
  previous_->RedrawBelow();
  previous_->Redraw();
}

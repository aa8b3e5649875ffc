/*
 * A screen owns its sprite list and keeps a parallel list of non-owning pointers to the controls
 * in it. Mouse input is shifted into screen coordinates and offered to every visible control. Keys
 * either move a keyboard focus, which is shown by a frame sprite, or go to the controls with the
 * typing flag set. Show and Close chain screens through previous_ and the owner's current screen.
 * Each tick moves and animates the sprites and removes dead ones. It then redraws the whole back
 * buffer or only the dirty rectangles, and presents the result to the window.
 */
#include "shell/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "shell/window.h"

namespace {

// Rectangles are half-open, so two rectangles that only share an edge (a.right == b.left) don't
// overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The result is empty (left >= right or top >= bottom) when the rectangles don't overlap, and
// callers test for that.
Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Zero maps to zero, so an axis with no distance gets no speed.
double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The focus mark: a frame in ink, a little outside the control, drawn over it.
constexpr std::uint32_t FocusInk = 0x8000B4;
// The frame's background takes this colour and is then made transparent as the colour key, so only
// the four bars show.
constexpr std::uint32_t FocusKey = 0x000100;
constexpr int FocusMargin = 3, FocusLine = 2;

// For example, a 40x20 control gives a 46x26 frame with 2-pixel bars. Since the mark is placed 3
// pixels up and left, one pixel of gap stays between the bars and the control.
std::unique_ptr<Bitmap> FocusFrame(int width, int height) {
  auto frame = std::make_unique<Bitmap>();
  frame->Allocate(width + 2 * FocusMargin, height + 2 * FocusMargin, FocusKey);
  frame->fillColor = FocusInk;
  const int w = frame->Width(), h = frame->Height();
  frame->Fill(Rect{0, 0, w, FocusLine});
  frame->Fill(Rect{0, h - FocusLine, w, h});
  frame->Fill(Rect{0, 0, FocusLine, h});
  frame->Fill(Rect{w - FocusLine, 0, w, h});
  frame->SetColorKey(FocusKey);
  return frame;
}

// Tab and a gamepad's d-pad step through the controls; Shift+Tab, up and left go back.
int FocusStep(int key, int modifiers) {
  // Any other key gives 0, which OnKeyDown reads as not a focus key.
  switch (key) {
    case platform::KeyTab: return (modifiers & platform::ModShift) ? -1 : 1;
    case platform::KeyPadDown: case platform::KeyPadRight: return 1;
    case platform::KeyPadUp: case platform::KeyPadLeft: return -1;
    default: return 0;
  }
}

// Reading order: rows from the top, left to right within a row.
bool ReadsBefore(const Control* a, const Control* b) {
  // Rows are compared on the truncated y, so y values of 10.2 and 10.9 count as one row and are
  // then ordered by x.
  if (static_cast<int>(a->y) != static_cast<int>(b->y)) return a->y < b->y;
  return a->x < b->x;
}

}  // namespace

Screen::Screen(Window& owner, int left, int top, int width, int height)
    : owner_(owner), width_(width), height_(height), left_(left), top_(top) {}

// Control pointers are dropped before the sprites that own them are destroyed.
Screen::~Screen() {
  backBuffer_.reset();
  controls_.clear();
  ClearSprites();
}

void Screen::ClearSprites() { sprites_.clear(); }

// A refused sprite (null or without images) stays with the caller. An accepted one leaves the
// caller's pointer empty.
bool Screen::AddSprite(std::unique_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->HasImages()) return false;
  sprites_.push_back(std::move(sprite));
  return true;
}

// The control goes into both lists: sprites_ owns it and controls_ only points into it.
bool Screen::AddControl(std::unique_ptr<Control>& control) {
  if (!control || !control->HasImages()) return false;
  controls_.push_back(control.get());
  sprites_.push_back(std::move(control));
  return true;
}

Screen::SpriteList::iterator Screen::Find(const Sprite* sprite) {
  return std::find_if(sprites_.begin(), sprites_.end(), [sprite](const auto& c) { return c.get() == sprite; });
}

Screen::SpriteList::iterator Screen::RemoveAt(SpriteList::iterator it) {
  // For each image, the dirty area spans both the last drawn place and the current position. For
  // example, lastX 10, x 30 and width 20 give 10..50, so the next dirty pass erases wherever the
  // sprite showed.
  const Sprite& sprite = **it;
  for (const Bitmap* image : sprite.displayed) {
    if (!image) continue;
    const int oldX = sprite.lastX + image->xOffset, oldY = sprite.lastY + image->yOffset;
    const int newX = static_cast<int>(image->xOffset + sprite.x), newY = static_cast<int>(image->yOffset + sprite.y);
    dirty_.push_back({std::min(oldX, newX), std::min(oldY, newY), std::max(oldX, newX) + image->Width(),
                      std::max(oldY, newY) + image->Height()});
  }
  // A control destroyed here must not stay behind in the control list as a dangling pointer.
  std::erase_if(controls_, [&sprite](const Control* control) { return control == &sprite; });
  // Clearing the focus here keeps focus_ from pointing at the destroyed sprite, and the mark is
  // hidden with it.
  if (focus_ == &sprite) {
    focus_ = nullptr;
    if (focusMark_) focusMark_->visible = false;
  }
  // Returns the next iterator, which lets OnTick remove sprites while walking the list.
  return sprites_.erase(it);
}

// A sprite that isn't on this screen leaves everything untouched.
bool Screen::RemoveSprite(Sprite* sprite) {
  auto it = Find(sprite);
  if (it == sprites_.end()) return false;
  RemoveAt(it);
  return true;
}

void Screen::RemoveControl(Control* control) {
  RemoveSprite(control);
  std::erase(controls_, control);
}

// Sprites are sorted by descending z: higher z is drawn first, so lower z ends up in front.
void Screen::SortSprites() {
  // Stable, so sprites of equal depth keep their order.
  sprites_.sort([](const auto& a, const auto& b) { return a->z > b->z; });
}

// ---- Input routing -------------------------------------------------------

Control* Screen::OnMouseMove(int x, int y) {
  // Converts window coordinates to screen-local ones.
  x -= left_, y -= top_;
  Control* result = nullptr;
  for (Control* control : controls_) {
    // Every visible control sees the move, not only the first hit; the last control that claims it
    // is returned.
    if (control->visible && control->HandleMouseMove(x, y, leftButtonHeld_)) result = control;
  }
  return result;
}

Control* Screen::OnLButtonDown(int x, int y) {
  x -= left_, y -= top_;
  // The held state is passed to HandleMouseMove so that controls can track drags.
  leftButtonHeld_ = true;
  Control* result = nullptr;
  for (Control* control : controls_) {
    if (control->visible && control->HandleMouseDown(x, y)) result = control;
  }
  return result;
}

Control* Screen::OnLButtonUp(int x, int y) {
  x -= left_, y -= top_;
  leftButtonHeld_ = false;
  Control* result = nullptr;
  for (Control* control : controls_) {
    // The first control that accepts the release while pressed gets the click, and the loop stops
    // there. Controls after it keep their pressed flag. Every control checked before it has the
    // flag cleared, hidden ones included.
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

// The typing flag (focused) belongs to the control and is separate from focus_, the keyboard-focus
// stop.
bool Screen::Typing() const {
  return std::any_of(controls_.begin(), controls_.end(), [](const Control* control) { return control->focused; });
}

void Screen::OnChar(char character, int modifiers) {
  for (Control* control : controls_) {
    if (control->focused) control->HandleChar(character, modifiers);
  }
}

int Screen::OnKeyDown(int key, int modifiers) {
  // Focus keys are used up here and reach no control.
  if (const int step = FocusStep(key, modifiers)) {
    MoveFocus(step);
    return 0;
  }
  // A control that takes typing has Space as a character; a gamepad's A presses it too.
  if ((key == platform::KeySpace && focus_ && !focus_->focused) || key == platform::KeyPadA) {
    // The pad's A key calls PressFocused even without a focus, and PressFocused then does nothing.
    PressFocused();
    return 0;
  }
  // Ctrl+V, Ctrl+Insert and Ctrl+Numpad0 all paste.
  const bool paste = (modifiers & platform::ModCtrl) &&
                     (key == 'V' || key == platform::KeyInsert || key == platform::KeyNumpad0);
  if (paste) {
    char text[101] = {};
    owner_.ReadClipboardText(text, 100);
    // Each pasted character goes to the typing controls with no modifiers, as if typed.
    for (const char* c = text; *c; ++c) {
      for (Control* control : controls_) {
        if (control->focused) control->HandleChar(*c, 0);
      }
    }
    return 0;
  }
  // Every other key goes to each control with the typing flag; the result is always 0.
  for (Control* control : controls_) {
    if (control->focused) control->HandleKey(key, modifiers);
  }
  return 0;
}

// ---- Keyboard focus ------------------------------------------------------

void Screen::MoveFocus(int step) {
  // The stops are the visible controls that take focus, ordered for reading.
  std::vector<Control*> stops;
  for (Control* control : controls_) {
    if (control->visible && control->TakesFocus()) stops.push_back(control);
  }
  // With no stops, the focus and its mark are cleared.
  if (stops.empty()) return FocusOn(nullptr);
  std::stable_sort(stops.begin(), stops.end(), ReadsBefore);
  const auto n = static_cast<std::ptrdiff_t>(stops.size());
  // A click may have put the typing focus elsewhere since.
  Control* from = focus_;
  if (!from || !from->focused) {
    const auto typing = std::find_if(stops.begin(), stops.end(), [](const Control* c) { return c->focused; });
    if (typing != stops.end()) from = *typing;
  }
  const auto at = std::find(stops.begin(), stops.end(), from) - stops.begin();
  // When the start isn't among the stops, a step forward lands on the first stop and a step back
  // on the last. Otherwise the index wraps: n = 3, at = 0 and step -1 give ((-1 % 3) + 3) % 3 = 2.
  std::ptrdiff_t next = step > 0 ? 0 : n - 1;
  if (at < n) next = ((at + step) % n + n) % n;
  // A typing control that wasn't focus_ loses its flag here, because FocusOn only clears the flag
  // on focus_.
  if (from && from != focus_) from->SetFocus(false);
  FocusOn(stops[static_cast<size_t>(next)]);
}

// Setting a null control clears both the focus and the mark.
void Screen::FocusOn(Control* control) {
  if (focus_ && focus_ != control) focus_->SetFocus(false);
  focus_ = control;
  if (focus_) focus_->SetFocus(true);
  PlaceFocusMark();
}

void Screen::PlaceFocusMark() {
  // The mark is rebuilt on every call, so it follows the control's current place and size.
  if (focusMark_) RemoveSprite(focusMark_);
  focusMark_ = nullptr;
  if (!focus_) return;
  auto mark = std::make_unique<Sprite>();
  mark->AddFrame(FocusFrame(focus_->width, focus_->height));
  mark->x = focus_->x - FocusMargin;
  mark->y = focus_->y - FocusMargin;
  // Half a step lower in z than the control puts the mark just in front of it after the sort.
  mark->z = focus_->z - 0.5;
  // With moving false, the ticks leave the mark where it was placed.
  mark->moving = false;
  // focusMark_ stays null if the screen refuses the sprite.
  focusMark_ = Adopt(mark);
  SortSprites();
}

void Screen::PressFocused() {
  if (!focus_) return;
  Control* pressed = focus_;
  // The press is aimed at the control's centre in window coordinates, since the mouse handlers
  // subtract left_ and top_. For example, left_ 100, x 20 and width 40 give 140.
  const int x = left_ + static_cast<int>(pressed->x) + pressed->width / 2;
  const int y = top_ + static_cast<int>(pressed->y) + pressed->height / 2;
  OnLButtonDown(x, y);
  OnLButtonUp(x, y);
  // The click may have closed this screen or hidden the control; the mark stays only
  // on a control that is still there to be pressed again.
  if (focus_ == pressed && !pressed->visible) FocusOn(nullptr);
  else if (focus_ == pressed) pressed->SetFocus(true);
}

// ---- Showing and closing -------------------------------------------------

void Screen::Show() {
  // A fresh back buffer is made for each showing, and Close frees it.
  backBuffer_ = std::make_unique<Bitmap>(width_, height_);
  previous_ = owner_.CurrentScreen();
  owner_.MakeCurrent(this);
  // The covered screen's next OnTick skips drawing once.
  if (previous_) previous_->skipNextRedraw_ = true;
  SortSprites();
  Redraw();
  int x = 0, y = 0;
  owner_.GetCursorClientPos(x, y);
  // Controls under the cursor's current place get their hover state right away.
  OnMouseMove(x, y);
}

// Always returns null. Without a previous screen, only the focus and the back buffer are cleared.
Screen* Screen::Close(int result) {
  // Each showing starts without a focus.
  FocusOn(nullptr);
  backBuffer_.reset();
  if (!previous_) return nullptr;
  Screen* previous = previous_;
  // The previous screen is made current, redrawn and given the cursor before it hears the result.
  // Its OnChildClosed handler therefore runs as the current screen.
  owner_.MakeCurrent(previous);
  previous->Redraw();
  int x = 0, y = 0;
  owner_.GetCursorClientPos(x, y);
  previous->OnMouseMove(x, y);
  previous->OnChildClosed(this, result);
  // The link is cut, so a later Show starts a new chain, and this screen's next tick skips
  // drawing.
  previous_ = nullptr;
  skipNextRedraw_ = true;
  return nullptr;
}

// ---- Ticks and motion ----------------------------------------------------

void Screen::MotionStep(Sprite& sprite, double k) {
  // Sprites that aren't moving are left untouched.
  if (!sprite.moving) return;
  if (sprite.path.empty()) {
    // With no path, the sprite keeps its constant velocity, scaled by the tick factor k.
    sprite.x += sprite.vx * k;
    sprite.y += sprite.vy * k;
    sprite.z += sprite.vz * k;
    return;
  }
  // target is copied before pop_front, so the callbacks get a valid point.
  const PointSpeed target = sprite.path.front();
  const double dx = target.x - sprite.x, dy = target.y - sprite.y, s = target.speed;
  double sx = 0, sy = 0;
  // Near-zero axes are handled apart so that dy / dx is never taken with dx near zero.
  const bool vertical = std::fabs(dx) < 0.00001, horizontal = std::fabs(dy) < 0.00001;
  if (vertical) sx = 0, sy = Sign(dy) * s;
  if (horizontal) sy = 0, sx = Sign(dx) * s;
  if (!vertical && !horizontal) {
    // The speed s is split along the direction of travel. For example, dx 3, dy 4 and s 5 give m =
    // 4/3, sx = sqrt(25 / (25/9)) = 3 and sy = 4.
    const double m = std::fabs(dy / dx);
    sx = Sign(dx) * std::sqrt(s * s / (m * m + 1));
    sy = Sign(dy) * std::fabs(sx) * m;
  }
  sx *= k;
  sy *= k;
  const double ex = sprite.x - target.x, ey = sprite.y - target.y;
  // The sprite steps while the waypoint is farther than one step. Otherwise it snaps onto it; for
  // example, a distance of exactly 5 with a step of 5 snaps.
  if (ex * ex + ey * ey > sx * sx + sy * sy) {
    sprite.x += sx;
    sprite.y += sy;
    return;
  }
  sprite.x = target.x;
  sprite.y = target.y;
  sprite.path.pop_front();
  // An intermediate point fires the waypoint callbacks. The last point fires the path-done
  // callbacks and stops the velocity.
  if (!sprite.path.empty()) {
    sprite.OnWaypoint(target);
    OnSpriteWaypoint(&sprite, target);
  } else {
    sprite.OnPathDone(target);
    OnSpritePathDone(&sprite, target);
    sprite.vx = sprite.vy = 0;
  }
}

void Screen::OnTick(int elapsed) {
  // The interval is at least 1 to avoid dividing by zero. k is the whole number of intervals,
  // capped at 5. For example, elapsed 35 and interval 10 give 3, while elapsed 5 gives 0, so
  // nothing moves that tick.
  const int interval = std::max(owner_.GetTickInterval(), 1);
  const double k = std::min(static_cast<double>(elapsed / interval), 5.0);
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    Sprite& sprite = **it;
    MotionStep(sprite, k);
    sprite.Animate(elapsed);
    // A life of 0 removes the sprite, and both callbacks run while it is still in the list.
    if (sprite.life == 0) {
      OnSpriteRemoved(&sprite);
      sprite.OnDeath();
      it = RemoveAt(it);
    } else {
      ++it;
    }
  }
  // After Show or Close has already drawn, one tick's drawing is skipped.
  if (skipNextRedraw_) {
    skipNextRedraw_ = false;
    return;
  }
  // Any other redraw mode draws nothing on the tick.
  if (redrawMode == RedrawFull) Redraw();
  else if (redrawMode == RedrawDirtyRects) RedrawDirty();
}

// ---- Drawing -------------------------------------------------------------

void Screen::PresentArea(const Rect& area) {
  // With presenting false, the back buffer is drawn but not copied to the window.
  if (presenting) owner_.Present(backBuffer_.get(), left_, top_, area);
}

void Screen::Redraw() {
  // A screen that isn't shown has no back buffer and draws nothing.
  if (!backBuffer_) return;
  backBuffer_->fillColor = backgroundColor;
  backBuffer_->Fill();
  for (auto& spritePtr : sprites_) {
    Sprite& sprite = *spritePtr;
    // These positions become the baseline that the next dirty pass compares against.
    sprite.lastX = sprite.curX = static_cast<int>(sprite.x);
    sprite.lastY = sprite.curY = static_cast<int>(sprite.y);
    // Record what is now on screen, so that a sprite moving before the next dirty pass
    // gets its old place erased.
    sprite.lastVisible = sprite.visible;
    sprite.lastFrameId = sprite.FrameId();
    if (!sprite.visible) continue;
    for (const Bitmap* image : sprite.displayed) {
      if (!image) continue;
      // Blended images keep fractional positions, while the others are truncated to whole pixels.
      if (sprite.blended) {
        backBuffer_->DrawBlended(image, image->xOffset + sprite.x, image->yOffset + sprite.y);
      } else {
        backBuffer_->Draw(image, static_cast<int>(image->xOffset + sprite.x),
                          static_cast<int>(image->yOffset + sprite.y));
      }
    }
  }
  PresentArea({0, 0, width_, height_});
}

// Each stored rectangle that overlaps r is folded into r and removed. For example, {0,0,10,10} and
// r {5,5,20,20} leave {0,0,20,20}. An empty r is never stored.
void Screen::MergeDirty(Rect r) {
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

void Screen::DrawSpritePart(Sprite& sprite, const Rect& area) {
  // The sprite's bounds come from curX, curY and its width and height. Each image is clipped to
  // the part inside the area and drawn with a source rectangle local to the image; for example, an
  // image at ix 50 and an area from 60 gives local.left 10.
  const Rect spriteRect{sprite.curX, sprite.curY, sprite.curX + sprite.width, sprite.curY + sprite.height};
  if (!Overlaps(spriteRect, area)) return;
  const Rect cut = Intersection(spriteRect, area);
  for (const Bitmap* image : sprite.displayed) {
    if (!image) continue;
    const int ix = static_cast<int>(image->xOffset + sprite.x), iy = static_cast<int>(image->yOffset + sprite.y);
    const Rect part = Intersection({ix, iy, ix + image->Width(), iy + image->Height()}, cut);
    if (part.left >= part.right || part.top >= part.bottom) continue;
    const Rect local{part.left - ix, part.top - iy, part.right - ix, part.bottom - iy};
    if (sprite.blended) {
      backBuffer_->DrawBlended(image, image->xOffset + sprite.x, image->yOffset + sprite.y, local);
    } else {
      backBuffer_->Draw(image, ix, iy, local);
    }
  }
}

void Screen::RedrawDirty() {
  if (!backBuffer_) return;
  for (auto& spritePtr : sprites_) {
    Sprite& sprite = *spritePtr;
    // Blended sprites count as changed on every pass.
    const int frameId = sprite.FrameId();
    sprite.curX = static_cast<int>(sprite.x);
    sprite.curY = static_cast<int>(sprite.y);
    sprite.curZ = static_cast<int>(sprite.z);
    const bool changed = sprite.blended || sprite.visible != sprite.lastVisible || sprite.forceRedraw ||
                         sprite.curX != sprite.lastX || sprite.curY != sprite.lastY || frameId != sprite.lastFrameId;
    if (changed) {
      // The old place is marked only if the sprite was visible there.
      if (sprite.lastVisible) {
        MergeDirty({sprite.lastX, sprite.lastY, sprite.lastX + sprite.width, sprite.lastY + sprite.height});
      }
      MergeDirty({sprite.curX, sprite.curY, sprite.curX + sprite.width, sprite.curY + sprite.height});
    }
    // Every sprite's baseline is updated, changed or not.
    sprite.lastX = sprite.curX;
    sprite.lastY = sprite.curY;
    sprite.lastVisible = sprite.visible;
    sprite.lastFrameId = frameId;
  }
  backBuffer_->fillColor = backgroundColor;
  // Each dirty rectangle is filled with the background, and then every visible sprite is drawn
  // into it in list order, back to front.
  for (const Rect& r : dirty_) {
    backBuffer_->Fill(r);
    for (auto& sprite : sprites_) {
      if (sprite->visible) DrawSpritePart(*sprite, r);
    }
  }
  // Rectangles are presented only after all of them are drawn, and then the list is emptied.
  for (const Rect& r : dirty_) PresentArea(r);
  dirty_.clear();
}

// Screens below are redrawn deepest first, so each one is drawn over the one it covers. This
// screen itself isn't redrawn.
void Screen::RedrawBelow() {
  if (!previous_) return;
  previous_->RedrawBelow();
  previous_->Redraw();
}

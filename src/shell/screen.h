#pragma once
#include <list>
#include <memory>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/control.h"
#include "gfx/display_list.h"
#include "gfx/sprite.h"

class Window;

// A screen: a rectangle of the window with a display list of sprites (which it owns),
// the controls among them that take input, and a back buffer it draws into before
// presenting. Screens stack through Show and Close.
class Screen : public DisplayList {
public:
  enum RedrawMode : int { RedrawFull = 1, RedrawDirtyRects = 3 };

  Screen(Window& owner, int left, int top, int width, int height);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  virtual ~Screen();

  bool AddSprite(std::unique_ptr<Sprite>& sprite) override;
  bool AddControl(std::unique_ptr<Control>& control) override;
  virtual void OnTick(int elapsed);
  virtual Control* OnMouseMove(int x, int y);
  virtual int OnRButtonDown(int, int) { return 0; }
  virtual int OnRButtonUp(int, int) { return 0; }
  virtual Control* OnLButtonDown(int x, int y);
  virtual Control* OnLButtonUp(int x, int y);
  virtual int OnKeyDown(int key, int modifiers);
  virtual int OnKeyUp(int, int) { return 0; }
  // Wheel steps away from the player (positive) or towards them (negative).
  virtual void OnMouseWheel(int) {}
  virtual void OnButtonClick(Control*) {}
  virtual void OnChar(char character, int modifiers);
  virtual void OnChildClosed(Screen*, int) {}
  virtual void OnSpriteRemoved(Sprite*) {}
  virtual void OnSpriteWaypoint(Sprite*, const PointSpeed&) {}
  virtual void OnSpritePathDone(Sprite*, const PointSpeed&) {}
  // Makes this screen its window's current one, over the one that was.
  virtual void Show();
  // Gives the window back to the previous screen; none after a completed close.
  virtual Screen* Close(int result);

  // ---- Keyboard focus: Tab and Shift+Tab move it, Space presses the focused control ----
  Control* Focus() const { return focus_; }
  // To the next (step 1) or previous (-1) visible control that takes the focus, in
  // reading order, round the end; from none, to the first or the last.
  void MoveFocus(int step);
  // Null drops the focus.
  void FocusOn(Control* control);
  // A click at the focused control's centre, through this screen's own routing, so
  // that a key press does whatever a click on it does.
  void PressFocused();
  const Sprite* FocusMark() const { return focusMark_; }
  // A control takes the keys as typing (a name being entered): letters are its own.
  bool Typing() const;

  // Records the sprite's area as dirty and destroys it; false when it isn't on this screen.
  bool RemoveSprite(Sprite* sprite) override;
  void RemoveControl(Control* control) override;
  void SortSprites();
  void ClearSprites();
  void Redraw();
  void RedrawDirty();
  void RedrawBelow();

  Window& Owner() const { return owner_; }
  Screen* Previous() const { return previous_; }
  const Bitmap* BackBuffer() const { return backBuffer_.get(); }
  const std::list<std::unique_ptr<Sprite>>& Sprites() const { return sprites_; }
  const std::vector<Control*>& Controls() const { return controls_; }
  const std::vector<Rect>& DirtyRects() const { return dirty_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool LeftButtonHeld() const { return leftButtonHeld_; }

  int redrawMode = RedrawFull;
  std::uint32_t backgroundColor = 0;
  bool presenting = true;

protected:
  void MoveTo(int left, int top) { left_ = left, top_ = top; }
  bool skipNextRedraw_ = false;

private:
  using SpriteList = std::list<std::unique_ptr<Sprite>>;
  SpriteList::iterator Find(const Sprite* sprite);
  SpriteList::iterator RemoveAt(SpriteList::iterator it);
  void MotionStep(Sprite& sprite, double k);
  void MergeDirty(Rect r);
  void DrawSpritePart(Sprite& sprite, const Rect& area);
  void PresentArea(const Rect& area);
  // The frame around the focused control; none without a focus.
  void PlaceFocusMark();

  Window& owner_;
  std::vector<Rect> dirty_;
  SpriteList sprites_;
  std::vector<Control*> controls_;
  Control* focus_ = nullptr;
  Sprite* focusMark_ = nullptr;
  int width_, height_, left_, top_;
  bool leftButtonHeld_ = false;
  std::unique_ptr<Bitmap> backBuffer_;
  Screen* previous_ = nullptr;
};

#pragma once
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "gfx/clip_control.h"

class OWindow;

// A screen: a rectangle of the window with a display list of clips (which it owns),
// the controls among them that take input, and a back buffer it draws into before
// presenting. Screens stack through Show and Close.
class OEngine {
public:
  enum RedrawMode : int { RedrawFull = 1, RedrawDirtyRects = 3 };

  OEngine(OWindow& owner, int left, int top, int width, int height);
  OEngine(const OEngine&) = delete;
  OEngine& operator=(const OEngine&) = delete;
  virtual ~OEngine();

  // Takes ownership unless the clip is null or has no images (then the caller keeps it).
  virtual bool AddClip(std::unique_ptr<OClip>& clip);
  virtual bool AddControl(std::unique_ptr<OClipControl>& control);
  // AddClip / AddControl for a clip of a derived class; returns it, or null when refused.
  template <class T>
  T* Adopt(std::unique_ptr<T>& clip) {
    T* raw = clip.get();
    bool added;
    if constexpr (std::is_base_of_v<OClipControl, T>) {
      std::unique_ptr<OClipControl> base(clip.release());
      added = AddControl(base);
      clip.reset(static_cast<T*>(base.release()));
    } else {
      std::unique_ptr<OClip> base(clip.release());
      added = AddClip(base);
      clip.reset(static_cast<T*>(base.release()));
    }
    return added ? raw : nullptr;
  }
  virtual void OnTick(int elapsed);
  virtual OClipControl* OnMouseMove(int x, int y);
  virtual int OnRButtonDown(int, int) { return 0; }
  virtual int OnRButtonUp(int, int) { return 0; }
  virtual OClipControl* OnLButtonDown(int x, int y);
  virtual OClipControl* OnLButtonUp(int x, int y);
  virtual int OnKeyDown(int key, int modifiers);
  virtual int OnKeyUp(int, int) { return 0; }
  virtual void OnButtonClick(OClipControl*) {}
  virtual void OnChar(char character, int modifiers);
  virtual void OnChildClosed(OEngine*, int) {}
  virtual void OnClipRemoved(OClip*) {}
  virtual void OnClipWaypoint(OClip*, const PointSpeed&) {}
  virtual void OnClipPathDone(OClip*, const PointSpeed&) {}
  // Makes this screen current in the slot (or only remakes the back buffer without one).
  virtual void Show(OEngine** slot);
  // Gives the slot back to the previous screen; none after a completed close.
  virtual OEngine* Close(int result);

  // Records the clip's area as dirty and destroys it; false when it isn't on this screen.
  bool RemoveClip(OClip* clip);
  void RemoveControl(OClipControl* control);
  void ShowClip(OClip* clip, bool visible) { clip->visible = visible; }
  void SortClips();
  void ClearClips();
  void Redraw();
  void RedrawDirty();
  void RedrawBelow();

  OWindow& Owner() const { return owner_; }
  OEngine* Previous() const { return previous_; }
  const OBitmap* BackBuffer() const { return backBuffer_.get(); }
  const std::list<std::unique_ptr<OClip>>& Clips() const { return clips_; }
  const std::vector<OClipControl*>& Controls() const { return controls_; }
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
  using ClipList = std::list<std::unique_ptr<OClip>>;
  ClipList::iterator Find(const OClip* clip);
  ClipList::iterator RemoveAt(ClipList::iterator it);
  void MotionStep(OClip& clip, double k);
  void MergeDirty(Rect r);
  void DrawClipPart(OClip& clip, const Rect& area);
  void PresentArea(const Rect& area);

  OWindow& owner_;
  std::vector<Rect> dirty_;
  ClipList clips_;
  std::vector<OClipControl*> controls_;
  int width_, height_, left_, top_;
  bool leftButtonHeld_ = false;
  std::unique_ptr<OBitmap> backBuffer_;
  OEngine* previous_ = nullptr;
  OEngine** slot_ = nullptr;
};

// The screen that receives ticks and input.
extern OEngine* CurrentScreen;

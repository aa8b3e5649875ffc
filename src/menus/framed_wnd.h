#pragma once
#include <memory>
#include <vector>

#include "gfx/clip.h"
#include "gfx/clip_control.h"
#include "shell/engine.h"

// A menu screen drawn as a sheet of paper in a torn frame, shown over another screen.
// The frame's see-through parts show the covered screen as it was when this one
// opened: each Show captures the pixels under the frame pieces into backdrops that lie
// behind them. Enter and Escape act as the accept and cancel buttons, whether or not
// the screen has them; the interface sounds mark clicks, opening and closing.
class AFramedWnd : public OEngine {
public:
  // Title and buttons may be null; a subclass may also give them before Build.
  AFramedWnd(OWindow& owner, int left, int top, int width, int height, std::unique_ptr<OClip> title = nullptr,
             std::unique_ptr<OClipControl> accept = nullptr, std::unique_ptr<OClipControl> cancel = nullptr);

  OClipControl* OnLButtonUp(int x, int y) override;
  int OnKeyDown(int key, int modifiers) override;
  void OnButtonClick(OClipControl* control) override;
  void Show(OEngine** slot) override;
  OEngine* Close(int result) override;

  // Lays out the frame from the shared pictures; subclasses call it first, then add their own.
  virtual void Build();
  // Centres the title at the top and puts it on the screen; null leaves the screen without one.
  virtual void SetTitle(std::unique_ptr<OClip> title);
  virtual void OnAccept() {}
  virtual void OnCancel() {}

  OClip* Title() const { return title_; }
  OClipControl* AcceptButton() const { return accept_; }
  OClipControl* CancelButton() const { return cancel_; }

protected:
  // Before Build: the title and buttons Build will put on the screen.
  void UseTitle(std::unique_ptr<OClip> title) { title_ = Hold(std::move(title)); }
  void UseAcceptButton(std::unique_ptr<OClipControl> button) { accept_ = Hold(std::move(button)); }
  void UseCancelButton(std::unique_ptr<OClipControl> button) { cancel_ = Hold(std::move(button)); }

  void PlaceTitle();
  void AddButtons();
  // Remakes the backdrop at the strip's size (screen-local), fills it with what the
  // covered screen shows there and puts it at the strip's place.
  void Capture(OClip* backdrop, const OEngine* below, int left, int top, int width, int height);
  // Moves a clip this screen holds onto its display list; one the list refuses (it
  // has no pictures) stays held.
  template <class T>
  void Put(T* clip);
  // Keeps a clip that is not on the display list (yet).
  template <class T>
  T* Hold(std::unique_ptr<T> clip);

  OClip* rightEdge_ = nullptr;
  OClip* leftEdge_ = nullptr;
  OClip* topEdge_ = nullptr;
  OClip* bottomEdge_ = nullptr;
  OClip* corner_ = nullptr;
  OClip* underBottom_ = nullptr;
  OClip* underRight_ = nullptr;
  OClip* underLeft_ = nullptr;
  OClip* underTop_ = nullptr;
  OClip* underCorner_ = nullptr;

private:
  OClip* NewBackdrop();

  std::vector<std::unique_ptr<OClip>> held_;
  OClip* title_ = nullptr;
  OClipControl* accept_ = nullptr;
  OClipControl* cancel_ = nullptr;
};

template <class T>
T* AFramedWnd::Hold(std::unique_ptr<T> clip) {
  T* raw = clip.get();
  if (raw) held_.push_back(std::move(clip));
  return raw;
}

template <class T>
void AFramedWnd::Put(T* clip) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->get() != clip) continue;
    std::unique_ptr<T> typed(static_cast<T*>(it->release()));
    held_.erase(it);
    if (!Adopt(typed)) held_.push_back(std::move(typed));
    return;
  }
}

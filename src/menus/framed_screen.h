#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include <string>

#include "gfx/control.h"
#include "gfx/rich_text.h"
#include "gfx/sprite.h"
#include "shell/screen.h"

// A menu screen drawn as a sheet of paper in a torn frame, shown over another screen.
// The frame's see-through parts show the covered screen as it was when this one
// opened: each Show captures the pixels under the frame pieces into backdrops that lie
// behind them. Enter and Escape (and a gamepad's B) act as the accept and cancel
// buttons, whether or not the screen has them; the interface sounds mark clicks, opening and closing.
class FramedScreen : public Screen {
public:
  // Title and buttons may be null; a subclass may also give them before Build.
  FramedScreen(Window& owner, int left, int top, int width, int height, std::unique_ptr<Sprite> title = nullptr,
               std::unique_ptr<Control> accept = nullptr, std::unique_ptr<Control> cancel = nullptr);

  Control* OnLButtonUp(int x, int y) override;
  int OnKeyDown(int key, int modifiers) override;
  void OnButtonClick(Control* control) override;
  void Show() override;
  Screen* Close(int result) override;

  // Lays out the frame from the shared pictures; subclasses call it first, then add their own.
  virtual void Build();
  // Centres the title at the top and puts it on the screen; null leaves the screen without one.
  virtual void SetTitle(std::unique_ptr<Sprite> title);
  virtual void OnAccept() {}
  virtual void OnCancel() {}

  // The words that tell of a skill range play went on into: "" for none.
  static std::string SkillRaisedWords(std::optional<int> skill);

  Sprite* Title() const { return title_; }
  Control* AcceptButton() const { return accept_; }
  Control* CancelButton() const { return cancel_; }

protected:
  // Before Build: the title and buttons Build will put on the screen.
  void UseTitle(std::unique_ptr<Sprite> title) { title_ = Hold(std::move(title)); }
  void UseAcceptButton(std::unique_ptr<Control> button) { accept_ = Hold(std::move(button)); }
  void UseCancelButton(std::unique_ptr<Control> button) { cancel_ = Hold(std::move(button)); }

  void PlaceTitle();
  void AddButtons();
  // The visible buttons side by side on the screen's button line, centred together:
  // every screen places its buttons alike. Null buttons are left out.
  void LineUpButtons(std::initializer_list<Control*> buttons);
  // The foot of the button line: a little above the bottom edge.
  virtual int ButtonLine() const;
  // A line of ink across the sheet with its top at y, hidden until it has words.
  RichText* AddInkLine(int y);
  // Centres the words on the line; no words hide it.
  void WriteInkLine(RichText& line, const std::string& words);
  // The room between two neighbours in a row of `count` buttons `buttonsWidth` wide together.
  virtual int ButtonGap(int buttonsWidth, int count) const;
  // Remakes the backdrop at the strip's size (screen-local), fills it with what the
  // covered screen shows there and puts it at the strip's place.
  void Capture(Sprite* backdrop, const Screen* below, int left, int top, int width, int height);
  // Moves a sprite this screen holds onto its display list; one the list refuses (it
  // has no pictures) stays held.
  template <class T>
  void Put(T* sprite);
  // Keeps a sprite that is not on the display list (yet).
  template <class T>
  T* Hold(std::unique_ptr<T> sprite);

  Sprite* rightEdge_ = nullptr;
  Sprite* leftEdge_ = nullptr;
  Sprite* topEdge_ = nullptr;
  Sprite* bottomEdge_ = nullptr;
  Sprite* corner_ = nullptr;
  Sprite* underBottom_ = nullptr;
  Sprite* underRight_ = nullptr;
  Sprite* underLeft_ = nullptr;
  Sprite* underTop_ = nullptr;
  Sprite* underCorner_ = nullptr;

private:
  Sprite* NewBackdrop();

  std::vector<std::unique_ptr<Sprite>> held_;
  Sprite* title_ = nullptr;
  Control* accept_ = nullptr;
  Control* cancel_ = nullptr;
};

template <class T>
T* FramedScreen::Hold(std::unique_ptr<T> sprite) {
  T* raw = sprite.get();
  if (raw) held_.push_back(std::move(sprite));
  return raw;
}

template <class T>
void FramedScreen::Put(T* sprite) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->get() != sprite) continue;
    std::unique_ptr<T> typed(static_cast<T*>(it->release()));
    held_.erase(it);
    if (!Adopt(typed)) held_.push_back(std::move(typed));
    return;
  }
}

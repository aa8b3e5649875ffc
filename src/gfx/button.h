#pragma once
#include "gfx/control.h"

// A push button. Looks: 0 normal, 1 pressed, 2 hovered (also the keyboard highlight).
// A press and a release over it make a click, which the screen reports.
class Button : public Control {
public:
  enum Look : int { LookNormal = 0, LookPressed = 1, LookHovered = 2 };

  using Control::Control;

  bool HandleMouseMove(int x, int y, bool held) override;
  bool HandleMouseDown(int x, int y) override;
  bool HandleMouseUp(int x, int y) override;
  void SetFocus(bool focus) override;
  bool TakesFocus() const override { return true; }

  bool highlighted = false;

protected:
  bool Hit(int px, int py) const { return visible && Contains(px, py); }
  // Look 1 when the sprite has one, else the frame of the current look.
  void ShowPressed() { SetFrame(0, sequenceCount < 2 ? -1 : LookPressed); }
};

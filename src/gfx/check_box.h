#pragma once
#include "gfx/control.h"

// A check box; each release over it flips it. With fewer than six looks it shows
// only 0 unchecked and 1 checked; with six it also has pressed (2, 3) and hovered
// (4, 5) looks, unchecked first. Tab stops at it (the screen marks it), but it ignores
// keys, and never makes a click: screens look at the control their release routing
// returns, also for the Space that presses it.
class CheckBox : public Control {
public:
  using Control::Control;

  bool HandleMouseMove(int x, int y, bool held) override;
  bool HandleMouseDown(int x, int y) override;
  bool HandleMouseUp(int x, int y) override;
  void SetChecked(bool check);
  bool TakesFocus() const override { return true; }

  bool checked = false;

private:
  bool HasSixLooks() const { return sequenceCount >= 6; }
  void ShowPlain() { SetFrame(0, checked ? 1 : 0); }
};

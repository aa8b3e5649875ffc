#pragma once
#include "gfx/sprite.h"

// A sprite that takes input from its screen: its sequences are its looks (normal,
// pressed, hovered ...). Coordinates given to controls are screen-local.
class Control : public Sprite {
public:
  using Sprite::Sprite;

  // Pointer hooks answer whether the control took notice (for buttons: whether the look changed).
  virtual bool HandleMouseMove(int, int, bool) { return false; }
  virtual bool HandleMouseDown(int, int) { return false; }
  virtual bool HandleMouseUp(int, int) { return false; }
  virtual void HandleKey(int, int) {}
  virtual void HandleChar(char, int) {}
  virtual void SetFocus(bool) {}
  // Whether Tab stops at the control.
  virtual bool TakesFocus() const { return false; }

  bool pressed = false;
  bool focused = false;

protected:
  // Both edges count, so a control of width w answers on w + 1 columns.
  bool Contains(int px, int py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
  // Selects the look (sequence) at its first frame unless it is already shown.
  void ShowLook(int look) {
    if (sequenceIndex != look) SetFrame(0, look);
  }
};

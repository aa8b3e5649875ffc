#include "gfx/button.h"

bool Button::HandleMouseMove(int px, int py, bool held) {
  if (!Hit(px, py)) {
    SetFocus(false);
    return false;
  }
  const int wanted = pressed && held ? LookPressed : LookHovered;
  if (sequenceIndex == wanted) return false;
  SetFrame(0, wanted);
  return true;
}

bool Button::HandleMouseDown(int px, int py) {
  if (!Hit(px, py)) {
    // The screen leaves a clicked button pressed; a press elsewhere must not let a
    // later release over it count as a click.
    pressed = false;
    SetFrame(0, -1);
    return false;
  }
  ShowPressed();
  pressed = true;
  return true;
}

bool Button::HandleMouseUp(int px, int py) { return HandleMouseMove(px, py, false); }

void Button::SetFocus(bool focus) {
  // A button never holds the focus; Tab onto it only lights it up.
  if (focus) {
    if (focused) return;
    ShowLook(LookHovered);
    highlighted = true;
  } else {
    ShowLook(LookNormal);
    highlighted = false;
  }
}

/*
 * Maps pointer events over the box to looks and flips the checked state on each release inside it.
 * Any event outside the box, and any box with fewer than six looks, falls back to the plain look
 * of the current state.
 */
#include "gfx/check_box.h"

namespace {
enum Look : int { Unchecked = 0, Checked = 1, UncheckedPressed = 2, CheckedPressed = 3,
                  UncheckedHovered = 4, CheckedHovered = 5 };
}  // namespace

bool CheckBox::HandleMouseMove(int px, int py, bool held) {
  if (!Contains(px, py)) {
    ShowPlain();
    return false;
  }
  // A held pointer keeps whatever look the press chose; only a free move shows the hover look.
  if (!HasSixLooks()) ShowPlain();
  else if (!held) SetFrame(0, checked ? CheckedHovered : UncheckedHovered);
  return true;
}

bool CheckBox::HandleMouseDown(int px, int py) {
  if (!Contains(px, py)) {
    ShowPlain();
    return false;
  }
  if (HasSixLooks()) SetFrame(0, checked ? CheckedPressed : UncheckedPressed);
  else ShowPlain();
  return true;
}

bool CheckBox::HandleMouseUp(int px, int py) {
  if (!Contains(px, py)) {
    ShowPlain();
    return false;
  }
  checked = !checked;
  // With six looks the box stays pressed-looking, in its new state, until the pointer moves.
  if (HasSixLooks()) SetFrame(0, checked ? CheckedPressed : UncheckedPressed);
  else ShowPlain();
  return true;
}

void CheckBox::SetChecked(bool check) {
  checked = check;
  ShowPlain();
}

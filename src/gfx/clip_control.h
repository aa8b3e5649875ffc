#pragma once
#include "gfx/clip.h"

// A clip that takes input from its screen. Coordinates given to controls are screen-local.
class OClipControl : public OClip {
public:
  using OClip::OClip;

  virtual bool HandleMouseMove(int, int, bool) { return false; }
  virtual bool HandleMouseDown(int, int) { return false; }
  virtual bool HandleMouseUp(int, int) { return false; }
  virtual void HandleKey(int, int) {}
  virtual void HandleChar(char, int) {}
  virtual void SetFocus(bool) {}

  bool pressed = false;
  bool focused = false;
};

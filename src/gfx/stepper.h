#pragma once
// A choice among a row of values, shown as "<  value  >". A release on its left half
// takes the value before, elsewhere the one after; a press of the focused stepper (a
// release at its centre) so steps forward. Like a check box it makes no click: the
// screen looks at the control its release routing returns, and reads Selected().

#include <string>
#include <vector>

#include "gfx/control.h"
#include "gfx/font_spec.h"
#include "gfx/lettering.h"

class Stepper : public Control {
public:
  // Values without an order (colours, on and off) go round their ends; amounts stop there.
  enum class Ends { Stop, GoRound };
  // The lettering draws the values and must outlive the stepper.
  Stepper(Lettering& lettering, std::vector<std::string> values, const FontSpec& font, int width, int height,
          Ends ends);

  bool HandleMouseDown(int x, int y) override;
  bool HandleMouseUp(int x, int y) override;
  bool TakesFocus() const override { return true; }

  // A value out of range is held to the nearest end.
  void Select(int index);
  // New values, the choice held within them.
  void SetValues(std::vector<std::string> values);
  // Moves the choice by step, round the ends or no further than them; false when the
  // choice stayed.
  bool Step(int step);
  int Selected() const { return selected_; }
  const std::string& SelectedText() const { return values_[static_cast<std::size_t>(selected_)]; }

private:
  void Draw();

  Lettering& lettering_;
  std::vector<std::string> values_;
  FontSpec font_;
  bool wraps_;
  int selected_ = 0;
  bool down_ = false;  // the button went down on it
};

#pragma once
// How the arrow keys move the eraser: its top speed as a share of the keyboard
// eraser's, and whether it starts slow and speeds up while it is sent one way. A
// slow start places the eraser finely with a tap; a long press still crosses the
// clipboard in time.

#include <optional>

struct KeyboardSteering {
  static constexpr int LowestSpeed = 50, HighestSpeed = 200;  // percent
  // Speeding up: from this share of the top speed to the top speed over so many steps.
  static constexpr double RampStart = 0.4;
  static constexpr int RampSteps = 500;

  int speedPercent = 100;
  bool accelerating = false;

  // The share of the keyboard eraser's top speed allowed after it has been sent one
  // way for the given steps.
  double Share(int steps) const;

  // As a recording keeps it in the control mode's call: 0 for the steering of a game
  // that sets none, otherwise the percent, negative when speeding up.
  int Code() const;
  // Nothing for a number no steering has.
  static std::optional<KeyboardSteering> OfCode(int code);

  bool operator==(const KeyboardSteering&) const = default;
};

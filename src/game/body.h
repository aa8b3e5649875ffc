#pragma once
// A body of the clipboard: what the rules know of a thing in play. It meets the
// others as a circle of half its width, whose bounding square starts at (x, y), and
// moves (vx, vy) pixels per step. Its size comes from its picture, measured at load.

#include "game/body_params.h"

struct Circle {
  double cx, cy, r;
};

struct Size {
  int width = 0, height = 0;
};

struct Body {
  // Names the body to whoever shows it, for as long as the body lives; never reused
  // within a field.
  int id = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  int width = 0, height = 0;
  BodyParams params;

  Circle Round() const {
    const double r = width * 0.5;
    return {x + r, y + r, r};
  }
  void Resize(Size size) { width = size.width, height = size.height; }
  void Place(double newX, double newY) { x = newX, y = newY; }
};

#include "game/small_blot.h"

#include <cmath>

#include "game/eraser.h"

namespace {
constexpr double Pi = 3.1415926535;
}

bool SmallBlot::Overlaps(const Body& other) const {
  const Circle a = Round(), b = other.Round();
  const double dx = a.cx - b.cx, dy = a.cy - b.cy, reach = a.r + b.r;
  return reach * reach > dx * dx + dy * dy;
}

void SmallBlot::SetSpeedAngle(double newSpeed, double degrees) {
  speed = newSpeed;
  angle = degrees;
  const double radians = degrees / 180 * Pi;
  vx = std::cos(radians) * speed;
  vy = -std::sin(radians) * speed;
}

void SmallBlot::Launch() {
  if (!attachedTo) return;
  const double bx = x + width * 0.5, by = y + height * 0.5;
  const Size rest = attachedTo->RestSize();
  const double ex = attachedTo->x + rest.width * 0.5, ey = attachedTo->y + rest.height * 0.5;
  double dx = bx - ex, dy = by - ey;
  // Centred on the eraser (only a foreign saved game puts it there) there is no way
  // away from the centre: it leaves straight up.
  if (dx == 0 && dy == 0) dy = -1;
  const double scale = std::hypot(launchVx, launchVy) / std::hypot(dx, dy);
  vx = dx * scale;
  vy = dy * scale;
}

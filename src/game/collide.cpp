// Rebounds between the objects of the clipboard, the clipboard's edges, and the
// eraser's steering. Every object meets the others as a circle of half its width.
#include <algorithm>
#include <cmath>

#include "game/blot.h"
#include "game/body_params.h"
#include "game/eraser.h"
#include "game/small_blot.h"

namespace {

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

Vec CentreOf(const Body& body) {
  const Circle c = body.Round();
  return {c.cx, c.cy};
}
Vec VelocityOf(const Body& body) { return {body.vx, body.vy}; }
void Shift(Body& body, Vec by) { body.x += by.x, body.y += by.y; }

bool Held(const SmallBlot& mover) { return mover.attachedTo != nullptr || mover.pinned; }

// Overlapping movers are pushed apart in steps of the mover's speed. The game's movers
// are never that slow, but a foreign saved game or parameter block could make one
// nearly still, and tiny steps would take practically forever: a step is never shorter.
constexpr double MinPush = 0.01;

// The new velocity of a mover after a rebound, brought into its speed range.
void SetRebound(SmallBlot& mover, Vec velocity, double restitution) {
  mover.SetVelocity(velocity.x * restitution, velocity.y * restitution);
  mover.ClampSpeed();
}

// As SetRebound, for one of two movers that met. A mover running head-on into one of
// its own mass that crosses its way hands over all of its speed (the two small blots
// of a TripleBlot can start that way) and would hang in the air for good: it leaves at
// its lowest speed, away from the other, instead. One held by the eraser follows the
// eraser anyway.
void SetMoverRebound(SmallBlot& mover, Vec velocity, double restitution, Vec away) {
  SetRebound(mover, velocity, restitution);
  if (mover.attachedTo || std::hypot(velocity.x, velocity.y) * restitution >= StillSpeed) return;
  mover.SetVelocity(away.x * mover.params.minspeed, away.y * mover.params.minspeed);
}

// A mover rebounding off a still circle of centre `centre` moving at `velocity`
// (normally at rest). Touching counts; a mover already leaving is left alone.
bool ReboundOffStill(Vec centre, double radius, Vec velocity, Vec approachVelocity, double coeff,
                     SmallBlot& mover) {
  const Vec moverCentre = CentreOf(mover);
  const Vec moverVelocity = VelocityOf(mover);
  const Vec gap = centre - moverCentre;
  const double reach = radius + mover.width * 0.5;
  const double squared = Dot(gap, gap);
  if (squared > reach * reach || squared == 0) return false;
  const Vec next = (centre + approachVelocity) - (moverCentre + moverVelocity);
  if (Dot(next, next) > squared) return false;
  const Vec normal = gap * (1 / std::sqrt(squared));
  const double closing = Dot(velocity - moverVelocity, normal);
  SetRebound(mover, moverVelocity + normal * (2 * closing), (coeff + mover.params.coeff) / 2);
  return true;
}

}  // namespace

bool Blot::Rebound(SmallBlot& mover) const {
  const Circle c = Round();
  return ReboundOffStill({c.cx, c.cy}, c.r, VelocityOf(*this), VelocityOf(*this), params.coeff, mover);
}

bool EyedBlot::Rebound(SmallBlot& mover) const {
  const Circle c = Round();
  return ReboundOffStill({c.cx, c.cy}, c.r, VelocityOf(*this), {0, 0}, params.coeff, mover);
}

bool SmallBlot::Collide(SmallBlot& other) {
  Vec centre = CentreOf(*this), otherCentre = CentreOf(other);
  const double reach = (width + other.width) * 0.5;
  double squared = Dot(centre - otherCentre, centre - otherCentre);
  // Two movers on one centre have no line between them to rebound along.
  if (squared >= reach * reach || squared == 0) return false;

  // Push them apart along the line of centres, in steps of the other's speed.
  const double otherSpeed = std::hypot(other.vx, other.vy);
  const Vec step = (centre - otherCentre) * (std::max(otherSpeed, MinPush) / std::sqrt(squared));
  if (!Held(*this) && !Held(other) && otherSpeed > 0) {
    while (squared <= reach * reach) {
      Shift(*this, step * 0.5);
      Shift(other, step * -0.5);
      centre = CentreOf(*this), otherCentre = CentreOf(other);
      squared = Dot(centre - otherCentre, centre - otherCentre);
    }
  }

  const Vec velocity = VelocityOf(*this), otherVelocity = VelocityOf(other);
  const Vec next = (centre + velocity) - (otherCentre + otherVelocity);
  if (Dot(next, next) > squared) return false;

  const Vec normal = (centre - otherCentre) * (1 / std::sqrt(squared));
  double closing = Dot(velocity - otherVelocity, normal);
  if (closing == 0) closing = 0.5;
  // A small blot stuck to the eraser is as heavy as the eraser: the other takes the
  // whole rebound.
  double weight = 0, otherWeight = 2;
  if (!attachedTo) {
    const double total = params.mass + other.params.mass;
    weight = other.attachedTo ? 2 : 2 * other.params.mass / total;
    otherWeight = other.attachedTo ? 0 : 2 * params.mass / total;
  }
  const double restitution = (params.coeff + other.params.coeff) / 2;
  SetMoverRebound(*this, velocity - normal * (weight * closing), restitution, normal);
  SetMoverRebound(other, otherVelocity + normal * (otherWeight * closing), restitution, normal * -1);
  return true;
}

int SmallBlot::BounceInRect(int left, int top, int rectWidth, int rectHeight) {
  if (attachedTo) return 0;
  int result = 0;
  if (x <= left + 1) {
    x = left + 1;
    vx = -vx;
    result = 1;
  } else if (x + width >= left + rectWidth - 1) {
    x = left + rectWidth - 1 - width;
    vx = -vx;
    result = 1;
  }
  if (y <= top + 1) {
    y = top + 1;
    vy = -vy;
    return 1;
  }
  if (y + height >= top + rectHeight - 1) {
    y = top + rectHeight - 1 - height;
    vy = -vy;
    return 2;
  }
  return result;
}

bool SmallBlot::InBottomCorner(int left, int top, int rectWidth, int rectHeight) const {
  if (attachedTo) return false;
  return y + height >= top + rectHeight - 2 && (x <= left + 2 || x + width >= left + rectWidth - 2);
}

bool Eraser::Collide(SmallBlot& mover) {
  const double radius = FrameWidth() * 0.5;
  const Vec centre{x + radius, y + radius};
  Vec moverCentre = CentreOf(mover);
  const double reach = radius + mover.width * 0.5;
  double squared = Dot(centre - moverCentre, centre - moverCentre);
  if (squared > reach * reach || squared == 0 || mover.attachedTo == this || mover.pinned) return false;

  // Only the mover gives way; the eraser holds its course.
  const double speed = std::hypot(mover.vx, mover.vy);
  const Vec step = (centre - moverCentre) * (std::max(speed, MinPush) / std::sqrt(squared));
  while (speed > 0 && squared <= reach * reach) {
    Shift(mover, step * -0.5);
    moverCentre = CentreOf(mover);
    squared = Dot(centre - moverCentre, centre - moverCentre);
  }

  // Reflected in the eraser's frame of motion: a moving eraser hits harder.
  const Vec normal = (centre - moverCentre) * (1 / std::sqrt(squared));
  const Vec moverVelocity = VelocityOf(mover);
  const double closing = Dot(VelocityOf(*this) - moverVelocity, normal);
  SetRebound(mover, moverVelocity + normal * (2 * closing), (params.coeff + mover.params.coeff) / 2);
  return true;
}

void Eraser::MoveTo(int targetX, int targetY, int left, int width, int top, int height,
                    const std::vector<std::unique_ptr<SmallBlot>>& smallBlots, double topShare) {
  const int w = FrameWidth();
  // The size may have changed since the last step; the vertical freedom stays.
  const int freedom = lowestY - highestY;
  lowestY = static_cast<int>(top + height - w);
  highestY = lowestY - freedom;

  double tx = targetX, ty = targetY;
  if (tx < leftLimit + w * 0.5) {
    tx = std::trunc(leftLimit + w * 0.5);
  } else if (tx > rightLimit - w * 0.5) {
    tx = std::trunc(rightLimit - w * 0.5);
  }
  if (ty < highestY) {
    ty = highestY;
  } else if (ty > lowestY) {
    ty = lowestY;
  }

  const double inertia = std::max(std::trunc(params.mass), 1.0);
  vx = (tx - (w * 0.5 + x)) / inertia;
  vy = (ty - y) / inertia;
  for (const auto& smallBlot : smallBlots) {
    if (smallBlot->attachedTo != this) continue;
    if (smallBlot->x <= left + 1 && vx < 0) vx = 0;
    if (smallBlot->x + smallBlot->width >= left + width - 1 && vx > 0) vx = 0;
  }
  const double speed = std::hypot(vx, vy), topSpeed = params.maxspeed * topShare;
  if (speed > topSpeed) {
    vx *= topSpeed / speed;
    vy *= topSpeed / speed;
  }
}

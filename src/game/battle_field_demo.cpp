// The demo's steering: the eraser keeps under the small blot and goes for the
// bonuses worth having.
#include <cmath>

#include "game/battle_field.h"

namespace {

bool Wanted(GoodyType type) {
  switch (type) {
    case GoodyType::plus2:
    case GoodyType::widen:
    case GoodyType::plus100:
    case GoodyType::massdec:
    case GoodyType::adhesion:
    case GoodyType::speedup:
    case GoodyType::pluslive:
    case GoodyType::bigger: return true;
    default: return false;
  }
}

// The nearest object on either side of the eraser, by the distance of its x from
// the eraser's x; only objects nearer than the clipboard's width count.
template <class T>
struct Nearest {
  const T* left = nullptr;
  const T* right = nullptr;
  double dl = BattleField::FieldWidth, dr = BattleField::FieldWidth;

  void Consider(const T& object, double ex, double split) {
    if (object.x <= split) {
      if (ex - object.x < dl) dl = ex - object.x, left = &object;
    } else if (object.x - ex < dr) {
      dr = object.x - ex, right = &object;
    }
  }
};

int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

void BattleField::DemoSteer() {
  if (hitters_.empty()) return;
  BallHitter& hitter = *hitters_.front();
  // With no small blot to follow (the eraser is playing its lost-life frames) it
  // stands still rather than drift off the clipboard.
  if (bullets_.empty()) {
    hitter.vx = hitter.vy = 0;
    return;
  }
  const Bullet& ball = *bullets_.front();
  const double bx = ball.x, by = ball.y, bw = ball.width, bvy = ball.vy, ex = hitter.x;
  const int hy = hitter.highestY;
  const int w = hitter.FrameWidth();
  const auto moveTo = [&](int x, int y) {
    hitter.MoveTo(x, y, FieldLeft, FieldWidth, FieldTop, FieldHeight, bullets_);
  };

  // A falling small blot that is passing the eraser: chase it to that side, low
  // when it is already near the bottom.
  const bool passingLeft = bx < ex && bvy > 0, passingRight = bx > ex + w - bw && bvy > 0;
  const int lowerLine = FieldHeight * 3 / 5 + FieldTop;
  if (passingLeft && by > lowerLine) return moveTo(0, FieldTop + FieldHeight);
  if (passingRight && by > lowerLine) return moveTo(FieldLeft + FieldWidth, FieldTop + FieldHeight);
  if (passingLeft && by > hy) return moveTo(0, FieldTop);
  if (passingRight && by > hy) return moveTo(FieldLeft + FieldWidth, FieldTop);

  // Otherwise wait low, a third of the way from the middle toward the small blot,
  // or stand still while it is far up.
  const int centre = FieldWidth / 2 + FieldLeft;
  if (by < FieldHeight / 5 + FieldTop) {
    hitter.vx = hitter.vy = 0;
  } else {
    moveTo(Trunc(centre + (bx - centre) / 3), 1000);
  }

  // Something low enough to catch replaces that move: a wanted bonus, else a
  // falling small blot.
  const double reach = hy - w / 2.0, split = ex + bw / 2;
  Nearest<Goody> bonus;
  for (const Goody* goody : goodies_) {
    if (goody->released && goody->y > reach) bonus.Consider(*goody, ex, split);
  }
  if (bonus.dl < bonus.dr && Wanted(bonus.left->Type())) return moveTo(Trunc(ex - bonus.dl), Trunc(bonus.left->y));
  if (bonus.dl > bonus.dr && Wanted(bonus.right->Type())) {
    return moveTo(Trunc(ex + bonus.dr), Trunc(bonus.right->y));
  }
  Nearest<Bullet> falling;
  for (const Bullet* bullet : bullets_) {
    if (bullet->vy > 0 && bullet->y > reach) falling.Consider(*bullet, ex, split);
  }
  if (falling.dl < falling.dr) {
    moveTo(Trunc(ex - falling.dl), Trunc(falling.left->y - 20));
  } else if (falling.dl > falling.dr) {
    moveTo(Trunc(ex + falling.dr), Trunc(falling.right->y - 20));
  }
}

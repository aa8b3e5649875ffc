// The demo's steering: the eraser keeps under the small blot and goes for the
// bonuses worth having.
#include <algorithm>
#include <cmath>

#include "game/field.h"

namespace {

bool Wanted(BonusKind type) {
  switch (type) {
    case BonusKind::TripleBlot:
    case BonusKind::FreedomIncrease:
    case BonusKind::PlusHundred:
    case BonusKind::Lightness:
    case BonusKind::Sticking:
    case BonusKind::SpeedUp:
    case BonusKind::ExtraLife:
    case BonusKind::Stretch: return true;
    default: return false;
  }
}

// The nearest object on either side of the eraser, by the distance of its x from
// the eraser's x; only objects nearer than the clipboard's width count.
template <class T>
struct Nearest {
  const T* left = nullptr;
  const T* right = nullptr;
  double dl = Field::FieldWidth, dr = Field::FieldWidth;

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

void Field::DemoSteer() {
  if (erasers_.empty()) return;
  Eraser& eraser = *erasers_.front();
  // With no small blot to follow (the eraser is playing its lost-life frames) it
  // stands still rather than drift off the clipboard.
  if (smallBlots_.empty()) {
    eraser.vx = eraser.vy = 0;
    return;
  }
  // Small blots pressed on the eraser from both sides can make each step's choice
  // undo the last one, and the eraser would shake in place under them for good: while
  // one touches it, the eraser keeps the aim it had.
  const auto touching = [&eraser](const auto& smallBlot) { return eraser.TouchesFree(*smallBlot); };
  if (!demoAim_ || std::none_of(smallBlots_.begin(), smallBlots_.end(), touching)) demoAim_ = ChooseDemoAim(eraser);
  if (demoAim_->stop) {
    eraser.vx = eraser.vy = 0;
  } else {
    eraser.MoveTo(demoAim_->x, demoAim_->y, FieldLeft, FieldWidth, FieldTop, FieldHeight, smallBlots_);
  }
}

Field::DemoAim Field::ChooseDemoAim(const Eraser& eraser) const {
  const SmallBlot& blot = *smallBlots_.front();
  const double bx = blot.x, by = blot.y, bw = blot.width, bvy = blot.vy, ex = eraser.x;
  const int hy = eraser.highestY;
  const int w = eraser.FrameWidth();
  const auto moveTo = [](int x, int y) { return DemoAim{false, x, y}; };

  // A falling small blot that is passing the eraser: chase it to that side, low
  // when it is already near the bottom.
  const bool passingLeft = bx < ex && bvy > 0, passingRight = bx > ex + w - bw && bvy > 0;
  const int lowerLine = FieldHeight * 3 / 5 + FieldTop;
  if (passingLeft && by > lowerLine) return moveTo(0, FieldTop + FieldHeight);
  if (passingRight && by > lowerLine) return moveTo(FieldLeft + FieldWidth, FieldTop + FieldHeight);
  if (passingLeft && by > hy) return moveTo(0, FieldTop);
  if (passingRight && by > hy) return moveTo(FieldLeft + FieldWidth, FieldTop);

  // Something low enough to catch: a wanted bonus, else a falling small blot.
  const double reach = hy - w / 2.0, split = ex + bw / 2;
  Nearest<Bonus> wanted;
  for (const auto& bonus : bonuses_) {
    if (bonus->released && bonus->y > reach) wanted.Consider(*bonus, ex, split);
  }
  if (wanted.dl < wanted.dr && Wanted(wanted.left->kind)) return moveTo(Trunc(ex - wanted.dl), Trunc(wanted.left->y));
  if (wanted.dl > wanted.dr && Wanted(wanted.right->kind)) {
    return moveTo(Trunc(ex + wanted.dr), Trunc(wanted.right->y));
  }
  Nearest<SmallBlot> falling;
  for (const auto& smallBlot : smallBlots_) {
    if (smallBlot->vy > 0 && smallBlot->y > reach) falling.Consider(*smallBlot, ex, split);
  }
  if (falling.dl < falling.dr) return moveTo(Trunc(ex - falling.dl), Trunc(falling.left->y - 20));
  if (falling.dl > falling.dr) return moveTo(Trunc(ex + falling.dr), Trunc(falling.right->y - 20));

  // Otherwise wait low, a third of the way from the middle toward the small blot,
  // or stand still while it is far up.
  const int centre = FieldWidth / 2 + FieldLeft;
  if (by < FieldHeight / 5 + FieldTop) return DemoAim{};
  return moveTo(Trunc(centre + (bx - centre) / 3), 1000);
}

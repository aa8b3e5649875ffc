// The physics steps of one millisecond each: steering the eraser, its contacts, the
// clipboard's edges and the motion of every body.
#include <algorithm>
#include <cmath>

#include "game/field.h"

namespace {

double SquaredDistance(double ax, double ay, double bx, double by) {
  return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// A small blot never runs flat along the clipboard: a side or top rebound leaves it
// a little vertical speed.
void KeepOffTheFlat(SmallBlot& smallBlot) {
  if (smallBlot.vy > 0 && smallBlot.vy < 0.03) {
    smallBlot.vy = 0.03;
  } else if (smallBlot.vy > -0.03 && smallBlot.vy <= 0) {
    smallBlot.vy = -0.03;
  }
}

}  // namespace

void Field::Advance(const Input& input, int steps) {
  for (int i = 0; i < steps; ++i) Step(input);
  EndTick(steps);
}

void Field::Step(const Input& input) {
  if (levelComplete_) return;
  SteerEraser(input);
  EraserContacts();
  BounceWalls();
  HitBlots();
  HitMovers();
  FollowEraser();
  MoveBodies(1);
  if (!waitingForLaunch_) RunEffectTimers(1);
}

void Field::Launch() {
  for (const auto& smallBlot : smallBlots_) {
    if (!smallBlot->attachedTo) continue;
    smallBlot->Launch();
    smallBlot->attachedTo = nullptr;
  }
  waitingForLaunch_ = false;
  Emit(FieldEventKind::Launched);
}

void Field::SteerEraser(const Input& input) {
  if (demo_) {
    DemoSteer();
    return;
  }
  if (erasers_.empty()) return;
  Eraser& eraser = *erasers_.front();
  double topShare = 1.0;
  if (keyboard_) {
    // Held keys send the eraser toward a clipboard edge; a speeding-up eraser counts
    // how long it has been sent one way.
    const double ahead = input.targetX - (eraser.x + eraser.FrameWidth() * 0.5);
    const int way = ahead > 1 ? 1 : ahead < -1 ? -1 : 0;
    topShare = steering_.Share(eraser.SentSteps(way));
  }
  eraser.MoveTo(input.targetX, input.targetY, FieldLeft, FieldWidth, FieldTop, FieldHeight, smallBlots_, topShare);
}

void Field::EraserContacts() {
  // An eraser pressing a mover into a bottom corner holds it there, and stops
  // rather than push it through the edge.
  const auto pin = [this](SmallBlot& mover) {
    for (const auto& eraser : erasers_) {
      mover.pinned = false;
      if (!eraser->TouchesFree(mover) || !mover.InBottomCorner(FieldLeft, FieldTop, FieldWidth, FieldHeight)) {
        continue;
      }
      mover.pinned = true;
      const double half = std::trunc(mover.width / 2);
      const double cx = mover.x + half, cy = mover.y + half;
      const double r = eraser->FrameWidth() * 0.5;
      const double ex = eraser->x + r, ey = eraser->y + r;
      if (SquaredDistance(cx, cy, ex + eraser->vx, ey + eraser->vy) <= SquaredDistance(cx, cy, ex, ey)) {
        eraser->vx = eraser->vy = 0;
      }
    }
  };
  for (const auto& hostile : hostileBlots_) pin(*hostile);
  for (const auto& movingEyed : movingEyedBlots_) pin(*movingEyed);

  for (const auto& smallBlot : smallBlots_) {
    for (const auto& eraser : erasers_) {
      if (!eraser->Collide(*smallBlot)) continue;
      if (adhesion_) {
        // The rebound is kept as the speed it will be launched with.
        smallBlot->SaveVelocity();
        smallBlot->SetVelocity(eraser->vx, eraser->vy);
        smallBlot->attachedTo = eraser.get();
      }
      PlaySound(asset::GameSound::EraserBounce, false);
    }
  }
  for (const auto& hostile : hostileBlots_) {
    for (const auto& eraser : erasers_) eraser->Collide(*hostile);
  }
  for (const auto& movingEyed : movingEyedBlots_) {
    for (const auto& eraser : erasers_) eraser->Collide(*movingEyed);
  }
  CatchBonuses();
}

void Field::BounceWalls() {
  // Erasing moves the next small blot into the examined place; it waits for the
  // next step.
  for (std::size_t i = 0; i < smallBlots_.size(); ++i) {
    SmallBlot& smallBlot = *smallBlots_[i];
    const int edge = smallBlot.BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
    if (edge == 2 && (smallBlots_.size() >= 2 || params_.gametype == 1)) {
      smallBlots_.erase(smallBlots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (edge == 1) {
      PlaySound(asset::GameSound::WallTick, true);
      KeepOffTheFlat(smallBlot);
    }
  }
  if (smallBlots_.empty() && !erasers_.empty() && !erasers_.front()->Crumbling()) LoseLife();
  for (const auto& movingEyed : movingEyedBlots_) movingEyed->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  for (const auto& hostile : hostileBlots_) hostile->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  DropFallenBonuses();
}

void Field::FollowEraser() {
  for (const auto& smallBlot : smallBlots_) {
    if (smallBlot->attachedTo) smallBlot->SetVelocity(smallBlot->attachedTo->vx, smallBlot->attachedTo->vy);
  }
}

void Field::MoveBodies(double t) {
  const auto move = [t](Body& body) {
    body.x += t * body.vx;
    body.y += t * body.vy;
  };
  const auto moveFree = [&move](auto& movers) {
    for (const auto& mover : movers) {
      if (!mover->pinned) move(*mover);
    }
  };
  moveFree(smallBlots_);
  moveFree(movingEyedBlots_);
  moveFree(hostileBlots_);
  for (const auto& eraser : erasers_) move(*eraser);
  for (const auto& bonus : bonuses_) move(*bonus);
}

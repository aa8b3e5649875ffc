// The frame tick of the field: steering the eraser, the physics steps of one
// millisecond each, and the player's input.
#include <cmath>
#include <cstdint>

#include "game/battle_field.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

constexpr Rect Clipboard{BattleField::FieldLeft, BattleField::FieldTop,
                         BattleField::FieldLeft + BattleField::FieldWidth,
                         BattleField::FieldTop + BattleField::FieldHeight};

// Edges included: a click on the clipboard's rim still counts.
bool InClipboard(int x, int y) {
  return x >= Clipboard.left && x <= Clipboard.right && y >= Clipboard.top && y <= Clipboard.bottom;
}

double SquaredDistance(double ax, double ay, double bx, double by) {
  return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// A small blot never runs flat along the clipboard: a side or top rebound leaves it
// a little vertical speed.
void KeepOffTheFlat(Bullet& bullet) {
  if (bullet.vy > 0 && bullet.vy < 0.03) {
    bullet.vy = 0.03;
  } else if (bullet.vy > -0.03 && bullet.vy <= 0) {
    bullet.vy = -0.03;
  }
}

}  // namespace

void BattleField::OnTick(int elapsed) {
  if (!Paused && !GameOverPending && !levelComplete_) RunSteps();
  ConfinePointer();
  AGameWnd::OnTick(elapsed);
  HandleLevelComplete(elapsed);
}

// Game time keeps with real time without waking for every step: half the steps run
// at once, the field reaches the screen, and the rest run once half the tick has
// passed. The screen so sees the field about every 15 ms, as often as a display shows it.
void BattleField::RunSteps() {
  platform::Platform& machine = platform::Current();
  const std::uint32_t start = machine.Ticks();
  const int steps = Owner().GetTickInterval();
  const int firstBatch = steps / 2;
  for (int i = 0; i < firstBatch; ++i) Step();
  RedrawDirty();
  machine.FlushPresent();
  machine.SleepUntil(start + static_cast<std::uint32_t>(firstBatch));
  for (int i = firstBatch; i < steps; ++i) Step();
}

void BattleField::Step() {
  SteerHitter();
  EraserContacts();
  BounceWalls();
  HitBlots();
  HitMovers();
  FollowEraser();
  MoveObjects(1);
  if (!waitingForLaunch_) RunEffectTimers(1);
}

void BattleField::SteerHitter() {
  if (DemoRunning) {
    DemoSteer();
    return;
  }
  if (hitters_.empty()) return;
  const bool mouse = GameRuledBy == 0;
  if (mouse) Owner().GetCursorClientPos(targetX_, targetY_);
  hitters_.front()->MoveTo(targetX_, targetY_, FieldLeft, FieldWidth, FieldTop, FieldHeight, bullets_);
  if (mouse) platform::Current().ShowCursor(false);
}

void BattleField::EraserContacts() {
  // An eraser pressing a mover into a bottom corner holds it there, and stops
  // rather than push it through the edge.
  const auto pin = [this](Bullet& mover) {
    for (BallHitter* hitter : hitters_) {
      mover.pinned = false;
      if (!hitter->TouchesFree(mover) || !mover.InBottomCorner(FieldLeft, FieldTop, FieldWidth, FieldHeight)) {
        continue;
      }
      mover.pinned = true;
      const double half = std::trunc(mover.width / 2);
      const double cx = mover.x + half, cy = mover.y + half;
      const double r = hitter->FrameWidth() * 0.5;
      const double ex = hitter->x + r, ey = hitter->y + r;
      if (SquaredDistance(cx, cy, ex + hitter->vx, ey + hitter->vy) <= SquaredDistance(cx, cy, ex, ey)) {
        hitter->vx = hitter->vy = 0;
      }
    }
  };
  for (HinderBullet* hostile : hinderBullets_) pin(*hostile);
  for (Hinder* hinder : hinders_) pin(*hinder);

  for (Bullet* bullet : bullets_) {
    for (BallHitter* hitter : hitters_) {
      if (!hitter->Collide(*bullet, Clipboard)) continue;
      if (adhesion_) {
        // The rebound is kept as the speed it will be launched with.
        bullet->SaveVelocity();
        bullet->SetVelocity(hitter->vx, hitter->vy);
        bullet->attachedTo = hitter;
      }
      PlaySound(3, false);
    }
  }
  for (HinderBullet* hostile : hinderBullets_) {
    for (BallHitter* hitter : hitters_) hitter->Collide(*hostile, Clipboard);
  }
  for (Hinder* hinder : hinders_) {
    for (BallHitter* hitter : hitters_) hitter->Collide(*hinder, Clipboard);
  }
  CatchBonuses();
}

void BattleField::BounceWalls() {
  // Erasing moves the next small blot into the examined place; it waits for the
  // next step.
  for (std::size_t i = 0; i < bullets_.size(); ++i) {
    Bullet* bullet = bullets_[i];
    const int edge = bullet->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
    if (edge == 2 && (bullets_.size() >= 2 || params_.gametype == 1)) {
      Drop(bullet);
      bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (edge == 1) {
      PlaySound(2, true);
      KeepOffTheFlat(*bullet);
    }
  }
  if (bullets_.empty() && !hitters_.empty() && hitters_.front()->frameIndex == 0) LoseLife();
  for (Hinder* hinder : hinders_) hinder->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  for (HinderBullet* hostile : hinderBullets_) {
    hostile->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  }
  DropFallenBonuses();
}

void BattleField::FollowEraser() {
  for (Bullet* bullet : bullets_) {
    if (bullet->attachedTo) bullet->SetVelocity(bullet->attachedTo->vx, bullet->attachedTo->vy);
  }
}

void BattleField::MoveObjects(double t) {
  const auto move = [t](OClip& object) {
    object.x += t * object.vx;
    object.y += t * object.vy;
  };
  const auto moveFree = [&move](auto& movers) {
    for (Bullet* mover : movers) {
      if (!mover->pinned) move(*mover);
    }
  };
  moveFree(bullets_);
  moveFree(hinders_);
  moveFree(hinderBullets_);
  for (BallHitter* hitter : hitters_) move(*hitter);
  for (Goody* goody : goodies_) move(*goody);
}

bool BattleField::PlayerInControl() const { return !DemoRunning && !Paused && !GameOverPending; }

void BattleField::LaunchBullets() {
  for (Bullet* bullet : bullets_) {
    if (!bullet->attachedTo) continue;
    bullet->Launch();
    bullet->attachedTo = nullptr;
  }
  waitingForLaunch_ = false;
  if (levelBanner_) {
    DropBanner(levelBanner_);
    levelNumber_->ShowDigits(false);
  }
  DropBanner(startHint_);
}

void BattleField::ConfinePointer() {
  platform::Platform& machine = platform::Current();
  if (!PlayerInControl() || GameRuledBy == 1 || hitters_.empty()) {
    machine.ReleaseCursor();
    return;
  }
  const BallHitter& hitter = *hitters_.front();
  const int left = Owner().Left() + FieldLeft, top = Owner().Top();
  machine.ConfineCursor({left, top + hitter.highestY, left + FieldWidth, top + hitter.lowestY});
}

int BattleField::OnKeyDown(int key, int modifiers) {
  if (GameRuledBy == 1 && !hitters_.empty()) {
    const BallHitter& hitter = *hitters_.front();
    switch (key) {
      case platform::KeyLeft: targetX_ = FieldLeft; break;
      case platform::KeyRight: targetX_ = FieldLeft + FieldWidth; break;
      case platform::KeyUp: targetY_ = hitter.highestY; break;
      case platform::KeyDown: targetY_ = hitter.lowestY; break;
      case platform::KeySpace:
        if (PlayerInControl()) LaunchBullets();
        break;
      default: break;
    }
  }
  PageLevel(key);
  return AGameWnd::OnKeyDown(key, modifiers);
}

// Letting go of an arrow stops the eraser where it is; letting go of the arrow of
// the other direction changes nothing.
int BattleField::OnKeyUp(int key, int) {
  if (GameRuledBy != 1 || hitters_.empty()) return 0;
  const BallHitter& hitter = *hitters_.front();
  const bool stopX = (key == platform::KeyLeft && hitter.vx < 0) || (key == platform::KeyRight && hitter.vx > 0);
  if (stopX) targetX_ = static_cast<int>(hitter.x + hitter.FrameWidth() * 0.5);
  if (key == platform::KeyUp || key == platform::KeyDown) targetY_ = static_cast<int>(hitter.y);
  return 0;
}

OClipControl* BattleField::OnMouseMove(int x, int y) {
  if (PlayerInControl() && GameRuledBy == 0 && InClipboard(x, y)) platform::Current().ShowCursor(false);
  return AGameWnd::OnMouseMove(x, y);
}

OClipControl* BattleField::OnLButtonDown(int x, int y) {
  if (InClipboard(x, y)) {
    if (Paused) {
      Resume();
    } else if (PlayerInControl() && GameRuledBy == 0) {
      LaunchBullets();
      platform::Current().ShowCursor(false);
    }
  }
  return AGameWnd::OnLButtonDown(x, y);
}

OClipControl* BattleField::OnLButtonUp(int x, int y) {
  OClipControl* control = AGameWnd::OnLButtonUp(x, y);
  if (PlayerInControl() && GameRuledBy == 0 && InClipboard(x, y)) platform::Current().ShowCursor(false);
  return control;
}

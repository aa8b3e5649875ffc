// The frame tick of the field: steering the eraser, the physics steps of one
// millisecond each, and the player's input.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/field.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

constexpr Rect Clipboard{Field::FieldLeft, Field::FieldTop,
                         Field::FieldLeft + Field::FieldWidth,
                         Field::FieldTop + Field::FieldHeight};

// Edges included: a click on the clipboard's rim still counts.
bool InClipboard(int x, int y) {
  return x >= Clipboard.left && x <= Clipboard.right && y >= Clipboard.top && y <= Clipboard.bottom;
}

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

// In play a gamepad's d-pad (or stick) are the arrows and its A is Space.
int PlayKey(int key) {
  switch (key) {
    case platform::KeyPadLeft: return platform::KeyLeft;
    case platform::KeyPadRight: return platform::KeyRight;
    case platform::KeyPadUp: return platform::KeyUp;
    case platform::KeyPadDown: return platform::KeyDown;
    case platform::KeyPadA: return platform::KeySpace;
    default: return key;
  }
}

bool PadKey(int key) { return key >= platform::KeyPadA && key <= platform::KeyPadRight; }

}  // namespace

void Field::OnTick(int elapsed) {
  if (resumeBeat_ > 0) HoldResumeBeat(elapsed);
  else if (!Paused && !GameOverPending && !levelComplete_) RunSteps();
  ShowEffects();
  ConfinePointer();
  GameScreen::OnTick(elapsed);
  HandleLevelComplete(elapsed);
}

// Game time keeps with real time without waking for every step: half the steps run
// at once, the field reaches the screen, and the rest run once half the tick has
// passed. The screen so sees the field about every 15 ms, as often as a display shows it.
void Field::RunSteps() {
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

void Field::Step() {
  SteerEraser();
  EraserContacts();
  BounceWalls();
  HitBlots();
  HitMovers();
  FollowEraser();
  MoveObjects(1);
  if (!waitingForLaunch_) RunEffectTimers(1);
}

void Field::SteerEraser() {
  if (DemoRunning) {
    DemoSteer();
    return;
  }
  if (erasers_.empty()) return;
  const bool mouse = GameRuledBy == MouseMode;
  if (mouse) Owner().GetCursorClientPos(targetX_, targetY_);
  erasers_.front()->MoveTo(targetX_, targetY_, FieldLeft, FieldWidth, FieldTop, FieldHeight, smallBlots_);
  if (mouse) platform::Current().ShowCursor(false);
}

void Field::EraserContacts() {
  // An eraser pressing a mover into a bottom corner holds it there, and stops
  // rather than push it through the edge.
  const auto pin = [this](SmallBlot& mover) {
    for (Eraser* eraser : erasers_) {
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
  for (HostileBlot* hostile : hostileBlots_) pin(*hostile);
  for (MovingEyedBlot* movingEyed : movingEyedBlots_) pin(*movingEyed);

  for (SmallBlot* smallBlot : smallBlots_) {
    for (Eraser* eraser : erasers_) {
      if (!eraser->Collide(*smallBlot, Clipboard)) continue;
      if (adhesion_) {
        // The rebound is kept as the speed it will be launched with.
        smallBlot->SaveVelocity();
        smallBlot->SetVelocity(eraser->vx, eraser->vy);
        smallBlot->attachedTo = eraser;
      }
      PlaySound(asset::GameSound::EraserBounce, false);
    }
  }
  for (HostileBlot* hostile : hostileBlots_) {
    for (Eraser* eraser : erasers_) eraser->Collide(*hostile, Clipboard);
  }
  for (MovingEyedBlot* movingEyed : movingEyedBlots_) {
    for (Eraser* eraser : erasers_) eraser->Collide(*movingEyed, Clipboard);
  }
  CatchBonuses();
}

void Field::BounceWalls() {
  // Erasing moves the next small blot into the examined place; it waits for the
  // next step.
  for (std::size_t i = 0; i < smallBlots_.size(); ++i) {
    SmallBlot* smallBlot = smallBlots_[i];
    const int edge = smallBlot->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
    if (edge == 2 && (smallBlots_.size() >= 2 || params_.gametype == 1)) {
      Drop(smallBlot);
      smallBlots_.erase(smallBlots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (edge == 1) {
      PlaySound(asset::GameSound::WallTick, true);
      KeepOffTheFlat(*smallBlot);
    }
  }
  if (smallBlots_.empty() && !erasers_.empty() && erasers_.front()->frameIndex == 0) LoseLife();
  for (MovingEyedBlot* movingEyed : movingEyedBlots_) movingEyed->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  for (HostileBlot* hostile : hostileBlots_) {
    hostile->BounceInRect(FieldLeft, FieldTop, FieldWidth, FieldHeight);
  }
  DropFallenBonuses();
}

void Field::FollowEraser() {
  for (SmallBlot* smallBlot : smallBlots_) {
    if (smallBlot->attachedTo) smallBlot->SetVelocity(smallBlot->attachedTo->vx, smallBlot->attachedTo->vy);
  }
}

void Field::MoveObjects(double t) {
  const auto move = [t](Sprite& object) {
    object.x += t * object.vx;
    object.y += t * object.vy;
  };
  const auto moveFree = [&move](auto& movers) {
    for (SmallBlot* mover : movers) {
      if (!mover->pinned) move(*mover);
    }
  };
  moveFree(smallBlots_);
  moveFree(movingEyedBlots_);
  moveFree(hostileBlots_);
  for (Eraser* eraser : erasers_) move(*eraser);
  for (Bonus* bonus : bonuses_) move(*bonus);
}

void Field::HoldResumeBeat(int elapsed) {
  constexpr int BlinkHalfPeriod = 100;
  resumeBeat_ = Paused ? 0 : std::max(resumeBeat_ - elapsed, 0);
  if (erasers_.empty()) return;
  erasers_.front()->visible = resumeBeat_ == 0 || (resumeBeat_ / BlinkHalfPeriod) % 2 == 0;
}

bool Field::PlayerInControl() const { return !DemoRunning && !Paused && !GameOverPending; }

void Field::LaunchSmallBlots() {
  for (SmallBlot* smallBlot : smallBlots_) {
    if (!smallBlot->attachedTo) continue;
    smallBlot->Launch();
    smallBlot->attachedTo = nullptr;
  }
  waitingForLaunch_ = false;
  if (levelBanner_) {
    DropBanner(levelBanner_);
    levelNumber_->ShowDigits(false);
  }
  DropBanner(startHint_);
}

void Field::ConfinePointer() {
  platform::Platform& machine = platform::Current();
  if (!PlayerInControl() || GameRuledBy == KeyboardMode || erasers_.empty()) {
    machine.ReleaseCursor();
    return;
  }
  const Eraser& eraser = *erasers_.front();
  const int left = Owner().Left() + FieldLeft, top = Owner().Top();
  machine.ConfineCursor({left, top + eraser.highestY, left + FieldWidth, top + eraser.lowestY});
}

// A gamepad steers as the keyboard does, so using one in the game takes the game to
// keyboard control.
void Field::SteerByGamepad(int& key) {
  if (DemoRunning || GameOverPending || PlayKey(key) == key) return;
  if (GameRuledBy == MouseMode) {
    UseOptions(Level, SoundOn, KeyboardMode);
    platform::Current().ShowCursor(true);
  }
  if (PlayerInControl()) key = PlayKey(key);
}

int Field::OnKeyDown(int key, int modifiers) {
  SteerByGamepad(key);
  if (GameRuledBy == KeyboardMode && !erasers_.empty()) {
    const Eraser& eraser = *erasers_.front();
    switch (key) {
      case platform::KeyLeft: targetX_ = FieldLeft; break;
      case platform::KeyRight: targetX_ = FieldLeft + FieldWidth; break;
      case platform::KeyUp: targetY_ = eraser.highestY; break;
      case platform::KeyDown: targetY_ = eraser.lowestY; break;
      case platform::KeySpace:
        if (PlayerInControl()) LaunchSmallBlots();
        break;
      default: break;
    }
  }
  PageLevel(key);
  return GameScreen::OnKeyDown(key, modifiers);
}

// Letting go of an arrow stops the eraser where it is; letting go of the arrow of
// the other direction changes nothing.
int Field::OnKeyUp(int key, int) {
  if (GameRuledBy != KeyboardMode || erasers_.empty()) return 0;
  if (PadKey(key)) key = PlayKey(key);
  const Eraser& eraser = *erasers_.front();
  const bool stopX = (key == platform::KeyLeft && eraser.vx < 0) || (key == platform::KeyRight && eraser.vx > 0);
  if (stopX) targetX_ = static_cast<int>(eraser.x + eraser.FrameWidth() * 0.5);
  if (key == platform::KeyUp || key == platform::KeyDown) targetY_ = static_cast<int>(eraser.y);
  return 0;
}

Control* Field::OnMouseMove(int x, int y) {
  if (PlayerInControl() && GameRuledBy == MouseMode && InClipboard(x, y)) platform::Current().ShowCursor(false);
  return GameScreen::OnMouseMove(x, y);
}

Control* Field::OnLButtonDown(int x, int y) {
  if (InClipboard(x, y)) {
    if (Paused) {
      GoOn();
    } else if (PlayerInControl() && GameRuledBy == MouseMode) {
      LaunchSmallBlots();
      platform::Current().ShowCursor(false);
    }
  }
  return GameScreen::OnLButtonDown(x, y);
}

Control* Field::OnLButtonUp(int x, int y) {
  Control* control = GameScreen::OnLButtonUp(x, y);
  if (PlayerInControl() && GameRuledBy == MouseMode && InClipboard(x, y)) platform::Current().ShowCursor(false);
  return control;
}

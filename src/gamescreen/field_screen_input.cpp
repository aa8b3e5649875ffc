// The frame tick of the field on the screen: its steps paced against the clock, and
// the player's input that steers it.
#include <algorithm>
#include <cstdint>

#include "gamescreen/field_screen.h"
#include "gamescreen/play_keys.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

constexpr Rect Clipboard{Field::FieldLeft, Field::FieldTop, Field::FieldLeft + Field::FieldWidth,
                         Field::FieldTop + Field::FieldHeight};

// Edges included: a click on the clipboard's rim still counts.
bool InClipboard(int x, int y) {
  return x >= Clipboard.left && x <= Clipboard.right && y >= Clipboard.top && y <= Clipboard.bottom;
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

void FieldScreen::OnTick(int elapsed) {
  if (resumeBeat_ > 0) {
    HoldResumeBeat(elapsed);
  } else if (!Paused && !GameOverPending() && !RunSteps()) {
    // The game ended in these steps and went to the game-over screen, which keeps a
    // picture of the field as it ended: nothing more is drawn under it.
    return;
  }
  ShowEffects();
  ConfinePointer();
  if (const Eraser* eraser = field_->FirstEraser()) KeepEscHintClearOf(eraser->x, eraser->x + eraser->FrameWidth());
  GameScreen::OnTick(elapsed);
}

// Game time keeps with real time (at a slower game speed, with its share of it)
// without waking for every step: half the steps run
// at once, the field reaches the screen, and the rest run once half the tick has
// passed. The screen so sees the field about every 15 ms, as often as a display shows
// it. A late tick runs no more steps than another: on a busy machine the game goes
// in slow motion rather than in jumps.
bool FieldScreen::RunSteps() {
  platform::Platform& machine = Owner().Machine();
  const std::uint32_t start = machine.Ticks();
  const int interval = Owner().GetTickInterval();
  const int steps = StepsThisTick(interval);
  const int firstBatch = steps / 2;
  Field::Input input = Steering();
  for (int i = 0; i < firstBatch; ++i) recorder_->Step(input);
  FollowField();
  RedrawDirty();
  machine.FlushPresent();
  machine.SleepUntil(start + static_cast<std::uint32_t>(interval / 2));
  input = Steering();
  for (int i = firstBatch; i < steps; ++i) recorder_->Step(input);
  recorder_->EndTick(steps);
  FollowField();
  if (PlayerInControl() && GameRuledBy == MouseMode) machine.ShowCursor(false);
  return !GameOverPending();
}

// A slower game runs fewer steps in each tick of the clock: the same game, played
// over more time.
int FieldScreen::StepsThisTick(int interval) {
  stepShare_ += interval * Speed;
  const int steps = stepShare_ / SavedOptions::MaxSpeed;
  stepShare_ %= SavedOptions::MaxSpeed;
  return steps;
}

// With the mouse the eraser goes for the pointer; with the keys, for the target the
// arrows set.
Field::Input FieldScreen::Steering() const {
  Field::Input input{targetX_, targetY_};
  if (GameRuledBy == MouseMode) Owner().GetCursorClientPos(input.targetX, input.targetY);
  return input;
}

void FieldScreen::HoldResumeBeat(int elapsed) {
  constexpr int BlinkHalfPeriod = 100;
  resumeBeat_ = Paused ? 0 : std::max(resumeBeat_ - elapsed, 0);
  const Eraser* eraser = field_->FirstEraser();
  if (!eraser) return;
  const auto shown = shown_.find(eraser->id);
  if (shown == shown_.end() || !shown->second.sprite) return;
  // On calm screens the eraser stands as still as the field, without blinking.
  shown->second.sprite->visible = Calm || resumeBeat_ == 0 || (resumeBeat_ / BlinkHalfPeriod) % 2 == 0;
}

bool FieldScreen::PlayerInControl() const { return !demoRunning && !Paused && !GameOverPending(); }

void FieldScreen::LaunchSmallBlots() {
  recorder_->Launch();
  FollowField();
}

void FieldScreen::ResetTarget() {
  const Eraser* eraser = field_ ? field_->FirstEraser() : nullptr;
  if (!eraser) return;
  targetX_ = static_cast<int>(eraser->x + eraser->FrameWidth() * 0.5);
  targetY_ = static_cast<int>(eraser->y);
}

void FieldScreen::ConfinePointer() {
  platform::Platform& machine = Owner().Machine();
  const Eraser* eraser = field_->FirstEraser();
  if (!PlayerInControl() || GameRuledBy == KeyboardMode || !eraser) {
    machine.ReleaseCursor();
    return;
  }
  const int left = Owner().Left() + Field::FieldLeft, top = Owner().Top();
  machine.ConfineCursor({left, top + eraser->highestY, left + Field::FieldWidth, top + eraser->lowestY});
}

// A gamepad steers as the keyboard does, so using one in the game takes the game to
// keyboard control.
void FieldScreen::SteerByGamepad(int& key) {
  if (demoRunning || GameOverPending() || PlayKey(key) == key) return;
  if (GameRuledBy == MouseMode) {
    UseOptions(Skill, SoundOn, KeyboardMode);
    Owner().Machine().ShowCursor(true);
  }
  if (PlayerInControl()) key = PlayKey(key);
}

int FieldScreen::OnKeyDown(int key, int modifiers) {
  key = KeyInForce(Keys, key);
  SteerByGamepad(key);
  const Eraser* eraser = field_->FirstEraser();
  if (GameRuledBy == KeyboardMode && eraser) {
    switch (key) {
      case platform::KeyLeft: targetX_ = Field::FieldLeft; break;
      case platform::KeyRight: targetX_ = Field::FieldLeft + Field::FieldWidth; break;
      case platform::KeyUp: targetY_ = eraser->highestY; break;
      case platform::KeyDown: targetY_ = eraser->lowestY; break;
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
int FieldScreen::OnKeyUp(int key, int) {
  key = KeyInForce(Keys, key);
  const Eraser* eraser = field_->FirstEraser();
  if (GameRuledBy != KeyboardMode || !eraser) return 0;
  if (PadKey(key)) key = PlayKey(key);
  const bool stopX = (key == platform::KeyLeft && eraser->vx < 0) || (key == platform::KeyRight && eraser->vx > 0);
  if (stopX) targetX_ = static_cast<int>(eraser->x + eraser->FrameWidth() * 0.5);
  if (key == platform::KeyUp || key == platform::KeyDown) targetY_ = static_cast<int>(eraser->y);
  return 0;
}

Control* FieldScreen::OnMouseMove(int x, int y) {
  if (PlayerInControl() && GameRuledBy == MouseMode && InClipboard(x, y)) Owner().Machine().ShowCursor(false);
  return GameScreen::OnMouseMove(x, y);
}

Control* FieldScreen::OnLButtonDown(int x, int y) {
  if (InClipboard(x, y)) {
    if (Paused) {
      GoOn();
    } else if (PlayerInControl() && GameRuledBy == MouseMode) {
      LaunchSmallBlots();
      Owner().Machine().ShowCursor(false);
    }
  }
  return GameScreen::OnLButtonDown(x, y);
}

Control* FieldScreen::OnLButtonUp(int x, int y) {
  Control* control = GameScreen::OnLButtonUp(x, y);
  if (PlayerInControl() && GameRuledBy == MouseMode && InClipboard(x, y)) Owner().Machine().ShowCursor(false);
  return control;
}

// Page Up loads the level after the current one and Page Down the one before.
void FieldScreen::PageLevel(int key) {
  if (key == platform::KeyPageUp) recorder_->PageLevel(1);
  else if (key == platform::KeyPageDown) recorder_->PageLevel(-1);
  else return;
  FollowField();
}

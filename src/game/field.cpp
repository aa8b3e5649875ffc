/*
 * Builds the field from its configuration, parameters and body sizes, and creates each body with
 * the next id from nextId_. Most factories hand the new body to the caller. NewSmallBlot and
 * NewEraser store it in the field's own lists and return a raw pointer into them. Events gather in
 * events_ until TakeEvents hands them over and leaves the list empty.
 */
#include "game/field.h"

#include <utility>

Field::Field(ConfigTree config, const GameParams& params, BodyMeasures measures)
    : config_(std::move(config)), params_(params), measures_(std::move(measures)) {
  lives_ = initialLives_ = params_.lives;
  widen_ = initialWiden_ = params_.startwiden;
  pointsPerLife_ = params_.scoresbylivenovice;
  // Until a game chooses its skill, levels come from the novice range.
  firstLevel_ = params_.novicelevelbegin;
  lastLevel_ = params_.novicelevelend;
  NextLevel();
}

std::vector<FieldEvent> Field::TakeEvents() { return std::exchange(events_, {}); }

void Field::Emit(FieldEventKind kind, int id, int value) { events_.push_back({kind, id, value}); }

void Field::PlaySound(asset::GameSound sound, bool restart) {
  // A sound event has id 0 and carries the sound's number and the restart flag.
  events_.push_back({FieldEventKind::Sound, 0, asset::Number(sound), restart});
}

// The new colour counts at once; whoever shows it may take its time.
void Field::Recolour(Blot& blot, int colour) {
  blot.colour = colour;
  Emit(FieldEventKind::Recoloured, blot.id, colour);
}

void Field::Recolour(SmallBlot& mover, int colour) {
  mover.colour = colour;
  Emit(FieldEventKind::Recoloured, mover.id, colour);
}

const BodyParams& Field::EraserParams() const { return keyboard_ ? params_.eraserKeyboard : params_.eraser; }

std::unique_ptr<Blot> Field::NewBlot(int colour) {
  auto blot = NewBody<Blot>(measures_.blot, params_.blot);
  blot->colour = colour;
  return blot;
}

std::unique_ptr<Blot> Field::NewStub(bool rowBreak) {
  auto cell = NewBody<Blot>({}, params_.blot);
  // A stub gets an empty size, so it keeps a place in the cell list.
  cell->stub = true;
  cell->rowBreak = rowBreak;
  return cell;
}

std::unique_ptr<EyedBlot> Field::NewEyedBlot() { return NewBody<EyedBlot>(measures_.eyedBlot, params_.eyedBlot); }

std::unique_ptr<HostileBlot> Field::NewHostileBlot() {
  return NewBody<HostileBlot>(measures_.hostileBlot, params_.hostileBlot);
}

std::unique_ptr<MovingEyedBlot> Field::NewMovingEyedBlot() {
  return NewBody<MovingEyedBlot>(measures_.movingEyedBlot, params_.movingEyedBlot);
}

std::unique_ptr<Bonus> Field::NewBonus(int kind) {
  auto bonus = NewBody<Bonus>(measures_.bonus, {});
  bonus->kind = static_cast<BonusKind>(kind);
  return bonus;
}

SmallBlot* Field::NewSmallBlot(double angle) {
  auto smallBlot = NewBody<SmallBlot>(measures_.smallBlot, params_.smallBlot);
  smallBlot->colour = White;
  // The velocity from minspeed and the angle is saved as the launch velocity, then zeroed, so the
  // blot stands still until it is launched.
  smallBlot->SetSpeedAngle(params_.smallBlot.minspeed, angle);
  smallBlot->SaveVelocity();
  smallBlot->SetVelocity(0, 0);
  smallBlots_.push_back(std::move(smallBlot));
  // The pointer stays valid while the unique_ptr remains in smallBlots_, because growing the
  // vector moves the pointers, not the blots.
  return smallBlots_.back().get();
}

std::unique_ptr<Eraser> Field::MakeEraser() {
  // The eraser keeps a pointer to measures_.eraserSizes, so it must not outlive this field.
  auto eraser = std::make_unique<Eraser>(measures_.eraserSizes);
  eraser->id = nextId_++;
  eraser->Resize(measures_.eraser);
  // The parameters come from the keyboard block or the mouse block, depending on the steering mode
  // at creation.
  eraser->params = EraserParams();
  return eraser;
}

Eraser* Field::NewEraser(int freedom) {
  auto eraser = MakeEraser();
  eraser->SetSize(sizeIndex_);
  const int w = eraser->FrameWidth();
  // FieldWidth is 34 * 35 / 2 = 595, so x is 40 + 297 = 337. The y value puts the frame-wide
  // circle on the bottom edge, at 565 - w.
  eraser->Place(FieldLeft + FieldWidth / 2, FieldTop + FieldHeight - w);
  eraser->leftLimit = FieldLeft;
  eraser->rightLimit = FieldLeft + FieldWidth;
  eraser->lowestY = FieldTop + FieldHeight - w;
  // The eraser can rise freedom pixels above its lowest position. A freedom of 0 fixes it
  // vertically.
  eraser->highestY = eraser->lowestY - freedom;
  erasers_.push_back(std::move(eraser));
  return erasers_.back().get();
}

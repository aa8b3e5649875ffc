// Bonuses: their fall out of the clipboard, the eraser catching them, their effects
// and the timers that end the timed ones.
#include <algorithm>
#include <string>
#include <vector>

#include "game/field.h"

namespace {

// Places tried for each extra small blot of a TripleBlot before it is left out.
constexpr int PlacementAttempts = 100;

// Sends off every small blot stuck to an eraser.
void LaunchAttached(const std::vector<std::unique_ptr<SmallBlot>>& smallBlots) {
  for (const auto& smallBlot : smallBlots) {
    if (!smallBlot->attachedTo) continue;
    smallBlot->Launch();
    smallBlot->attachedTo = nullptr;
  }
}

// The speed window keeps its width while it is shifted; the far end stops at its limit.
void ShiftSpeedUp(SmallBlot& smallBlot, const GameParams& params) {
  BodyParams& window = smallBlot.params;
  if (window.maxspeed + params.speedstep >= params.maxspeedup) {
    window.maxspeed = params.maxspeedup;
  } else {
    window.maxspeed += params.speedstep;
  }
  window.minspeed = window.maxspeed - (params.smallBlot.maxspeed - params.smallBlot.minspeed);
}

void ShiftSpeedDown(SmallBlot& smallBlot, const GameParams& params) {
  BodyParams& window = smallBlot.params;
  if (window.minspeed - params.speedstep > params.minslowdown) {
    window.minspeed -= params.speedstep;
  } else {
    window.minspeed = params.minslowdown;
  }
  window.maxspeed = window.minspeed + (params.smallBlot.maxspeed - params.smallBlot.minspeed);
}

// More or less room for the eraser to move up, by one step within [0, widenmax].
void Widen(Eraser& eraser, const GameParams& params) {
  const int bottom = Field::FieldTop + Field::FieldHeight - eraser.FrameWidth();
  if (params.widenmax >= bottom + params.widenstep - eraser.highestY) {
    eraser.highestY -= params.widenstep;
  } else {
    eraser.highestY = bottom - params.widenmax;
  }
}

void Narrow(Eraser& eraser, const GameParams& params) {
  const int bottom = Field::FieldTop + Field::FieldHeight - eraser.FrameWidth();
  if (bottom >= eraser.highestY + params.widenstep) {
    eraser.highestY += params.widenstep;
  } else {
    eraser.highestY = bottom;
  }
}

bool Uncoloured(const Blot& cell) { return cell.stub || cell.colour == Crimson; }


}  // namespace

void Field::DropFallenBonuses() {
  std::erase_if(bonuses_, [](const std::unique_ptr<Bonus>& bonus) {
    return bonus->released && bonus->y > FieldTop + FieldHeight - bonus->height;
  });
}

// A hidden bonus lies at the origin, out of every eraser's reach; an eraser playing
// its lost-life frames catches nothing.
void Field::CatchBonuses() {
  for (std::size_t i = 0; i < bonuses_.size();) {
    const Bonus& bonus = *bonuses_[i];
    const auto catcher = std::find_if(erasers_.begin(), erasers_.end(), [&bonus](const auto& eraser) {
      return bonus.released && !eraser->Crumbling() && eraser->Touches(bonus);
    });
    if (catcher == erasers_.end()) {
      ++i;
      continue;
    }
    PlaySound(asset::GameSound::BonusChime, true);
    ApplyBonus(bonus.kind, **catcher);
    events_.push_back({FieldEventKind::BonusCaught, bonus.id, static_cast<int>(bonus.kind), false,
                       bonus.x + bonus.width / 2.0, bonus.y});
    bonuses_.erase(bonuses_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Field::ApplyBonus(BonusKind type, Eraser& eraser) {
  switch (type) {
    case BonusKind::TripleBlot: AddTripleBlots(eraser); break;
    case BonusKind::FreedomIncrease: Widen(eraser, params_); break;
    case BonusKind::FreedomDecrease: Narrow(eraser, params_); break;
    case BonusKind::PlusHundred: AddPoints(params_.scoreplus); break;
    case BonusKind::MinusHundred: AddPoints(-params_.scoreplus); break;
    case BonusKind::Heaviness:
      if (eraser.params.mass + params_.massstep <= params_.massmax) eraser.params.mass += params_.massstep;
      effectTimers_[type] = 0;
      break;
    case BonusKind::Lightness:
      if (eraser.params.mass - params_.massstep >= params_.massmin) eraser.params.mass -= params_.massstep;
      effectTimers_[type] = 0;
      break;
    case BonusKind::Sticking:
      // The demo would only hold the small blot and never launch it.
      if (demo_) break;
      adhesion_ = true;
      effectTimers_[type] = 0;
      break;
    case BonusKind::SpeedUp:
    case BonusKind::BrakeDown: ShiftSpeeds(type); break;
    case BonusKind::ExtraLife:
    case BonusKind::SuddenDeath:
      if (params_.gametype != 1) break;
      lives_ += type == BonusKind::ExtraLife ? 1 : -1;
      CountLives();
      break;
    case BonusKind::Stretch:
    case BonusKind::Shrink: Resize(eraser, type); break;
    case BonusKind::ZeroidX2: MakeZeroids(2); break;
    case BonusKind::ZeroidX4: MakeZeroids(4); break;
    case BonusKind::Zeroid:
      score_ = scoreAtLevelStart_;
      AddPoints(0);
      break;
  }
}

// Two more white small blots leave the eraser, up-right and up-left, each where it
// overlaps none of the movers in play.
void Field::AddTripleBlots(const Eraser& eraser) {
  std::vector<const SmallBlot*> movers;
  for (const auto& smallBlot : smallBlots_) movers.push_back(smallBlot.get());
  for (const auto& movingEyed : movingEyedBlots_) movers.push_back(movingEyed.get());
  for (const auto& hostile : hostileBlots_) movers.push_back(hostile.get());
  for (const double angle : {45.0, 135.0}) {
    auto smallBlot = NewBody<SmallBlot>(measures_.smallBlot, params_.smallBlot);
    bool free = false;
    for (int attempt = 0; attempt < PlacementAttempts && !free; ++attempt) {
      smallBlot->x = eraser.x + RandomBelow(eraser.width);
      smallBlot->y = eraser.y - RandomBelow(eraser.height) - smallBlot->height;
      free = std::none_of(movers.begin(), movers.end(), [&smallBlot](const SmallBlot* m) { return smallBlot->Overlaps(*m); });
    }
    // Movers crowding the whole space above the eraser leave no room for it.
    if (!free) continue;
    smallBlot->SetSpeedAngle(params_.smallBlot.minspeed, angle);
    smallBlots_.push_back(std::move(smallBlot));
  }
}

void Field::ShiftSpeeds(BonusKind type) {
  for (const auto& smallBlot : smallBlots_) {
    // A small blot held by the eraser moves with it, often not at all: remembering that
    // as its launch velocity would launch it at speed 0, hanging in the air for good.
    if (!smallBlot->attachedTo) smallBlot->SaveVelocity();
    if (type == BonusKind::SpeedUp) {
      ShiftSpeedUp(*smallBlot, params_);
    } else {
      ShiftSpeedDown(*smallBlot, params_);
    }
    smallBlot->ClampSpeed();
  }
  effectTimers_[type] = 0;
}

// A small blot held by the eraser would end up inside a larger one, so it is let go.
// One waiting for its launch is then in play: the wait ends with it, or the effect
// timers would stand still until the player launched a small blot already flying.
void Field::Resize(Eraser& eraser, BonusKind type) {
  const int newSize = type == BonusKind::Stretch ? eraser.SizeIndex() + 1 : eraser.SizeIndex() - 1;
  if (newSize >= 0 && newSize < eraser.SizeCount()) {
    LaunchAttached(smallBlots_);
    waitingForLaunch_ = false;
    eraser.SetSize(newSize);
  }
  effectTimers_[type] = 0;
}

// Turns `count` coloured blots crimson and multiplies the points by `count`. The
// wager needs a coloured blot left to win it on: with no more coloured blots than
// that, nothing happens (turning them all crimson would only end the effect at once).
void Field::MakeZeroids(int count) {
  const auto coloured = std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return !Uncoloured(*c); });
  if (coloured <= count) return;
  multiplier_ *= count;
  effectTimers_[BonusKind::ZeroidX2] = 0;
  for (int i = 0; i < count; ++i) {
    int index = 0;
    do {
      index = RandomBelow(static_cast<int>(cells_.size()));
    } while (Uncoloured(*cells_[index]));
    zeroidCells_[index] = cells_[index]->colour;
    Recolour(*cells_[index], Crimson);
  }
}

// At most one effect ends per step; the timers after it wait for the next step.
void Field::RunEffectTimers(int elapsed) {
  for (auto& [type, time] : effectTimers_) {
    time += elapsed;
    if (time > EffectPeriod(type)) {
      const BonusKind ended = type;
      effectTimers_.erase(ended);
      EndEffect(ended);
      return;
    }
  }
}

int Field::EffectPeriod(BonusKind type) const {
  switch (type) {
    case BonusKind::Heaviness: return params_.massIncPeriod;
    case BonusKind::Lightness: return params_.massDecPeriod;
    case BonusKind::Sticking: return params_.adhesionPeriod;
    case BonusKind::SpeedUp: return params_.speedUpPeriod;
    case BonusKind::BrakeDown: return params_.slowDownPeriod;
    case BonusKind::Stretch: return params_.biggerPeriod;
    case BonusKind::Shrink: return params_.smallerPeriod;
    default: return params_.zeroidPeriod;
  }
}

// An ending effect is undone as a whole, however often it was stacked.
void Field::EndEffect(BonusKind type) {
  switch (type) {
    case BonusKind::Heaviness:
    case BonusKind::Lightness:
      if (!erasers_.empty()) erasers_.front()->params.mass = EraserParams().mass;
      break;
    case BonusKind::Sticking:
      adhesion_ = false;
      LaunchAttached(smallBlots_);
      break;
    case BonusKind::SpeedUp:
    case BonusKind::BrakeDown:
      for (const auto& smallBlot : smallBlots_) {
        smallBlot->params = params_.smallBlot;
        smallBlot->ClampSpeed();
      }
      break;
    case BonusKind::Stretch:
    case BonusKind::Shrink:
      LaunchAttached(smallBlots_);
      // An eraser playing its lost-life frames plays them on at its normal size:
      // back at rest, it would cost the same lost small blot a second life.
      if (!erasers_.empty()) erasers_.front()->SetSize(sizeIndex_);
      break;
    default: EndZeroids(); break;
  }
}

// The blots get their colours back; a cell the current level does not have, or one
// that is empty now, keeps what it is.
void Field::EndZeroids() {
  for (const auto& [index, colour] : zeroidCells_) {
    if (index < static_cast<int>(cells_.size()) && !cells_[index]->stub) Recolour(*cells_[index], colour);
  }
  zeroidCells_.clear();
  multiplier_ = baseMultiplier_;
}

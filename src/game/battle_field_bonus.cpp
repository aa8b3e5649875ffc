// Bonuses: their fall out of the clipboard, the eraser catching them, their effects
// and the timers that end the timed ones.
#include <algorithm>
#include <vector>

#include "game/battle_field.h"
#include "game/random.h"

namespace {

constexpr double PlayerDepth = -10;
// Places tried for each extra small blot of a TripleBlot before it is left out.
constexpr int PlacementAttempts = 100;

int RandomBelow(int n) { return n > 0 ? Random() % n : 0; }

// Sends off every small blot stuck to an eraser. The player may still be waiting to
// launch: that wait is not ended here.
void LaunchAttached(const std::vector<Bullet*>& bullets) {
  for (Bullet* bullet : bullets) {
    if (!bullet->attachedTo) continue;
    bullet->Launch();
    bullet->attachedTo = nullptr;
  }
}

// The speed window keeps its width while it is shifted; the far end stops at its limit.
void ShiftSpeedUp(Bullet& bullet, const GameParams& params) {
  BodyParams& window = bullet.params;
  if (window.maxspeed + params.speedstep >= params.maxspeedup) {
    window.maxspeed = params.maxspeedup;
  } else {
    window.maxspeed += params.speedstep;
  }
  window.minspeed = window.maxspeed - (params.bullet.maxspeed - params.bullet.minspeed);
}

void ShiftSpeedDown(Bullet& bullet, const GameParams& params) {
  BodyParams& window = bullet.params;
  if (window.minspeed - params.speedstep > params.minslowdown) {
    window.minspeed -= params.speedstep;
  } else {
    window.minspeed = params.minslowdown;
  }
  window.maxspeed = window.minspeed + (params.bullet.maxspeed - params.bullet.minspeed);
}

// More or less room for the eraser to move up, by one step within [0, widenmax].
void Widen(BallHitter& hitter, const GameParams& params) {
  const int bottom = BattleField::FieldTop + BattleField::FieldHeight - hitter.FrameWidth();
  if (params.widenmax >= bottom + params.widenstep - hitter.highestY) {
    hitter.highestY -= params.widenstep;
  } else {
    hitter.highestY = bottom - params.widenmax;
  }
}

void Narrow(BallHitter& hitter, const GameParams& params) {
  const int bottom = BattleField::FieldTop + BattleField::FieldHeight - hitter.FrameWidth();
  if (bottom >= hitter.highestY + params.widenstep) {
    hitter.highestY += params.widenstep;
  } else {
    hitter.highestY = bottom;
  }
}

bool Uncoloured(const Ball& cell) { return cell.stub || cell.colour == Crimson; }

}  // namespace

void BattleField::DropFallenBonuses() {
  std::erase_if(goodies_, [this](Goody* goody) {
    if (!goody->released || goody->y <= FieldTop + FieldHeight - goody->height) return false;
    Drop(goody);
    return true;
  });
}

// A hidden bonus lies at the screen origin, out of every eraser's reach; an eraser
// playing its lost-life frames catches nothing.
void BattleField::CatchBonuses() {
  for (std::size_t i = 0; i < goodies_.size();) {
    Goody* goody = goodies_[i];
    const auto catcher = std::find_if(hitters_.begin(), hitters_.end(), [goody](const BallHitter* hitter) {
      return goody->released && hitter->frameIndex == 0 && hitter->Touches(*goody);
    });
    if (catcher == hitters_.end()) {
      ++i;
      continue;
    }
    PlaySound(4, true);
    ApplyBonus(goody->Type(), **catcher);
    Drop(goody);
    goodies_.erase(goodies_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BattleField::ApplyBonus(GoodyType type, BallHitter& hitter) {
  switch (type) {
    case GoodyType::plus2: AddTripleBlots(hitter); break;
    case GoodyType::widen: Widen(hitter, params_); break;
    case GoodyType::narrow: Narrow(hitter, params_); break;
    case GoodyType::plus100: AddPoints(params_.scoreplus); break;
    case GoodyType::minus100: AddPoints(-params_.scoreplus); break;
    case GoodyType::massinc:
      if (hitter.params.mass + params_.massstep <= params_.massmax) hitter.params.mass += params_.massstep;
      EffectTimers[type] = 0;
      break;
    case GoodyType::massdec:
      if (hitter.params.mass - params_.massstep >= params_.massmin) hitter.params.mass -= params_.massstep;
      EffectTimers[type] = 0;
      break;
    case GoodyType::adhesion:
      // The demo would only hold the small blot and never launch it.
      if (DemoRunning) break;
      adhesion_ = true;
      EffectTimers[type] = 0;
      break;
    case GoodyType::speedup:
    case GoodyType::slowdown: ShiftSpeeds(type); break;
    case GoodyType::pluslive:
    case GoodyType::minuslive:
      if (params_.gametype != 1) break;
      lives_ += type == GoodyType::pluslive ? 1 : -1;
      ShowLives();
      break;
    case GoodyType::bigger:
    case GoodyType::smaller: Resize(hitter, type); break;
    case GoodyType::zerrox2: MakeZeroids(2); break;
    case GoodyType::zerrox4: MakeZeroids(4); break;
    case GoodyType::zerro:
      Score = scoreAtLevelStart_;
      AddPoints(0);
      break;
  }
}

// Two more white small blots leave the eraser, up-right and up-left, each where it
// overlaps none of the movers in play.
void BattleField::AddTripleBlots(const BallHitter& hitter) {
  std::vector<const Bullet*> movers(bullets_.begin(), bullets_.end());
  movers.insert(movers.end(), hinders_.begin(), hinders_.end());
  movers.insert(movers.end(), hinderBullets_.begin(), hinderBullets_.end());
  for (const double angle : {45.0, 135.0}) {
    Bullet* bullet = Hold<Bullet>(templates_.bullet.get());
    bullet->SetColour(White);
    bullet->params = params_.bullet;
    bool free = false;
    for (int attempt = 0; attempt < PlacementAttempts && !free; ++attempt) {
      bullet->x = hitter.x + RandomBelow(hitter.width);
      bullet->y = hitter.y - RandomBelow(hitter.height) - bullet->height;
      free = std::none_of(movers.begin(), movers.end(), [bullet](const Bullet* m) { return bullet->Overlaps(*m); });
    }
    // Movers crowding the whole space above the eraser leave no room for it.
    if (!free) {
      Drop(bullet);
      continue;
    }
    bullet->z = PlayerDepth;
    bullet->SetSpeedAngle(params_.bullet.minspeed, angle);
    bullets_.push_back(bullet);
    Put(bullet);
  }
}

void BattleField::ShiftSpeeds(GoodyType type) {
  for (Bullet* bullet : bullets_) {
    // A small blot held by the eraser moves with it, often not at all: remembering that
    // as its launch velocity would launch it at speed 0, hanging in the air for good.
    if (!bullet->attachedTo) bullet->SaveVelocity();
    if (type == GoodyType::speedup) {
      ShiftSpeedUp(*bullet, params_);
    } else {
      ShiftSpeedDown(*bullet, params_);
    }
    bullet->ClampSpeed();
  }
  EffectTimers[type] = 0;
}

// A small blot held by the eraser would end up inside a larger one, so it is let go.
void BattleField::Resize(BallHitter& hitter, GoodyType type) {
  const int size = hitter.sequenceIndex;
  const int sizes = static_cast<int>(hitter.sequences.size());
  const int newSize = type == GoodyType::bigger ? size + 1 : size - 1;
  if (newSize >= 0 && newSize < sizes) {
    LaunchAttached(bullets_);
    hitter.SetFrame(0, newSize);
  }
  EffectTimers[type] = 0;
}

// Turns `count` coloured blots crimson and multiplies the points by `count`; with
// fewer coloured blots left nothing happens.
void BattleField::MakeZeroids(int count) {
  const auto coloured = std::count_if(cells_.begin(), cells_.end(), [](const Ball* c) { return !Uncoloured(*c); });
  if (coloured < count) return;
  multiplier_ *= count;
  EffectTimers[GoodyType::zerrox2] = 0;
  for (int i = 0; i < count; ++i) {
    int index = 0;
    do {
      index = RandomBelow(static_cast<int>(cells_.size()));
    } while (Uncoloured(*cells_[index]));
    ZeroidCells[index] = cells_[index]->colour;
    cells_[index]->SetColour(Crimson);
  }
}

// At most one effect ends per step; the timers after it wait for the next step.
void BattleField::RunEffectTimers(int elapsed) {
  for (auto& [type, time] : EffectTimers) {
    time += elapsed;
    if (time > EffectPeriod(type)) {
      const GoodyType ended = type;
      EffectTimers.erase(ended);
      EndEffect(ended);
      return;
    }
  }
}

int BattleField::EffectPeriod(GoodyType type) const {
  switch (type) {
    case GoodyType::massinc: return params_.goodymassincperiod;
    case GoodyType::massdec: return params_.goodymassdecperiod;
    case GoodyType::adhesion: return params_.goodyadhesionperiod;
    case GoodyType::speedup: return params_.goodyspeedupperiod;
    case GoodyType::slowdown: return params_.goodyslowdownperiod;
    case GoodyType::bigger: return params_.goodybiggerperiod;
    case GoodyType::smaller: return params_.goodysmallerperiod;
    default: return params_.goodyzerrox2period;
  }
}

// An ending effect is undone as a whole, however often it was stacked.
void BattleField::EndEffect(GoodyType type) {
  switch (type) {
    case GoodyType::massinc:
    case GoodyType::massdec:
      if (!hitters_.empty()) hitters_.front()->params.mass = HitterParams().mass;
      break;
    case GoodyType::adhesion:
      adhesion_ = false;
      LaunchAttached(bullets_);
      break;
    case GoodyType::speedup:
    case GoodyType::slowdown:
      for (Bullet* bullet : bullets_) {
        bullet->params = params_.bullet;
        bullet->ClampSpeed();
      }
      break;
    case GoodyType::bigger:
    case GoodyType::smaller:
      LaunchAttached(bullets_);
      // An eraser playing its lost-life frames plays them on at its normal size:
      // back at rest, it would cost the same lost small blot a second life.
      if (!hitters_.empty()) hitters_.front()->SetFrame(hitters_.front()->frameIndex, sizeIndex_);
      break;
    default: EndZeroids(); break;
  }
}

// The blots get their colours back; a cell the current level does not have, or one
// that is empty now, keeps what it is.
void BattleField::EndZeroids() {
  for (const auto& [index, colour] : ZeroidCells) {
    if (index < static_cast<int>(cells_.size()) && !cells_[index]->stub) cells_[index]->SetColour(colour);
  }
  ZeroidCells.clear();
  multiplier_ = baseMultiplier_;
}

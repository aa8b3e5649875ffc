// Bonuses: their fall out of the clipboard, the eraser catching them, their effects
// and the timers that end the timed ones.
#include <algorithm>
#include <string>
#include <vector>

#include "game/field.h"
#include "gfx/rich_text.h"
#include "shell/random.h"

namespace {

constexpr double PlayerDepth = -10;
// Places tried for each extra small blot of a TripleBlot before it is left out.
constexpr int PlacementAttempts = 100;

int RandomBelow(int n) { return n > 0 ? Random() % n : 0; }

// Sends off every small blot stuck to an eraser.
void LaunchAttached(const std::vector<SmallBlot*>& smallBlots) {
  for (SmallBlot* smallBlot : smallBlots) {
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

// The running timed effects: a row on the panel between the top ten and options
// buttons, each bonus picture over its bar.
constexpr int EffectRowX = 655, EffectRowY = 437, EffectRowWidth = 136, EffectPitch = 28;
constexpr int EffectBarWidth = 26, EffectBarHeight = 3;
constexpr std::uint32_t EffectBarInk = 0x8000B4, EffectBarBack = 0xF3EEDD;
constexpr double EffectDepth = -2;

// The name of a caught bonus: ink on the clipboard's paper, over everything else.
constexpr int BonusNameWidth = 220, BonusNameHeight = 24, BonusNameLife = 1200;
constexpr double BonusNameDepth = -90;

}  // namespace

void Field::DropFallenBonuses() {
  std::erase_if(bonuses_, [this](Bonus* bonus) {
    if (!bonus->released || bonus->y <= FieldTop + FieldHeight - bonus->height) return false;
    Drop(bonus);
    return true;
  });
}

// A hidden bonus lies at the screen origin, out of every eraser's reach; an eraser
// playing its lost-life frames catches nothing.
void Field::CatchBonuses() {
  for (std::size_t i = 0; i < bonuses_.size();) {
    Bonus* bonus = bonuses_[i];
    const auto catcher = std::find_if(erasers_.begin(), erasers_.end(), [bonus](const Eraser* eraser) {
      return bonus->released && eraser->frameIndex == 0 && eraser->Touches(*bonus);
    });
    if (catcher == erasers_.end()) {
      ++i;
      continue;
    }
    PlaySound(asset::GameSound::BonusChime, true);
    ApplyBonus(bonus->Kind(), **catcher);
    ShowBonusName(*bonus);
    Drop(bonus);
    bonuses_.erase(bonuses_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Field::ApplyBonus(BonusKind type, Eraser& eraser) {
  switch (type) {
    case BonusKind::plus2: AddTripleBlots(eraser); break;
    case BonusKind::widen: Widen(eraser, params_); break;
    case BonusKind::narrow: Narrow(eraser, params_); break;
    case BonusKind::plus100: AddPoints(params_.scoreplus); break;
    case BonusKind::minus100: AddPoints(-params_.scoreplus); break;
    case BonusKind::massinc:
      if (eraser.params.mass + params_.massstep <= params_.massmax) eraser.params.mass += params_.massstep;
      EffectTimers[type] = 0;
      break;
    case BonusKind::massdec:
      if (eraser.params.mass - params_.massstep >= params_.massmin) eraser.params.mass -= params_.massstep;
      EffectTimers[type] = 0;
      break;
    case BonusKind::adhesion:
      // The demo would only hold the small blot and never launch it.
      if (DemoRunning) break;
      adhesion_ = true;
      EffectTimers[type] = 0;
      break;
    case BonusKind::speedup:
    case BonusKind::slowdown: ShiftSpeeds(type); break;
    case BonusKind::pluslive:
    case BonusKind::minuslive:
      if (params_.gametype != 1) break;
      lives_ += type == BonusKind::pluslive ? 1 : -1;
      ShowLives();
      break;
    case BonusKind::bigger:
    case BonusKind::smaller: Resize(eraser, type); break;
    case BonusKind::zerrox2: MakeZeroids(2); break;
    case BonusKind::zerrox4: MakeZeroids(4); break;
    case BonusKind::zerro:
      Score = scoreAtLevelStart_;
      AddPoints(0);
      break;
  }
}

void Field::ShowBonusName(const Bonus& bonus) {
  if (bonusName_) Drop(bonusName_);
  auto* name = Hold<RichText>();
  name->font = PaperInk(13);
  name->width = BonusNameWidth;
  name->height = BonusNameHeight;
  name->AppendText(std::string(BonusNames[static_cast<int>(bonus.Kind())]), RichText::MarkupCentred, 0);
  const double centre = bonus.x + bonus.width / 2.0;
  const double x =
      std::clamp(centre - BonusNameWidth / 2.0, double{FieldLeft}, double{FieldLeft + FieldWidth - BonusNameWidth});
  name->x = x;
  name->y = std::max(bonus.y - BonusNameHeight, double{FieldTop});
  name->z = BonusNameDepth;
  name->life = BonusNameLife;
  Put(name);
  bonusName_ = name;
}

void Field::ShowEffects() {
  for (auto it = effectMarks_.begin(); it != effectMarks_.end();) {
    if (EffectTimers.contains(it->first)) {
      ++it;
      continue;
    }
    Drop(it->second.picture);
    Drop(it->second.bar);
    it = effectMarks_.erase(it);
  }
  // Many at once close up rather than run off the panel.
  const int count = static_cast<int>(EffectTimers.size());
  const int pitch = count > 1 ? std::min(EffectPitch, (EffectRowWidth - EffectBarWidth) / (count - 1)) : 0;
  int slot = 0;
  for (const auto& [type, elapsed] : EffectTimers) {
    auto found = effectMarks_.find(type);
    if (found == effectMarks_.end()) found = effectMarks_.emplace(type, NewEffectMark(type)).first;
    EffectMark& mark = found->second;
    const double x = EffectRowX + slot++ * pitch;
    mark.picture->x = x;
    mark.picture->y = EffectRowY;
    mark.bar->x = x;
    mark.bar->y = EffectRowY + mark.picture->height + 1;
    const int period = std::max(EffectPeriod(type), 1);
    const int filled = EffectBarWidth * std::clamp(period - elapsed, 0, period) / period;
    if (filled == mark.filled || mark.bar->frames.empty()) continue;
    Bitmap& bar = *mark.bar->frames.front();
    bar.fillColor = EffectBarBack;
    bar.Fill();
    bar.fillColor = EffectBarInk;
    if (filled > 0) bar.Fill(Rect{0, 0, filled, EffectBarHeight});
    mark.filled = filled;
    mark.bar->forceRedraw = true;
  }
}

Field::EffectMark Field::NewEffectMark(BonusKind type) {
  EffectMark mark;
  mark.picture = Hold<Sprite>(templates_.bonus.get());
  mark.picture->SetFrame(0, static_cast<int>(type));
  mark.picture->z = EffectDepth;
  mark.bar = Hold<Sprite>();
  auto image = std::make_unique<Bitmap>();
  image->Allocate(EffectBarWidth, EffectBarHeight, EffectBarBack);
  mark.bar->AddFrame(std::move(image));
  mark.bar->z = EffectDepth;
  Put(mark.picture);
  Put(mark.bar);
  return mark;
}

// Two more white small blots leave the eraser, up-right and up-left, each where it
// overlaps none of the movers in play.
void Field::AddTripleBlots(const Eraser& eraser) {
  std::vector<const SmallBlot*> movers(smallBlots_.begin(), smallBlots_.end());
  movers.insert(movers.end(), movingEyedBlots_.begin(), movingEyedBlots_.end());
  movers.insert(movers.end(), hostileBlots_.begin(), hostileBlots_.end());
  for (const double angle : {45.0, 135.0}) {
    SmallBlot* smallBlot = Hold<SmallBlot>(templates_.smallBlot.get());
    smallBlot->SetColour(White);
    smallBlot->params = params_.smallBlot;
    bool free = false;
    for (int attempt = 0; attempt < PlacementAttempts && !free; ++attempt) {
      smallBlot->x = eraser.x + RandomBelow(eraser.width);
      smallBlot->y = eraser.y - RandomBelow(eraser.height) - smallBlot->height;
      free = std::none_of(movers.begin(), movers.end(), [smallBlot](const SmallBlot* m) { return smallBlot->Overlaps(*m); });
    }
    // Movers crowding the whole space above the eraser leave no room for it.
    if (!free) {
      Drop(smallBlot);
      continue;
    }
    smallBlot->z = PlayerDepth;
    smallBlot->SetSpeedAngle(params_.smallBlot.minspeed, angle);
    smallBlots_.push_back(smallBlot);
    Put(smallBlot);
  }
}

void Field::ShiftSpeeds(BonusKind type) {
  for (SmallBlot* smallBlot : smallBlots_) {
    // A small blot held by the eraser moves with it, often not at all: remembering that
    // as its launch velocity would launch it at speed 0, hanging in the air for good.
    if (!smallBlot->attachedTo) smallBlot->SaveVelocity();
    if (type == BonusKind::speedup) {
      ShiftSpeedUp(*smallBlot, params_);
    } else {
      ShiftSpeedDown(*smallBlot, params_);
    }
    smallBlot->ClampSpeed();
  }
  EffectTimers[type] = 0;
}

// A small blot held by the eraser would end up inside a larger one, so it is let go.
// One waiting for its launch is then in play: the wait ends with it, or the effect
// timers would stand still until the player launched a small blot already flying.
void Field::Resize(Eraser& eraser, BonusKind type) {
  const int size = eraser.sequenceIndex;
  const int sizes = static_cast<int>(eraser.sequences.size());
  const int newSize = type == BonusKind::bigger ? size + 1 : size - 1;
  if (newSize >= 0 && newSize < sizes) {
    LaunchAttached(smallBlots_);
    waitingForLaunch_ = false;
    eraser.SetFrame(0, newSize);
  }
  EffectTimers[type] = 0;
}

// Turns `count` coloured blots crimson and multiplies the points by `count`; with
// fewer coloured blots left nothing happens.
void Field::MakeZeroids(int count) {
  const auto coloured = std::count_if(cells_.begin(), cells_.end(), [](const Blot* c) { return !Uncoloured(*c); });
  if (coloured < count) return;
  multiplier_ *= count;
  EffectTimers[BonusKind::zerrox2] = 0;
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
void Field::RunEffectTimers(int elapsed) {
  for (auto& [type, time] : EffectTimers) {
    time += elapsed;
    if (time > EffectPeriod(type)) {
      const BonusKind ended = type;
      EffectTimers.erase(ended);
      EndEffect(ended);
      return;
    }
  }
}

int Field::EffectPeriod(BonusKind type) const {
  switch (type) {
    case BonusKind::massinc: return params_.massIncPeriod;
    case BonusKind::massdec: return params_.massDecPeriod;
    case BonusKind::adhesion: return params_.adhesionPeriod;
    case BonusKind::speedup: return params_.speedUpPeriod;
    case BonusKind::slowdown: return params_.slowDownPeriod;
    case BonusKind::bigger: return params_.biggerPeriod;
    case BonusKind::smaller: return params_.smallerPeriod;
    default: return params_.zeroidPeriod;
  }
}

// An ending effect is undone as a whole, however often it was stacked.
void Field::EndEffect(BonusKind type) {
  switch (type) {
    case BonusKind::massinc:
    case BonusKind::massdec:
      if (!erasers_.empty()) erasers_.front()->params.mass = EraserParams().mass;
      break;
    case BonusKind::adhesion:
      adhesion_ = false;
      LaunchAttached(smallBlots_);
      break;
    case BonusKind::speedup:
    case BonusKind::slowdown:
      for (SmallBlot* smallBlot : smallBlots_) {
        smallBlot->params = params_.smallBlot;
        smallBlot->ClampSpeed();
      }
      break;
    case BonusKind::bigger:
    case BonusKind::smaller:
      LaunchAttached(smallBlots_);
      // An eraser playing its lost-life frames plays them on at its normal size:
      // back at rest, it would cost the same lost small blot a second life.
      if (!erasers_.empty()) erasers_.front()->SetFrame(erasers_.front()->frameIndex, sizeIndex_);
      break;
    default: EndZeroids(); break;
  }
}

// The blots get their colours back; a cell the current level does not have, or one
// that is empty now, keeps what it is.
void Field::EndZeroids() {
  for (const auto& [index, colour] : ZeroidCells) {
    if (index < static_cast<int>(cells_.size()) && !cells_[index]->stub) cells_[index]->SetColour(colour);
  }
  ZeroidCells.clear();
  multiplier_ = baseMultiplier_;
}

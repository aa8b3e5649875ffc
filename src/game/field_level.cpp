// Level maps: reading a level block into the field's bodies, laying them out on the
// hexagonal grid, and taking them away again.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/field.h"

namespace {

constexpr int HalfCell = Field::CellSize / 2;
// Rows of a hexagonal grid lie sqrt(3)/2 cells apart; one pixel more keeps
// neighbouring rows from touching.
const double RowStep =
    std::sqrt(static_cast<double>(Field::CellSize * Field::CellSize * 3 / 4)) + 1.0;

// The corner of the current cell while walking the cell list. A row is full when the
// next cell would end beyond the clipboard; a row-ending cell starts the next row
// early; odd rows are shifted by half a cell.
struct GridCursor {
  int x = Field::GridMargin + Field::FieldLeft;
  double y = Field::GridMargin + Field::FieldTop;
  bool odd = false;

  void Advance(const Blot& cell) {
    x += Field::CellSize;
    const int right = Field::FieldWidth - Field::GridMargin + Field::FieldLeft;
    if (x + Field::CellSize > right || cell.rowBreak) {
      odd = !odd;
      y += RowStep;
      x = Field::GridMargin + Field::FieldLeft + (odd ? HalfCell : 0);
    }
  }
};

std::string LevelPrefix(int level) { return "level#" + std::to_string(level) + "."; }

}  // namespace

void Field::SetSkillRange() {
  switch (skill_) {
    case NoviceSkill:
      firstLevel_ = params_.novicelevelbegin;
      lastLevel_ = params_.novicelevelend;
      pointsPerLife_ = params_.scoresbylivenovice;
      break;
    case ExpertSkill:
      firstLevel_ = params_.expertlevelbegin;
      lastLevel_ = params_.expertlevelend;
      pointsPerLife_ = params_.scoresbyliveexpert;
      break;
    case MasterSkill:
      firstLevel_ = params_.masterlevelbegin;
      lastLevel_ = params_.masterlevelend;
      pointsPerLife_ = params_.scoresbylivemaster;
      break;
    default:
      // Custom mode offers every level and plays with the master's points per life.
      firstLevel_ = params_.novicelevelbegin;
      lastLevel_ = params_.masterlevelend;
      pointsPerLife_ = params_.scoresbylivemaster;
      break;
  }
}

int Field::RangeOf(int level) const {
  if (level >= params_.novicelevelbegin && level <= params_.novicelevelend) return NoviceSkill;
  if (level >= params_.expertlevelbegin && level <= params_.expertlevelend) return ExpertSkill;
  return MasterSkill;
}

void Field::NextLevel() {
  scoreAtLevelStart_ = score_;
  if (demo_) nextLevel_ = 1 + random_.Next() % levelCount_;
  // Level numbers simply go on into the next range; only the last level of the
  // master range ends the game.
  if (nextLevel_ == lastLevel_ + 1) {
    if (skill_ == NoviceSkill) {
      skill_ = ExpertSkill;
      lastLevel_ = params_.expertlevelend;
      pointsPerLife_ = params_.scoresbyliveexpert;
      CountLivesFromScore();
      Emit(FieldEventKind::SkillRaised, 0, skill_);
    } else if (skill_ == ExpertSkill) {
      skill_ = MasterSkill;
      lastLevel_ = params_.masterlevelend;
      pointsPerLife_ = params_.scoresbylivemaster;
      CountLivesFromScore();
      Emit(FieldEventKind::SkillRaised, 0, skill_);
    } else if (skill_ == MasterSkill) {
      gameState_ = RangeCompleted;
      return;
    }
  }
  LoadLevel();
  LayOutLevel();
}

// A level block that is missing gives the first level of the range instead, and
// even without any level the player gets a small blot and an eraser.
void Field::LoadLevel() {
  ClearLevel();
  std::string prefix = LevelPrefix(nextLevel_);
  ++nextLevel_;
  multiplier_ = baseMultiplier_;
  centering_ = 0;
  if (!config_.HasBlock(prefix)) prefix = LevelPrefix(firstLevel_);
  if (config_.HasBlock(prefix)) {
    ReadMap(config_.GetString(prefix + "map", ""));
    centering_ = config_.GetInt(prefix + "centering", 0);
    AddBonuses(prefix);
    HideBonuses();
  }
  SmallBlot* smallBlot = NewSmallBlot(0);
  Eraser* eraser = NewEraser(widen_);
  SitOnEraser(*smallBlot, *eraser);
}

// Spaces and line breaks are free formatting: characters outside the map's
// vocabulary take no cell.
void Field::ReadMap(const std::string& map) {
  for (const char c : map) {
    if (c == '>') return;
    if (c >= '0' && c <= '8') {
      cells_.push_back(NewBlot(c - '0'));
    } else if (c == '-' || c == '$') {
      cells_.push_back(NewStub(c == '$'));
    } else if (c == 'x' || c == 'y' || c == 'z') {
      AddMover(c);
    }
  }
}

// Movers and eyed blots stand in an empty cell of their own.
void Field::AddMover(char kind) {
  const int cell = static_cast<int>(cells_.size());
  cells_.push_back(NewStub());
  const auto randomAngle = [this] { return random_.Next() % 360 - 180; };
  if (kind == 'z') {
    auto movingEyed = NewMovingEyedBlot();
    movingEyed->SetSpeedAngle(params_.movingEyedBlot.minspeed, randomAngle());
    movingEyed->cellIndex = cell;
    movingEyedBlots_.push_back(std::move(movingEyed));
  } else if (kind == 'y') {
    auto eyed = NewEyedBlot();
    eyed->cellIndex = cell;
    eyedBlots_.push_back(std::move(eyed));
  } else {
    auto hostile = NewHostileBlot();
    hostile->cellIndex = cell;
    hostile->colour = random_.Next() % Crimson;  // any colour but crimson
    hostile->SetSpeedAngle(params_.hostileBlot.minspeed, randomAngle());
    hostileBlots_.push_back(std::move(hostile));
  }
}

void Field::AddBonuses(const std::string& prefix) {
  std::size_t blots = 0;
  for (const auto& cell : cells_) blots += cell->stub ? 0 : 1;
  for (int type = 0; type < BonusKindCount; ++type) {
    const int count = config_.GetInt(prefix + std::string(BonusKeys[type]), 0);
    for (int i = 0; i < count && bonuses_.size() < blots; ++i) bonuses_.push_back(NewBonus(type));
  }
}

void Field::HideBonuses() {
  for (const auto& bonus : bonuses_) {
    Blot* cell = nullptr;
    do {
      cell = cells_[random_.Next() % cells_.size()].get();
    } while (cell->stub || cell->bonus);
    cell->bonus = bonus.get();
  }
}

void Field::SitOnEraser(SmallBlot& smallBlot, Eraser& eraser) {
  waitingForLaunch_ = true;
  smallBlot.Place(eraser.x + eraser.FrameWidth() * 0.5, eraser.y - smallBlot.height);
  smallBlot.attachedTo = &eraser;
  if (!demo_) return;
  smallBlot.Launch();
  smallBlot.attachedTo = nullptr;
  waitingForLaunch_ = false;
}

// The offset assumes the leftmost blot starts its row; a row of only a few blots
// further right is centred as if it did.
int Field::CentringOffset() const {
  int smallest = FieldWidth, largest = 0;
  bool smallestOdd = false;
  GridCursor cursor;
  for (const auto& cell : cells_) {
    if (!cell->stub) {
      if (cursor.x <= smallest) {
        smallest = cursor.x;
        smallestOdd = cursor.odd;
      }
      if (cursor.x > largest) largest = cursor.x;
    }
    cursor.Advance(*cell);
  }
  const int offset = static_cast<int>((FieldWidth - (CellSize + largest - smallest)) * 0.5);
  return smallestOdd ? offset - HalfCell : offset;
}

void Field::LayOutLevel() {
  const int offset = centering_ == 1 ? CentringOffset() : 0;
  const int inset = (CellSize - measures_.blot.width) / 2;
  GridCursor cursor;
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    Blot& cell = *cells_[k];
    const double left = offset + cursor.x;
    if (!cell.stub) cell.Place(left + inset, cursor.y + inset);
    const auto placeMovers = [&](const auto& movers) {
      for (const auto& mover : movers) {
        if (mover->cellIndex == k) mover->Place(left, cursor.y);
      }
    };
    placeMovers(hostileBlots_);
    placeMovers(movingEyedBlots_);
    placeMovers(eyedBlots_);
    cursor.Advance(cell);
  }
  cellBands_.Sort(cells_);
  CountLives();
  Emit(FieldEventKind::LevelLaidOut);
}

void Field::ClearLevel() {
  adhesion_ = false;
  demoAim_.reset();
  // The zeroid record names cells of this level; a running zeroid effect must not
  // recolour the blots that take their places in the next one.
  zeroidCells_.clear();
  levelComplete_ = false;
  cells_.clear();
  cellBands_.Sort(cells_);
  smallBlots_.clear();
  erasers_.clear();
  movingEyedBlots_.clear();
  eyedBlots_.clear();
  hostileBlots_.clear();
  bonuses_.clear();
}

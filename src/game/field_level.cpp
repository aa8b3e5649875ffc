// Level maps: reading a level block into the field's object lists, laying the
// objects out on the hexagonal grid, and taking them away again.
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

constexpr double BannerDepth = -20;
// The level banner's usual top, and where the level number and the start hint stand
// below it.
constexpr double LevelBannerY = 270;
constexpr double LevelNumberDrop = 10;
constexpr double StartHintDrop = 110;
// Paper left between the lowest blot and the level banner, and kept free for the
// eraser at the foot of the clipboard.
constexpr double BannerClearance = 12;
constexpr double EraserRoom = 80;
constexpr double BlotDepth = -1;
constexpr double MoverDepth = 0;
constexpr double PlayerDepth = -10;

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

double RandomAngle(Random& random) { return random.Next() % 360 - 180; }

void Place(Sprite& sprite, double x, double y, double z) {
  sprite.x = x;
  sprite.y = y;
  sprite.z = z;
}

}  // namespace

void Field::NextLevel() {
  scoreAtLevelStart_ = Score;
  if (DemoRunning) nextLevel_ = 1 + random_.Next() % levelCount_;
  // Level numbers simply go on into the next range; only the last level of the
  // master range ends the game.
  if (nextLevel_ == lastLevel_ + 1) {
    if (Level == 0) {
      Level = 1;
      lastLevel_ = params_.expertlevelend;
      pointsPerLife_ = params_.scoresbyliveexpert;
    } else if (Level == 1) {
      Level = 2;
      lastLevel_ = params_.masterlevelend;
      pointsPerLife_ = params_.scoresbylivemaster;
    } else if (Level == 2) {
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
  ResetTarget();
}

Blot* Field::MakeStub(bool rowBreak) {
  Blot* cell = Hold<Blot>();
  cell->stub = true;
  cell->rowBreak = rowBreak;
  return cell;
}

// Spaces and line breaks are free formatting: characters outside the map's
// vocabulary take no cell.
void Field::ReadMap(const std::string& map) {
  for (const char c : map) {
    if (c == '>') return;
    if (c >= '0' && c <= '8') {
      Blot* blot = Hold<Blot>(templates_.blot.get());
      blot->SetColour(c - '0');
      blot->params = params_.blot;
      blot->SetFrameDelay(50, -1);
      cells_.push_back(blot);
    } else if (c == '-' || c == '$') {
      cells_.push_back(MakeStub(c == '$'));
    } else if (c == 'x' || c == 'y' || c == 'z') {
      AddMover(c);
    }
  }
}

// Movers and eyed blots stand in an empty cell of their own.
void Field::AddMover(char kind) {
  const int cell = static_cast<int>(cells_.size());
  cells_.push_back(MakeStub());
  if (kind == 'z') {
    MovingEyedBlot* movingEyed = Hold<MovingEyedBlot>(templates_.movingEyed.get());
    movingEyed->SetSpeedAngle(params_.movingEyedBlot.minspeed, RandomAngle(random_));
    movingEyed->cellIndex = cell;
    movingEyed->params = params_.movingEyedBlot;
    movingEyedBlots_.push_back(movingEyed);
  } else if (kind == 'y') {
    EyedBlot* eyedBlot = Hold<EyedBlot>(templates_.eyedBlot.get());
    eyedBlot->cellIndex = cell;
    eyedBlot->params = params_.eyedBlot;
    eyedBlots_.push_back(eyedBlot);
  } else {
    HostileBlot* hostile = Hold<HostileBlot>(templates_.hostileBlot.get());
    hostile->cellIndex = cell;
    hostile->SetColour(random_.Next() % Crimson);  // any colour but crimson
    hostile->SetSpeedAngle(params_.hostileBlot.minspeed, RandomAngle(random_));
    hostile->params = params_.hostileBlot;
    hostileBlots_.push_back(hostile);
  }
}

void Field::AddBonuses(const std::string& prefix) {
  std::size_t blots = 0;
  for (const Blot* cell : cells_) blots += cell->stub ? 0 : 1;
  for (int type = 0; type < BonusKindCount; ++type) {
    const int count = config_.GetInt(prefix + std::string(BonusKeys[type]), 0);
    for (int i = 0; i < count && bonuses_.size() < blots; ++i) {
      Bonus* bonus = Hold<Bonus>(templates_.bonus.get());
      bonus->SetFrame(0, type);
      bonuses_.push_back(bonus);
    }
  }
}

void Field::HideBonuses() {
  for (Bonus* bonus : bonuses_) {
    Blot* cell = nullptr;
    do {
      cell = cells_[random_.Next() % cells_.size()];
    } while (cell->stub || cell->bonus);
    cell->bonus = bonus;
  }
}

SmallBlot* Field::NewSmallBlot(double angle) {
  SmallBlot* smallBlot = Hold<SmallBlot>(templates_.smallBlot.get());
  smallBlot->SetColour(White);
  smallBlot->params = params_.smallBlot;
  smallBlot->SetSpeedAngle(params_.smallBlot.minspeed, angle);
  smallBlot->SaveVelocity();
  smallBlot->SetVelocity(0, 0);
  smallBlots_.push_back(smallBlot);
  return smallBlot;
}

Eraser* Field::NewEraser(int freedom) {
  Eraser* eraser = Hold<Eraser>(templates_.eraser.get());
  eraser->params = EraserParams();
  eraser->SetFrame(0, sizeIndex_);
  eraser->SetFrameDelay(100, -1);
  erasers_.push_back(eraser);
  const int w = eraser->FrameWidth();
  Place(*eraser, FieldLeft + FieldWidth / 2, FieldTop + FieldHeight - w, PlayerDepth);
  eraser->leftLimit = FieldLeft;
  eraser->rightLimit = FieldLeft + FieldWidth;
  eraser->lowestY = FieldTop + FieldHeight - w;
  eraser->highestY = eraser->lowestY - freedom;
  return eraser;
}

void Field::SitOnEraser(SmallBlot& smallBlot, Eraser& eraser) {
  waitingForLaunch_ = true;
  Place(smallBlot, eraser.x + eraser.FrameWidth() * 0.5, eraser.y - smallBlot.height, PlayerDepth);
  smallBlot.attachedTo = &eraser;
  if (!DemoRunning) return;
  smallBlot.Launch();
  smallBlot.attachedTo = nullptr;
  waitingForLaunch_ = false;
}

void Field::ResetTarget() {
  if (erasers_.empty()) return;
  const Eraser& eraser = *erasers_.front();
  targetX_ = static_cast<int>(eraser.x + eraser.FrameWidth() * 0.5);
  targetY_ = static_cast<int>(eraser.y);
}

const BodyParams& Field::EraserParams() const {
  return GameRuledBy == KeyboardMode ? params_.eraserKeyboard : params_.eraser;
}

// The offset assumes the leftmost blot starts its row; a row of only a few blots
// further right is centred as if it did.
int Field::CentringOffset() const {
  int smallest = FieldWidth, largest = 0;
  bool smallestOdd = false;
  GridCursor cursor;
  for (const Blot* cell : cells_) {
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
  const int inset = (CellSize - templates_.blot->width) / 2;
  GridCursor cursor;
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    Blot& cell = *cells_[k];
    const double left = offset + cursor.x;
    if (!cell.stub) {
      Place(cell, left + inset, cursor.y + inset, BlotDepth);
      Put(&cell);
    }
    const auto putMovers = [&](const auto& movers) {
      for (auto* mover : movers) {
        if (mover->cellIndex != k) continue;
        Place(*mover, left, cursor.y, MoverDepth);
        Put(mover);
      }
    };
    putMovers(hostileBlots_);
    putMovers(movingEyedBlots_);
    putMovers(eyedBlots_);
    cursor.Advance(cell);
  }
  for (SmallBlot* smallBlot : smallBlots_) Put(smallBlot);
  for (Eraser* eraser : erasers_) Put(eraser);
  ShowLives();
  ShowLevel();
  PutLevelBanners();
  SortSprites();
}

void Field::PutLevelBanners() {
  TakeBannersDown();
  if (DemoRunning) return;
  const Sprite& banner = *templates_.levelBanner;
  const double top = LevelBannerTop();
  const int left = CentredOnClipboard(banner.width + static_cast<int>(levelNumber_->width));
  PutBanner(levelBanner_, banner, left, top);
  levelNumber_->x = left + banner.width;
  levelNumber_->y = top + LevelNumberDrop;
  levelNumber_->SetValue(nextLevel_ - 1, true);
  levelNumber_->ShowDigits(true);
  // Put last, so that taking the others down leaves it up.
  PutStartHint();
}

void Field::PutStartHint() {
  // While paused the pause picture speaks; resuming puts the hint up.
  if (DemoRunning || Paused || startHint_ || !waitingForLaunch_) return;
  startHint_ = Hold<Sprite>(templates_.startHint.get());
  startHint_->life = -1;
  startHint_->SetFrame(HintWording());
  Place(*startHint_, CentredOnClipboard(startHint_->width), LevelBannerTop() + StartHintDrop, BannerDepth);
  Put(startHint_);
}

double Field::LevelBannerTop() const {
  double lowest = FieldTop;
  for (const Blot* cell : cells_) {
    if (!cell->stub) lowest = std::max(lowest, cell->y + cell->height);
  }
  for (const EyedBlot* eyed : eyedBlots_) lowest = std::max(lowest, eyed->y + eyed->height);
  const double below = lowest + BannerClearance;
  const double lastTop = FieldTop + FieldHeight - EraserRoom - StartHintDrop - templates_.startHint->height;
  return below > LevelBannerY && below <= lastTop ? below : LevelBannerY;
}

void Field::PutBanner(Sprite*& banner, const Sprite& image, double x, double y) {
  TakeBannersDown();
  banner = Hold<Sprite>(&image);
  banner->life = params_.delaybeforestart;
  Place(*banner, x, y, BannerDepth);
  Put(banner);
}

void Field::DropBanner(Sprite*& banner) {
  if (banner) Drop(banner);
  banner = nullptr;
}

void Field::ShowLives() {
  if (params_.gametype != 1) return;
  if (lives_ >= 0) {
    livesDisplay_->SetValue(lives_, true);
  } else {
    gameState_ = LivesExhausted;
  }
}

void Field::ShowLevel() {
  if (panelLevel_) panelLevel_->SetValue(nextLevel_ - 1, false);
}

void Field::ClearLevel() {
  adhesion_ = false;
  demoAim_.reset();
  // The zeroid record names cells of this level; a running zeroid effect must not
  // recolour the blots that take their places in the next one.
  ZeroidCells.clear();
  levelComplete_ = false;
  TakeBannersDown();
  if (bonusName_) Drop(bonusName_);
  bonusName_ = nullptr;
  const auto dropAll = [this](auto& objects) {
    for (Sprite* object : objects) Drop(object);
    objects.clear();
  };
  dropAll(cells_);
  dropAll(smallBlots_);
  dropAll(erasers_);
  dropAll(movingEyedBlots_);
  dropAll(eyedBlots_);
  dropAll(hostileBlots_);
  dropAll(bonuses_);
}

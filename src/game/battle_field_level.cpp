// Level maps: reading a level block into the field's object lists, laying the
// objects out on the hexagonal grid, and taking them away again.
#include <cmath>
#include <string>

#include "game/battle_field.h"
#include "game/random.h"

namespace {

constexpr int HalfCell = BattleField::CellSize / 2;
// Rows of a hexagonal grid lie sqrt(3)/2 cells apart; one pixel more keeps
// neighbouring rows from touching.
const double RowStep =
    std::sqrt(static_cast<double>(BattleField::CellSize * BattleField::CellSize * 3 / 4)) + 1.0;

constexpr double BannerDepth = -20;
constexpr double BlotDepth = -1;
constexpr double MoverDepth = 0;
constexpr double PlayerDepth = -10;

// The corner of the current cell while walking the cell list. A row is full when the
// next cell would end beyond the clipboard; a row-ending cell starts the next row
// early; odd rows are shifted by half a cell.
struct GridCursor {
  int x = BattleField::GridMargin + BattleField::FieldLeft;
  double y = BattleField::GridMargin + BattleField::FieldTop;
  bool odd = false;

  void Advance(const Ball& cell) {
    x += BattleField::CellSize;
    const int right = BattleField::FieldWidth - BattleField::GridMargin + BattleField::FieldLeft;
    if (x + BattleField::CellSize > right || cell.rowBreak) {
      odd = !odd;
      y += RowStep;
      x = BattleField::GridMargin + BattleField::FieldLeft + (odd ? HalfCell : 0);
    }
  }
};

std::string LevelPrefix(int level) { return "level#" + std::to_string(level) + "."; }

double RandomAngle() { return Random() % 360 - 180; }

void Place(OClip& clip, double x, double y, double z) {
  clip.x = x;
  clip.y = y;
  clip.z = z;
}

}  // namespace

void BattleField::NextLevel() {
  scoreAtLevelStart_ = Score;
  if (DemoRunning) nextLevel_ = 1 + Random() % levelCount_;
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
void BattleField::LoadLevel() {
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
  Bullet* bullet = NewBullet(0);
  BallHitter* hitter = NewHitter(widen_);
  SitOnHitter(*bullet, *hitter);
  ResetTarget();
}

Ball* BattleField::MakeStub(bool rowBreak) {
  Ball* cell = Hold<Ball>();
  cell->stub = true;
  cell->rowBreak = rowBreak;
  return cell;
}

// Spaces and line breaks are free formatting: characters outside the map's
// vocabulary take no cell.
void BattleField::ReadMap(const std::string& map) {
  for (const char c : map) {
    if (c == '>') return;
    if (c >= '0' && c <= '8') {
      Ball* blot = Hold<Ball>(templates_.ball.get());
      blot->SetColour(c - '0');
      blot->params = params_.ball;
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
void BattleField::AddMover(char kind) {
  const int cell = static_cast<int>(cells_.size());
  cells_.push_back(MakeStub());
  if (kind == 'z') {
    Hinder* hinder = Hold<Hinder>(templates_.hinder.get());
    hinder->SetSpeedAngle(params_.z.minspeed, RandomAngle());
    hinder->cellIndex = cell;
    hinder->params = params_.z;
    hinders_.push_back(hinder);
  } else if (kind == 'y') {
    WallBall* wallBall = Hold<WallBall>(templates_.wallBall.get());
    wallBall->cellIndex = cell;
    wallBall->params = params_.y;
    wallBalls_.push_back(wallBall);
  } else {
    HinderBullet* hostile = Hold<HinderBullet>(templates_.hinderBullet.get());
    hostile->cellIndex = cell;
    hostile->SetColour(Random() % Crimson);  // any colour but crimson
    hostile->SetSpeedAngle(params_.x.minspeed, RandomAngle());
    hostile->params = params_.x;
    hinderBullets_.push_back(hostile);
  }
}

void BattleField::AddBonuses(const std::string& prefix) {
  std::size_t blots = 0;
  for (const Ball* cell : cells_) blots += cell->stub ? 0 : 1;
  for (int type = 0; type < GoodyTypeCount; ++type) {
    const int count = config_.GetInt(prefix + std::string(GoodyKeys[type]), 0);
    for (int i = 0; i < count && goodies_.size() < blots; ++i) {
      Goody* goody = Hold<Goody>(templates_.goody.get());
      goody->SetFrame(0, type);
      goodies_.push_back(goody);
    }
  }
}

void BattleField::HideBonuses() {
  for (Goody* goody : goodies_) {
    Ball* cell = nullptr;
    do {
      cell = cells_[Random() % cells_.size()];
    } while (cell->stub || cell->bonus);
    cell->bonus = goody;
  }
}

Bullet* BattleField::NewBullet(double angle) {
  Bullet* bullet = Hold<Bullet>(templates_.bullet.get());
  bullet->SetColour(White);
  bullet->params = params_.bullet;
  bullet->SetSpeedAngle(params_.bullet.minspeed, angle);
  bullet->SaveVelocity();
  bullet->SetVelocity(0, 0);
  bullets_.push_back(bullet);
  return bullet;
}

BallHitter* BattleField::NewHitter(int freedom) {
  BallHitter* hitter = Hold<BallHitter>(templates_.hitter.get());
  hitter->params = HitterParams();
  hitter->SetFrame(0, sizeIndex_);
  hitter->SetFrameDelay(100, -1);
  hitters_.push_back(hitter);
  const int w = hitter->FrameWidth();
  Place(*hitter, FieldLeft + FieldWidth / 2, FieldTop + FieldHeight - w, PlayerDepth);
  hitter->leftLimit = FieldLeft;
  hitter->rightLimit = FieldLeft + FieldWidth;
  hitter->lowestY = FieldTop + FieldHeight - w;
  hitter->highestY = hitter->lowestY - freedom;
  return hitter;
}

void BattleField::SitOnHitter(Bullet& bullet, BallHitter& hitter) {
  waitingForLaunch_ = true;
  Place(bullet, hitter.x + hitter.FrameWidth() * 0.5, hitter.y - bullet.height, PlayerDepth);
  bullet.attachedTo = &hitter;
  if (!DemoRunning) return;
  bullet.Launch();
  bullet.attachedTo = nullptr;
  waitingForLaunch_ = false;
}

void BattleField::ResetTarget() {
  if (hitters_.empty()) return;
  const BallHitter& hitter = *hitters_.front();
  targetX_ = static_cast<int>(hitter.x + hitter.FrameWidth() * 0.5);
  targetY_ = static_cast<int>(hitter.y);
}

const BodyParams& BattleField::HitterParams() const {
  return GameRuledBy == 1 ? params_.hitterKBD : params_.hitter;
}

// The offset assumes the leftmost blot starts its row; a row of only a few blots
// further right is centred as if it did.
int BattleField::CentringOffset() const {
  int smallest = FieldWidth, largest = 0;
  bool smallestOdd = false;
  GridCursor cursor;
  for (const Ball* cell : cells_) {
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

void BattleField::LayOutLevel() {
  const int offset = centering_ == 1 ? CentringOffset() : 0;
  const int inset = (CellSize - templates_.ball->width) / 2;
  GridCursor cursor;
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    Ball& cell = *cells_[k];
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
    putMovers(hinderBullets_);
    putMovers(hinders_);
    putMovers(wallBalls_);
    cursor.Advance(cell);
  }
  for (Bullet* bullet : bullets_) Put(bullet);
  for (BallHitter* hitter : hitters_) Put(hitter);
  ShowLives();
  levelNumber_->SetValue(nextLevel_ - 1, true);
  levelNumber_->ShowDigits(true);
  // The level banner sits 40 pixels left of where the start hint is centred.
  PutBanner(levelBanner_, *templates_.levelBanner, FieldLeft - 40, 270);
  if (!DemoRunning) PutBanner(startHint_, *templates_.startHint, FieldLeft, 380);
  SortClips();
}

void BattleField::PutBanner(OClip*& banner, const OClip& image, int dx, double y) {
  banner = Hold<OClip>(&image);
  banner->life = params_.delaybeforestart;
  Place(*banner, (FieldWidth - image.width) / 2 + dx, y, BannerDepth);
  Put(banner);
}

void BattleField::DropBanner(OClip*& banner) {
  if (banner) Drop(banner);
  banner = nullptr;
}

void BattleField::ShowLives() {
  if (params_.gametype != 1) return;
  if (lives_ >= 0) {
    livesDisplay_->SetValue(lives_, true);
  } else {
    gameState_ = LivesExhausted;
  }
}

void BattleField::ClearLevel() {
  adhesion_ = false;
  // The zeroid record names cells of this level; a running zeroid effect must not
  // recolour the blots that take their places in the next one.
  ZeroidCells.clear();
  levelComplete_ = false;
  DropBanner(levelDoneBanner_);
  DropBanner(levelBanner_);
  if (levelNumber_) levelNumber_->ShowDigits(false);
  DropBanner(startHint_);
  const auto dropAll = [this](auto& objects) {
    for (OClip* object : objects) Drop(object);
    objects.clear();
  };
  dropAll(cells_);
  dropAll(bullets_);
  dropAll(hitters_);
  dropAll(hinders_);
  dropAll(wallBalls_);
  dropAll(hinderBullets_);
  dropAll(goodies_);
}

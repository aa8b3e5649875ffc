// The game in progress as keys of a configuration tree: saved into the data file at
// the end of a run and restored at the next start, and kept in a tree of its own
// while the demo plays. The data file comes from outside, so every value read back
// is brought into a range the field can live with.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/saved_state.h"
#include "game/battle_field.h"
#include "game/random.h"

namespace {

// Far more than a level holds; they only bound what a foreign file can make us build.
constexpr int MaxCells = 1000;
constexpr int MaxObjectsOfAKind = 250;
// Positions stay near the window and depths near those the game gives, so that
// whole-pixel positions and the drawing order are always defined.
constexpr double MaxDistance = 2000;
constexpr double MaxDepth = 1000;
// Pixels per step: no mover of the game comes close.
constexpr double MaxSpeed = 100;
constexpr double MaxMass = 10000;
constexpr int MaxLives = 999;  // the three digits of the lives display
constexpr int MaxLevelNumber = 1'000'000;
constexpr int MaxMultiplier = 1 << 12;

// A saved real within [-limit, limit]; anything that is not a number counts as 0.
double Bounded(double value, double limit) { return std::isfinite(value) ? std::clamp(value, -limit, limit) : 0.0; }

// A valid colour, or NoColour.
int CheckedColour(int colour) { return colour >= White && colour <= Crimson ? colour : NoColour; }

// The keys of one object: the stem is prefix, group and index with a dot ("grp33.level.ball12.").
class ObjectKeys {
public:
  ObjectKeys(OConfig& tree, std::string stem) : tree_(tree), stem_(std::move(stem)) {}

  void SetReal(const char* name, double value) { tree_.SetDouble(stem_ + name, value); }
  void SetInt(const char* name, int value) { tree_.SetInt(stem_ + name, value); }
  double Real(const char* name) { return tree_.GetDouble(stem_ + name, 0); }
  int Int(const char* name) { return tree_.GetInt(stem_ + name, 0); }

  void WritePosition(const OClip& clip) {
    SetReal("x", clip.x);
    SetReal("y", clip.y);
    SetReal("z", clip.z);
  }
  void WriteVelocity(const OClip& clip) {
    SetReal("Vx", clip.vx);
    SetReal("Vy", clip.vy);
  }
  void ReadPosition(OClip& clip) {
    clip.x = Bounded(Real("x"), MaxDistance);
    clip.y = Bounded(Real("y"), MaxDistance);
    clip.z = Bounded(Real("z"), MaxDepth);
  }
  void ReadVelocity(OClip& clip) {
    clip.vx = Bounded(Real("Vx"), MaxSpeed);
    clip.vy = Bounded(Real("Vy"), MaxSpeed);
  }

private:
  OConfig& tree_;
  std::string stem_;
};

std::string Stem(const std::string& group, int index) { return group + std::to_string(index) + "."; }

// Writes each object of the list under "group i." with write(keys, object).
template <class T, class Write>
void WriteGroup(OConfig& tree, const std::string& group, const std::vector<T*>& objects, Write write) {
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    ObjectKeys keys(tree, Stem(group, i));
    write(keys, *objects[i]);
  }
}

// Calls read(keys) for "group 0.", "group 1.", ... up to the first index the tree
// lacks, and at most limit times.
template <class Read>
void ReadGroup(OConfig& tree, const std::string& group, int limit, Read read) {
  for (int i = 0; i < limit; ++i) {
    const std::string stem = Stem(group, i);
    if (!tree.HasBlock(stem)) return;
    ObjectKeys keys(tree, stem);
    read(keys);
  }
}

// Effects that run on a timer; the other kinds act once when caught. Both zeroid
// bonuses share the zerrox2 timer.
bool IsTimedEffect(int type) {
  switch (static_cast<GoodyType>(type)) {
    case GoodyType::massinc:
    case GoodyType::massdec:
    case GoodyType::adhesion:
    case GoodyType::speedup:
    case GoodyType::slowdown:
    case GoodyType::bigger:
    case GoodyType::smaller:
    case GoodyType::zerrox2: return true;
    default: return false;
  }
}

}  // namespace

bool BattleField::SaveState() {
  if (SaveGameInProgress) {
    DataTree.Clear();
    WriteGame(DataTree, std::string(SavedGamePrefix));
  }
  return AGameWnd::SaveState();
}

void BattleField::LoadState() {
  AGameWnd::LoadState();
  if (sound_) sound_->enabled = Sound;
  SetSkillRange();
  if (!Autosave || NewGameNeeded) return;
  const std::string prefix(SavedGamePrefix);
  ClearLevel();
  if (!DataTree.HasBlock(prefix + "level.")) {
    NewGame();
    return;
  }
  gameState_ = Playing;
  ReadGame(DataTree, prefix, 1);
  ResetTarget();
  Pause();
}

void BattleField::TakeSnapshot() {
  AGameWnd::TakeSnapshot();
  TakeBannersDown();
  snapshot_.Clear();
  Score = 0;
  AddPoints(0);
  WriteGame(snapshot_, "");
}

void BattleField::RestoreSnapshot() {
  AGameWnd::RestoreSnapshot();
  SetSkillRange();
  TakeBannersDown();
  ClearLevel();
  gameState_ = Playing;
  ReadGame(snapshot_, "", 0);
  ResetTarget();
}

void BattleField::TakeBannersDown() {
  DropBanner(levelDoneBanner_);
  DropBanner(levelBanner_);
  if (levelNumber_) levelNumber_->ShowDigits(false);
  DropBanner(startHint_);
}

// ---- Writing ----

void BattleField::WriteGame(OConfig& tree, const std::string& prefix) {
  WriteObjects(tree, prefix);
  for (const auto& [type, elapsed] : EffectTimers) {
    // A timer that has not counted yet reads back as no timer: the effect would
    // never end.
    tree.SetInt(prefix + "goodytiming.goody" + std::to_string(static_cast<int>(type)), std::max(elapsed, 1));
  }
  for (const auto& [cell, colour] : ZeroidCells) tree.SetInt(prefix + "zerroved.ball" + std::to_string(cell), colour);
  // An eraser playing its lost-life frames gives the life back: the game resumes
  // with a new small blot on a whole eraser.
  const bool losingLife = !hitters_.empty() && hitters_.front()->frameIndex != 0;
  tree.SetInt(prefix + "globals.lives", lives_ + (losingLife ? 1 : 0));
  tree.SetInt(prefix + "globals.levelnum", nextLevel_);
  tree.SetInt(prefix + "globals.adhesion", adhesion_);
  tree.SetInt(prefix + "globals.score", Score);
  tree.SetInt(prefix + "globals.pointsbyball", multiplier_);
  tree.SetInt(prefix + "globals.starting", waitingForLaunch_);
}

void BattleField::WriteObjects(OConfig& tree, const std::string& prefix) {
  WriteGroup(tree, prefix + "level.ball", cells_, [](ObjectKeys& keys, const Ball& cell) {
    keys.WritePosition(cell);
    keys.SetInt("stub", cell.stub);
    keys.SetInt("color", cell.stub ? 0 : cell.GetColour());
  });
  WriteGroup(tree, prefix + "wallballs.ball", wallBalls_,
             [](ObjectKeys& keys, const WallBall& eyed) { keys.WritePosition(eyed); });
  WriteGroup(tree, prefix + "bullets.ball", bullets_, [](ObjectKeys& keys, Bullet& bullet) {
    keys.WritePosition(bullet);
    keys.SetReal("maxV", bullet.params.maxspeed);
    keys.SetReal("minV", bullet.params.minspeed);
    keys.SetInt("color", bullet.GetColour());
    if (bullet.attachedTo) {
      // A resting small blot is saved moving as its launch would send it, so that
      // the restored one leaves at the same speed. It copies the eraser's motion
      // at the next step anyway.
      keys.SetInt("adhesion", 1);
      bullet.Launch();
    }
    keys.WriteVelocity(bullet);
  });
  WriteGroup(tree, prefix + "hinderbullets.ball", hinderBullets_, [](ObjectKeys& keys, const HinderBullet& hostile) {
    keys.WritePosition(hostile);
    keys.WriteVelocity(hostile);
    keys.SetInt("color", hostile.GetColour());
  });
  WriteGroup(tree, prefix + "hinders.ball", hinders_, [](ObjectKeys& keys, const Hinder& hinder) {
    keys.WritePosition(hinder);
    keys.WriteVelocity(hinder);
  });
  WriteGroup(tree, prefix + "hitters.ball", hitters_, [](ObjectKeys& keys, const BallHitter& hitter) {
    keys.WritePosition(hitter);
    keys.WriteVelocity(hitter);
    keys.SetInt("size", hitter.sequenceIndex);
    keys.SetInt("x1", hitter.leftLimit);
    keys.SetInt("y1", hitter.highestY);
    keys.SetInt("x2", hitter.rightLimit);
    keys.SetInt("y2", hitter.lowestY);
    keys.SetReal("weight", hitter.params.mass);
  });
  WriteGroup(tree, prefix + "goodies.ball", goodies_, [](ObjectKeys& keys, const Goody& goody) {
    keys.WritePosition(goody);
    keys.WriteVelocity(goody);
    keys.SetInt("activated", goody.released);
    keys.SetInt("type", static_cast<int>(goody.Type()));
  });
}

// ---- Reading ----

void BattleField::ReadGame(OConfig& tree, const std::string& prefix, int levelDefault) {
  // Effects of the game that is replaced (the demo's) end with it.
  EffectTimers.clear();
  ZeroidCells.clear();
  lives_ = std::clamp(tree.GetInt(prefix + "globals.lives", 5), 0, MaxLives);
  nextLevel_ = std::clamp(tree.GetInt(prefix + "globals.levelnum", levelDefault), 0, MaxLevelNumber);
  multiplier_ = std::clamp(tree.GetInt(prefix + "globals.pointsbyball", baseMultiplier_), 1, MaxMultiplier);
  adhesion_ = tree.GetInt(prefix + "globals.adhesion", 1) != 0;
  waitingForLaunch_ = tree.GetInt(prefix + "globals.starting", 0) != 0;
  ShowLives();

  ReadCells(tree, prefix);
  ReadFixedObjects(tree, prefix);
  ReadMovers(tree, prefix);
  ReadBonuses(tree, prefix);
  HideRestoredBonuses();
  ReadEffects(tree, prefix);
  CompletePlayers();
  SortClips();
  // Where the score stood when the level began is not kept. A crimson blot or the
  // zero bonus takes the score back to it: from here that costs the points made
  // since the restart, never the whole saved score.
  scoreAtLevelStart_ = Score;
}

void BattleField::ReadCells(OConfig& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "level.ball", MaxCells, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    // A blot of no known colour could never be cleared: it is left out, and its
    // cell stays so that the indices of the others hold.
    if (keys.Int("stub") != 0 || colour == NoColour) {
      cells_.push_back(MakeStub());
      return;
    }
    Ball* blot = Hold<Ball>(templates_.ball.get());
    blot->params = params_.ball;
    blot->SetFrameDelay(50, -1);
    keys.ReadPosition(*blot);
    blot->SetColour(colour);
    cells_.push_back(blot);
    Put(blot);
  });
}

// Eyed blots and erasers.
void BattleField::ReadFixedObjects(OConfig& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "wallballs.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    WallBall* eyed = Hold<WallBall>(templates_.wallBall.get());
    eyed->params = params_.y;
    eyed->SetFrameDelay(50, -1);
    keys.ReadPosition(*eyed);
    wallBalls_.push_back(eyed);
    Put(eyed);
  });
  ReadGroup(tree, prefix + "hitters.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    BallHitter* hitter = Hold<BallHitter>(templates_.hitter.get());
    hitter->params = HitterParams();
    keys.ReadPosition(*hitter);
    // The limits keep the eraser on the clipboard, the size picks one of its pictures.
    const auto inRange = [&keys](const char* name, int low, int high) {
      return static_cast<int>(std::clamp(Bounded(keys.Real(name), MaxDistance), double(low), double(high)));
    };
    hitter->leftLimit = inRange("x1", FieldLeft, FieldLeft + FieldWidth);
    hitter->rightLimit = inRange("x2", hitter->leftLimit, FieldLeft + FieldWidth);
    hitter->lowestY = inRange("y2", FieldTop, FieldTop + FieldHeight);
    hitter->highestY = inRange("y1", FieldTop, hitter->lowestY);
    const int sizes = std::max(static_cast<int>(hitter->sequences.size()), 1);
    hitter->SetFrame(0, std::clamp(keys.Int("size"), 0, sizes - 1));
    const double mass = keys.Real("weight");
    if (std::isfinite(mass) && mass > 0 && mass <= MaxMass) hitter->params.mass = mass;
    hitter->SetFrameDelay(100, -1);
    Put(hitter);
    hitters_.push_back(hitter);
  });
}

// Small blots, hostile small blots and moving eyed blots.
void BattleField::ReadMovers(OConfig& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "bullets.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    Bullet* bullet = Hold<Bullet>(templates_.bullet.get());
    bullet->params = params_.bullet;
    bullet->SetFrameDelay(50, -1);
    keys.ReadPosition(*bullet);
    keys.ReadVelocity(*bullet);
    const double maxV = keys.Real("maxV"), minV = keys.Real("minV");
    if (std::isfinite(minV) && std::isfinite(maxV) && minV >= 0 && minV <= maxV && maxV <= MaxSpeed) {
      bullet->params.maxspeed = maxV;
      bullet->params.minspeed = minV;
    }
    const int colour = CheckedColour(keys.Int("color"));
    bullet->SetFrame(0, colour == NoColour ? White : colour);
    if (keys.Int("adhesion") != 0 && !hitters_.empty()) {
      bullet->SaveVelocity();
      bullet->attachedTo = hitters_.front();
    }
    bullets_.push_back(bullet);
    Put(bullet);
  });
  ReadGroup(tree, prefix + "hinderbullets.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    if (colour == NoColour) return;
    HinderBullet* hostile = Hold<HinderBullet>(templates_.hinderBullet.get());
    hostile->params = params_.x;
    hostile->SetFrameDelay(50, -1);
    keys.ReadPosition(*hostile);
    keys.ReadVelocity(*hostile);
    hostile->SetColour(colour);
    hinderBullets_.push_back(hostile);
    Put(hostile);
  });
  ReadGroup(tree, prefix + "hinders.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    Hinder* hinder = Hold<Hinder>(templates_.hinder.get());
    hinder->params = params_.z;
    hinder->SetFrameDelay(50, -1);
    keys.ReadPosition(*hinder);
    keys.ReadVelocity(*hinder);
    hinders_.push_back(hinder);
    Put(hinder);
  });
}

void BattleField::ReadBonuses(OConfig& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "goodies.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    const int type = keys.Int("type");
    if (type < 0 || type >= GoodyTypeCount) return;
    Goody* goody = Hold<Goody>(templates_.goody.get());
    goody->SetFrameDelay(50, -1);
    keys.ReadPosition(*goody);
    keys.ReadVelocity(*goody);
    goody->released = keys.Int("activated") != 0;
    goody->SetFrame(0, type);
    goodies_.push_back(goody);
    if (goody->released) Put(goody);
  });
}

// Which blot hid which bonus is not kept: the hidden ones go to blots at random, one
// per blot. Bonuses beyond the free blots stay hidden in none.
void BattleField::HideRestoredBonuses() {
  auto free = std::count_if(cells_.begin(), cells_.end(), [](const Ball* cell) { return !cell->stub; });
  for (Goody* goody : goodies_) {
    if (goody->released) continue;
    if (free == 0) return;
    Ball* cell = nullptr;
    do {
      cell = cells_[Random() % cells_.size()];
    } while (cell->stub || cell->bonus);
    cell->bonus = goody;
    --free;
  }
}

void BattleField::ReadEffects(OConfig& tree, const std::string& prefix) {
  for (int type = 0; type < GoodyTypeCount; ++type) {
    const int elapsed = tree.GetInt(prefix + "goodytiming.goody" + std::to_string(type), 0);
    if (elapsed == 0 || !IsTimedEffect(type)) continue;
    // A timer from before its start would hold the effect for weeks; one past its end
    // ends it at the next step, without counting on toward the end of the range of int.
    const auto kind = static_cast<GoodyType>(type);
    EffectTimers[kind] = std::clamp(elapsed, 1, std::max(EffectPeriod(kind), 1));
  }
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    const int colour = tree.GetInt(prefix + "zerroved.ball" + std::to_string(k), -1);
    // Only a crimson blot can be one a zeroid bonus turned, and it had a colour before.
    const Ball& cell = *cells_[k];
    if (cell.stub || cell.colour != Crimson || colour < White || colour >= Crimson) continue;
    ZeroidCells[k] = colour;
  }
  // Without their timer the turned blots would stay crimson and the level could never be cleared.
  if (!ZeroidCells.empty() && !EffectTimers.contains(GoodyType::zerrox2)) EndZeroids();
}

// A game needs an eraser and a small blot. A game saved while the eraser played its
// lost-life frames has no small blot (the life was given back): one waits on the
// eraser, as after any lost life.
void BattleField::CompletePlayers() {
  if (hitters_.empty()) Put(NewHitter(initialWiden_));
  if (!bullets_.empty()) return;
  Bullet* bullet = NewBullet(-90);
  SitOnHitter(*bullet, *hitters_.front());
  Put(bullet);
}

// The game in progress as keys of a configuration tree: saved into the data file at
// the end of a run and restored at the next start, and kept in a tree of its own
// while the demo plays. The data file comes from outside, so every value read back
// is brought into a range the field can live with.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/saved_state.h"
#include "game/field.h"

namespace {

// What a level can hold, so that a foreign file cannot make play slow: every cell of
// the clipboard's grid (twenty rows of seventeen; a level map uses ten rows at most),
// and a few dozen objects of each other kind (levels have under twenty). Movers cost
// the most, each tested against every cell at every step, so fewer of them: levels
// have a handful, and the small blots that TripleBlots add rarely pass a dozen.
constexpr int MaxCells = 20 * 17;
constexpr int MaxObjectsOfAKind = 48;
constexpr int MaxMoversOfAKind = 24;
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
  ObjectKeys(ConfigTree& tree, std::string stem) : tree_(tree), stem_(std::move(stem)) {}

  void SetReal(const char* name, double value) { tree_.SetDouble(stem_ + name, value); }
  void SetInt(const char* name, int value) { tree_.SetInt(stem_ + name, value); }
  double Real(const char* name) { return tree_.GetDouble(stem_ + name, 0); }
  int Int(const char* name) { return tree_.GetInt(stem_ + name, 0); }

  void WritePosition(const Sprite& sprite) {
    SetReal("x", sprite.x);
    SetReal("y", sprite.y);
    SetReal("z", sprite.z);
  }
  void WriteVelocity(const Sprite& sprite) {
    SetReal("Vx", sprite.vx);
    SetReal("Vy", sprite.vy);
  }
  void ReadPosition(Sprite& sprite) {
    sprite.x = Bounded(Real("x"), MaxDistance);
    sprite.y = Bounded(Real("y"), MaxDistance);
    sprite.z = Bounded(Real("z"), MaxDepth);
  }
  void ReadVelocity(Sprite& sprite) {
    sprite.vx = Bounded(Real("Vx"), MaxSpeed);
    sprite.vy = Bounded(Real("Vy"), MaxSpeed);
  }

private:
  ConfigTree& tree_;
  std::string stem_;
};

std::string Stem(const std::string& group, int index) { return group + std::to_string(index) + "."; }

// Writes each object of the list under "group i." with write(keys, object).
template <class T, class Write>
void WriteGroup(ConfigTree& tree, const std::string& group, const std::vector<T*>& objects, Write write) {
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    ObjectKeys keys(tree, Stem(group, i));
    write(keys, *objects[i]);
  }
}

// Calls read(keys) for "group 0.", "group 1.", ... up to the first index the tree
// lacks, and at most limit times.
template <class Read>
void ReadGroup(ConfigTree& tree, const std::string& group, int limit, Read read) {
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
  switch (static_cast<BonusKind>(type)) {
    case BonusKind::massinc:
    case BonusKind::massdec:
    case BonusKind::adhesion:
    case BonusKind::speedup:
    case BonusKind::slowdown:
    case BonusKind::bigger:
    case BonusKind::smaller:
    case BonusKind::zerrox2: return true;
    default: return false;
  }
}

}  // namespace

// The old game's keys go first: a game with fewer objects must not inherit the rest.
bool Field::SaveState() {
  const KeptGame kept = GameToKeep();
  if (kept != KeptGame::AsLoaded) DataTree.RemoveBlock(SavedGamePrefix);
  if (kept == KeptGame::Current) WriteGame(DataTree, std::string(SavedGamePrefix));
  return GameScreen::SaveState();
}

void Field::LoadState() {
  GameScreen::LoadState();
  if (sound_) sound_->enabled = SoundOn;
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

void Field::TakeSnapshot() {
  GameScreen::TakeSnapshot();
  TakeBannersDown();
  snapshot_.Clear();
  Score = 0;
  AddPoints(0);
  WriteGame(snapshot_, "");
}

void Field::RestoreSnapshot() {
  GameScreen::RestoreSnapshot();
  SetSkillRange();
  TakeBannersDown();
  ClearLevel();
  gameState_ = Playing;
  ReadGame(snapshot_, "", 0);
  ResetTarget();
}

void Field::TakeBannersDown() {
  DropBanner(levelDoneBanner_);
  DropBanner(lifeLostBanner_);
  DropBanner(levelBanner_);
  if (levelNumber_) levelNumber_->ShowDigits(false);
  DropBanner(startHint_);
}

// ---- Writing ----

void Field::WriteGame(ConfigTree& tree, const std::string& prefix) {
  WriteObjects(tree, prefix);
  for (const auto& [type, elapsed] : EffectTimers) {
    // A timer that has not counted yet reads back as no timer: the effect would
    // never end.
    tree.SetInt(prefix + "goodytiming.goody" + std::to_string(static_cast<int>(type)), std::max(elapsed, 1));
  }
  for (const auto& [cell, colour] : ZeroidCells) tree.SetInt(prefix + "zerroved.ball" + std::to_string(cell), colour);
  // An eraser playing its lost-life frames gives the life back: the game resumes
  // with a new small blot on a whole eraser.
  const bool losingLife = !erasers_.empty() && erasers_.front()->frameIndex != 0;
  tree.SetInt(prefix + "globals.lives", lives_ + (losingLife ? 1 : 0));
  tree.SetInt(prefix + "globals.levelnum", nextLevel_);
  tree.SetInt(prefix + "globals.adhesion", adhesion_);
  tree.SetInt(prefix + "globals.score", Score);
  tree.SetInt(prefix + "globals.pointsbyball", multiplier_);
  tree.SetInt(prefix + "globals.starting", waitingForLaunch_);
}

void Field::WriteObjects(ConfigTree& tree, const std::string& prefix) {
  WriteGroup(tree, prefix + "level.ball", cells_, [](ObjectKeys& keys, const Blot& cell) {
    keys.WritePosition(cell);
    keys.SetInt("stub", cell.stub);
    keys.SetInt("color", cell.stub ? 0 : cell.GetColour());
  });
  WriteGroup(tree, prefix + "wallballs.ball", eyedBlots_,
             [](ObjectKeys& keys, const EyedBlot& eyed) { keys.WritePosition(eyed); });
  WriteGroup(tree, prefix + "bullets.ball", smallBlots_, [](ObjectKeys& keys, SmallBlot& smallBlot) {
    keys.WritePosition(smallBlot);
    keys.SetReal("maxV", smallBlot.params.maxspeed);
    keys.SetReal("minV", smallBlot.params.minspeed);
    keys.SetInt("color", smallBlot.GetColour());
    if (smallBlot.attachedTo) {
      // A resting small blot is saved moving as its launch would send it, so that
      // the restored one leaves at the same speed. It copies the eraser's motion
      // at the next step anyway.
      keys.SetInt("adhesion", 1);
      smallBlot.Launch();
    }
    keys.WriteVelocity(smallBlot);
  });
  WriteGroup(tree, prefix + "hinderbullets.ball", hostileBlots_, [](ObjectKeys& keys, const HostileBlot& hostile) {
    keys.WritePosition(hostile);
    keys.WriteVelocity(hostile);
    keys.SetInt("color", hostile.GetColour());
  });
  WriteGroup(tree, prefix + "hinders.ball", movingEyedBlots_, [](ObjectKeys& keys, const MovingEyedBlot& movingEyed) {
    keys.WritePosition(movingEyed);
    keys.WriteVelocity(movingEyed);
  });
  WriteGroup(tree, prefix + "hitters.ball", erasers_, [](ObjectKeys& keys, const Eraser& eraser) {
    keys.WritePosition(eraser);
    keys.WriteVelocity(eraser);
    keys.SetInt("size", eraser.sequenceIndex);
    keys.SetInt("x1", eraser.leftLimit);
    keys.SetInt("y1", eraser.highestY);
    keys.SetInt("x2", eraser.rightLimit);
    keys.SetInt("y2", eraser.lowestY);
    keys.SetReal("weight", eraser.params.mass);
  });
  WriteGroup(tree, prefix + "goodies.ball", bonuses_, [](ObjectKeys& keys, const Bonus& bonus) {
    keys.WritePosition(bonus);
    keys.WriteVelocity(bonus);
    keys.SetInt("activated", bonus.released);
    keys.SetInt("type", static_cast<int>(bonus.Kind()));
  });
}

// ---- Reading ----

void Field::ReadGame(ConfigTree& tree, const std::string& prefix, int levelDefault) {
  // Effects of the game that is replaced (the demo's) end with it.
  EffectTimers.clear();
  ZeroidCells.clear();
  lives_ = std::clamp(tree.GetInt(prefix + "globals.lives", 5), 0, MaxLives);
  nextLevel_ = std::clamp(tree.GetInt(prefix + "globals.levelnum", levelDefault), 0, MaxLevelNumber);
  multiplier_ = std::clamp(tree.GetInt(prefix + "globals.pointsbyball", baseMultiplier_), 1, MaxMultiplier);
  adhesion_ = tree.GetInt(prefix + "globals.adhesion", 1) != 0;
  waitingForLaunch_ = tree.GetInt(prefix + "globals.starting", 0) != 0;
  ShowLives();
  ShowLevel();

  ReadCells(tree, prefix);
  ReadFixedObjects(tree, prefix);
  ReadMovers(tree, prefix);
  ReadBonuses(tree, prefix);
  HideRestoredBonuses();
  ReadEffects(tree, prefix);
  CompletePlayers();
  SortSprites();
  // Where the score stood when the level began is not kept. A crimson blot or the
  // zero bonus takes the score back to it: from here that costs the points made
  // since the restart, never the whole saved score.
  scoreAtLevelStart_ = Score;
}

void Field::ReadCells(ConfigTree& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "level.ball", MaxCells, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    // A blot of no known colour could never be cleared: it is left out, and its
    // cell stays so that the indices of the others hold.
    if (keys.Int("stub") != 0 || colour == NoColour) {
      cells_.push_back(MakeStub());
      return;
    }
    Blot* blot = Hold<Blot>(templates_.blot.get());
    blot->params = params_.blot;
    blot->SetFrameDelay(50, -1);
    keys.ReadPosition(*blot);
    blot->SetColour(colour);
    cells_.push_back(blot);
    Put(blot);
  });
}

// Eyed blots and erasers.
void Field::ReadFixedObjects(ConfigTree& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "wallballs.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    EyedBlot* eyed = Hold<EyedBlot>(templates_.eyedBlot.get());
    eyed->params = params_.eyedBlot;
    eyed->SetFrameDelay(50, -1);
    keys.ReadPosition(*eyed);
    eyedBlots_.push_back(eyed);
    Put(eyed);
  });
  ReadGroup(tree, prefix + "hitters.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    Eraser* eraser = Hold<Eraser>(templates_.eraser.get());
    eraser->params = EraserParams();
    keys.ReadPosition(*eraser);
    // The limits keep the eraser on the clipboard, the size picks one of its pictures.
    const auto inRange = [&keys](const char* name, int low, int high) {
      return static_cast<int>(std::clamp(Bounded(keys.Real(name), MaxDistance), double(low), double(high)));
    };
    eraser->leftLimit = inRange("x1", FieldLeft, FieldLeft + FieldWidth);
    eraser->rightLimit = inRange("x2", eraser->leftLimit, FieldLeft + FieldWidth);
    eraser->lowestY = inRange("y2", FieldTop, FieldTop + FieldHeight);
    eraser->highestY = inRange("y1", FieldTop, eraser->lowestY);
    const int sizes = std::max(static_cast<int>(eraser->sequences.size()), 1);
    eraser->SetFrame(0, std::clamp(keys.Int("size"), 0, sizes - 1));
    const double mass = keys.Real("weight");
    if (std::isfinite(mass) && mass > 0 && mass <= MaxMass) eraser->params.mass = mass;
    eraser->SetFrameDelay(100, -1);
    Put(eraser);
    erasers_.push_back(eraser);
  });
}

// Small blots, hostile small blots and moving eyed blots.
void Field::ReadMovers(ConfigTree& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "bullets.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    SmallBlot* smallBlot = Hold<SmallBlot>(templates_.smallBlot.get());
    smallBlot->params = params_.smallBlot;
    smallBlot->SetFrameDelay(50, -1);
    keys.ReadPosition(*smallBlot);
    keys.ReadVelocity(*smallBlot);
    const double maxV = keys.Real("maxV"), minV = keys.Real("minV");
    if (std::isfinite(minV) && std::isfinite(maxV) && minV >= 0 && minV <= maxV && maxV <= MaxSpeed) {
      smallBlot->params.maxspeed = maxV;
      smallBlot->params.minspeed = minV;
    }
    const int colour = CheckedColour(keys.Int("color"));
    smallBlot->SetFrame(0, colour == NoColour ? White : colour);
    if (keys.Int("adhesion") != 0 && !erasers_.empty()) {
      smallBlot->SaveVelocity();
      smallBlot->attachedTo = erasers_.front();
    }
    smallBlots_.push_back(smallBlot);
    Put(smallBlot);
  });
  ReadGroup(tree, prefix + "hinderbullets.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    if (colour == NoColour) return;
    HostileBlot* hostile = Hold<HostileBlot>(templates_.hostileBlot.get());
    hostile->params = params_.hostileBlot;
    hostile->SetFrameDelay(50, -1);
    keys.ReadPosition(*hostile);
    keys.ReadVelocity(*hostile);
    hostile->SetColour(colour);
    hostileBlots_.push_back(hostile);
    Put(hostile);
  });
  ReadGroup(tree, prefix + "hinders.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    MovingEyedBlot* movingEyed = Hold<MovingEyedBlot>(templates_.movingEyed.get());
    movingEyed->params = params_.movingEyedBlot;
    movingEyed->SetFrameDelay(50, -1);
    keys.ReadPosition(*movingEyed);
    keys.ReadVelocity(*movingEyed);
    movingEyedBlots_.push_back(movingEyed);
    Put(movingEyed);
  });
}

void Field::ReadBonuses(ConfigTree& tree, const std::string& prefix) {
  ReadGroup(tree, prefix + "goodies.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    const int type = keys.Int("type");
    if (type < 0 || type >= BonusKindCount) return;
    Bonus* bonus = Hold<Bonus>(templates_.bonus.get());
    bonus->SetFrameDelay(50, -1);
    keys.ReadPosition(*bonus);
    keys.ReadVelocity(*bonus);
    bonus->released = keys.Int("activated") != 0;
    bonus->SetFrame(0, type);
    bonuses_.push_back(bonus);
    if (bonus->released) Put(bonus);
  });
}

// Which blot hid which bonus is not kept: the hidden ones go to blots at random, one
// per blot. Bonuses beyond the free blots stay hidden in none.
void Field::HideRestoredBonuses() {
  auto free = std::count_if(cells_.begin(), cells_.end(), [](const Blot* cell) { return !cell->stub; });
  for (Bonus* bonus : bonuses_) {
    if (bonus->released) continue;
    if (free == 0) return;
    Blot* cell = nullptr;
    do {
      cell = cells_[random_.Next() % cells_.size()];
    } while (cell->stub || cell->bonus);
    cell->bonus = bonus;
    --free;
  }
}

void Field::ReadEffects(ConfigTree& tree, const std::string& prefix) {
  for (int type = 0; type < BonusKindCount; ++type) {
    const int elapsed = tree.GetInt(prefix + "goodytiming.goody" + std::to_string(type), 0);
    if (elapsed == 0 || !IsTimedEffect(type)) continue;
    // A timer from before its start would hold the effect for weeks; one past its end
    // ends it at the next step, without counting on toward the end of the range of int.
    const auto kind = static_cast<BonusKind>(type);
    EffectTimers[kind] = std::clamp(elapsed, 1, std::max(EffectPeriod(kind), 1));
  }
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    const int colour = tree.GetInt(prefix + "zerroved.ball" + std::to_string(k), -1);
    // Only a crimson blot can be one a zeroid bonus turned, and it had a colour before.
    const Blot& cell = *cells_[k];
    if (cell.stub || cell.colour != Crimson || colour < White || colour >= Crimson) continue;
    ZeroidCells[k] = colour;
  }
  // Without their timer the turned blots would stay crimson and the level could never be cleared.
  if (!ZeroidCells.empty() && !EffectTimers.contains(BonusKind::zerrox2)) EndZeroids();
}

// A game needs an eraser and a small blot. A game saved while the eraser played its
// lost-life frames has no small blot (the life was given back): one waits on the
// eraser, as after any lost life.
void Field::CompletePlayers() {
  if (erasers_.empty()) Put(NewEraser(initialWiden_));
  if (!smallBlots_.empty()) return;
  SmallBlot* smallBlot = NewSmallBlot(-90);
  SitOnEraser(*smallBlot, *erasers_.front());
  Put(smallBlot);
}

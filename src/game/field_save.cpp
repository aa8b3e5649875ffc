// The game in progress as keys of a configuration tree: saved into the data file at
// the end of a run and restored at the next start, and kept in a tree of its own
// while the demo plays. The data file comes from outside, so every value read back
// is brought into a range the field can live with.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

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
// Positions stay near the window, so that whole-pixel positions are always defined.
constexpr double MaxDistance = 2000;
// The depths the game gave each kind when depths were kept.
constexpr double BlotDepth = -1, MoverDepth = 0, PlayerDepth = -10, HiddenDepth = 0;
// Pixels per step: no mover of the game comes close.
constexpr double MaxSpeed = 100;
constexpr double MaxMass = 10000;
constexpr int MaxLives = 999;  // the three digits of the lives display
constexpr int MaxLevelNumber = 1'000'000;
constexpr int MaxMultiplier = 1 << 12;

// A saved real within [-limit, limit]; anything that is not a number counts as 0.
double Bounded(double value, double limit) { return std::isfinite(value) ? std::clamp(value, -limit, limit) : 0.0; }

// Within [low, high], or at low when the range is empty.
double Within(double value, double low, double high) { return std::clamp(value, low, std::max(low, high)); }

// A valid colour, or NoColour.
int CheckedColour(int colour) { return colour >= White && colour <= Crimson ? colour : NoColour; }

// The keys of one object: the stem is prefix, group and index with a dot ("grp33.level.ball12.").
class ObjectKeys {
public:
  ObjectKeys(ConfigTree& tree, std::string stem) : tree_(tree), stem_(std::move(stem)) {}

  void SetReal(const char* name, double value) { tree_.SetDouble(stem_ + name, value); }
  void SetInt(const char* name, int value) { tree_.SetInt(stem_ + name, value); }
  // A value that is not a number is remembered, as the game cannot have written it;
  // it counts as 0.
  double Real(const char* name) {
    const std::optional<double> value = tree_.GetNumber(stem_ + name, 0);
    intact_ = intact_ && value.has_value();
    return value.value_or(0);
  }
  int Int(const char* name) { return tree_.GetInt(stem_ + name, 0); }
  bool Intact() const { return intact_; }

  // The depth is kept for older readers; the bodies' order decides what lies on top.
  void WritePosition(const Body& body, double depth) {
    SetReal("x", body.x);
    SetReal("y", body.y);
    SetReal("z", depth);
  }
  void WriteVelocity(const Body& body) {
    SetReal("Vx", body.vx);
    SetReal("Vy", body.vy);
  }
  void ReadPosition(Body& body) {
    body.x = Bounded(Real("x"), MaxDistance);
    body.y = Bounded(Real("y"), MaxDistance);
  }
  void ReadVelocity(Body& body) {
    body.vx = Bounded(Real("Vx"), MaxSpeed);
    body.vy = Bounded(Real("Vy"), MaxSpeed);
  }

private:
  ConfigTree& tree_;
  std::string stem_;
  bool intact_ = true;
};

std::string Stem(const std::string& group, int index) { return group + std::to_string(index) + "."; }

// Writes each object of the list under "group i." with write(keys, object).
template <class T, class Write>
void WriteGroup(ConfigTree& tree, const std::string& group, const std::vector<std::unique_ptr<T>>& objects,
                Write write) {
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    ObjectKeys keys(tree, Stem(group, i));
    write(keys, *objects[i]);
  }
}

// Calls read(keys) for "group 0.", "group 1.", ... up to the first index the tree
// lacks, and at most limit times. False when a value read was not a number.
template <class Read>
bool ReadGroup(ConfigTree& tree, const std::string& group, int limit, Read read) {
  bool intact = true;
  for (int i = 0; i < limit; ++i) {
    const std::string stem = Stem(group, i);
    if (!tree.HasBlock(stem)) break;
    ObjectKeys keys(tree, stem);
    read(keys);
    intact = intact && keys.Intact();
  }
  return intact;
}

// Effects that run on a timer; the other kinds act once when caught. Both zeroid
// bonuses share the zerrox2 timer.
bool IsTimedEffect(int type) {
  switch (static_cast<BonusKind>(type)) {
    case BonusKind::Heaviness:
    case BonusKind::Lightness:
    case BonusKind::Sticking:
    case BonusKind::SpeedUp:
    case BonusKind::BrakeDown:
    case BonusKind::Stretch:
    case BonusKind::Shrink:
    case BonusKind::ZeroidX2: return true;
    default: return false;
  }
}

}  // namespace

void Field::TakeSnapshot() {
  snapshot_.game.Clear();
  WriteGame(snapshot_.game, "");
  snapshot_.scoreAtLevelStart = scoreAtLevelStart_;
  snapshot_.livesPaidFor = livesPaidFor_;
}

// The level's points stay at stake: a crimson blot after the demo takes back what
// it took back before.
void Field::RestoreSnapshot(int score, int skill) {
  demo_ = false;
  // The demo's own copy, written by the field itself.
  static_cast<void>(ReadGame(snapshot_.game, "", 0, score, skill));
  scoreAtLevelStart_ = snapshot_.scoreAtLevelStart;
  livesPaidFor_ = snapshot_.livesPaidFor;
}

// ---- Writing ----

void Field::WriteGame(ConfigTree& tree, const std::string& prefix) const {
  WriteBodies(tree, prefix);
  for (const auto& [type, elapsed] : effectTimers_) {
    // A timer that has not counted yet reads back as no timer: the effect would
    // never end.
    tree.SetInt(prefix + "goodytiming.goody" + std::to_string(static_cast<int>(type)), std::max(elapsed, 1));
  }
  for (const auto& [cell, colour] : zeroidCells_) tree.SetInt(prefix + "zerroved.ball" + std::to_string(cell), colour);
  // An eraser playing its lost-life frames gives the life back: the game resumes
  // with a new small blot on a whole eraser.
  const bool losingLife = !erasers_.empty() && erasers_.front()->Crumbling();
  tree.SetInt(prefix + "globals.lives", lives_ + (losingLife ? 1 : 0));
  tree.SetInt(prefix + "globals.levelnum", nextLevel_);
  tree.SetInt(prefix + "globals.adhesion", adhesion_);
  tree.SetInt(prefix + "globals.score", score_);
  tree.SetInt(prefix + "globals.pointsbyball", multiplier_);
  tree.SetInt(prefix + "globals.starting", waitingForLaunch_);
}

void Field::WriteBodies(ConfigTree& tree, const std::string& prefix) const {
  WriteGroup(tree, prefix + "level.ball", cells_, [](ObjectKeys& keys, const Blot& cell) {
    keys.WritePosition(cell, cell.stub ? 0 : BlotDepth);
    keys.SetInt("stub", cell.stub);
    keys.SetInt("color", cell.stub ? 0 : cell.colour);
  });
  WriteGroup(tree, prefix + "wallballs.ball", eyedBlots_,
             [](ObjectKeys& keys, const EyedBlot& eyed) { keys.WritePosition(eyed, MoverDepth); });
  WriteGroup(tree, prefix + "bullets.ball", smallBlots_, [](ObjectKeys& keys, const SmallBlot& smallBlot) {
    keys.WritePosition(smallBlot, PlayerDepth);
    keys.SetReal("maxV", smallBlot.params.maxspeed);
    keys.SetReal("minV", smallBlot.params.minspeed);
    keys.SetInt("color", smallBlot.colour);
    if (smallBlot.attachedTo) {
      // A resting small blot is saved moving as its launch would send it, so that
      // the restored one leaves at the same speed. It copies the eraser's motion
      // at the next step anyway.
      keys.SetInt("adhesion", 1);
      SmallBlot launched = smallBlot;
      launched.Launch();
      keys.WriteVelocity(launched);
      return;
    }
    keys.WriteVelocity(smallBlot);
  });
  WriteGroup(tree, prefix + "hinderbullets.ball", hostileBlots_, [](ObjectKeys& keys, const HostileBlot& hostile) {
    keys.WritePosition(hostile, MoverDepth);
    keys.WriteVelocity(hostile);
    keys.SetInt("color", hostile.colour);
  });
  WriteGroup(tree, prefix + "hinders.ball", movingEyedBlots_, [](ObjectKeys& keys, const MovingEyedBlot& movingEyed) {
    keys.WritePosition(movingEyed, MoverDepth);
    keys.WriteVelocity(movingEyed);
  });
  WriteGroup(tree, prefix + "hitters.ball", erasers_, [](ObjectKeys& keys, const Eraser& eraser) {
    keys.WritePosition(eraser, PlayerDepth);
    keys.WriteVelocity(eraser);
    keys.SetInt("size", eraser.SizeIndex());
    keys.SetInt("x1", eraser.leftLimit);
    keys.SetInt("y1", eraser.highestY);
    keys.SetInt("x2", eraser.rightLimit);
    keys.SetInt("y2", eraser.lowestY);
    keys.SetReal("weight", eraser.params.mass);
  });
  WriteGroup(tree, prefix + "goodies.ball", bonuses_, [](ObjectKeys& keys, const Bonus& bonus) {
    keys.WritePosition(bonus, bonus.released ? BlotDepth + 1 : HiddenDepth);
    keys.WriteVelocity(bonus);
    keys.SetInt("activated", bonus.released);
    keys.SetInt("type", static_cast<int>(bonus.kind));
  });
}

// ---- Reading ----

bool Field::ReadGame(ConfigTree& tree, const std::string& prefix, int levelDefault, int score, int skill) {
  ClearLevel();
  skill_ = skill;
  SetSkillRange();
  score_ = score;
  gameState_ = Playing;
  gameOverTold_ = false;
  // Effects of the game that is replaced (the demo's) end with it.
  effectTimers_.clear();
  lives_ = std::clamp(tree.GetInt(prefix + "globals.lives", 5), 0, MaxLives);
  nextLevel_ = std::clamp(tree.GetInt(prefix + "globals.levelnum", levelDefault), 0, MaxLevelNumber);
  multiplier_ = std::clamp(tree.GetInt(prefix + "globals.pointsbyball", baseMultiplier_), 1, MaxMultiplier);
  adhesion_ = tree.GetInt(prefix + "globals.adhesion", 1) != 0;
  waitingForLaunch_ = tree.GetInt(prefix + "globals.starting", 0) != 0;
  CountLives();

  bool intact = ReadCells(tree, prefix);
  cellBands_.Sort(cells_);
  intact = ReadFixedBodies(tree, prefix) && intact;
  intact = ReadMovers(tree, prefix) && intact;
  intact = ReadBonuses(tree, prefix) && intact;
  HideRestoredBonuses();
  ReadEffects(tree, prefix);
  CompletePlayers();
  KeepBodiesInReach();
  // Where the score stood when the level began is not kept. A crimson blot or the
  // zero bonus takes the score back to it: from here that costs the points made
  // since the restart, never the whole saved score.
  scoreAtLevelStart_ = score_;
  CountLivesFromScore();
  Emit(FieldEventKind::LevelLaidOut);
  return intact;
}

bool Field::ReadCells(ConfigTree& tree, const std::string& prefix) {
  return ReadGroup(tree, prefix + "level.ball", MaxCells, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    // A blot of no known colour could never be cleared: it is left out, and its
    // cell stays so that the indices of the others hold.
    if (keys.Int("stub") != 0 || colour == NoColour) {
      cells_.push_back(NewStub());
      return;
    }
    auto blot = NewBlot(colour);
    keys.ReadPosition(*blot);
    cells_.push_back(std::move(blot));
  });
}

// Eyed blots and erasers.
bool Field::ReadFixedBodies(ConfigTree& tree, const std::string& prefix) {
  const bool eyed = ReadGroup(tree, prefix + "wallballs.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    auto eyed = NewEyedBlot();
    keys.ReadPosition(*eyed);
    eyedBlots_.push_back(std::move(eyed));
  });
  const bool erasers = ReadGroup(tree, prefix + "hitters.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    auto eraser = MakeEraser();
    keys.ReadPosition(*eraser);
    // The limits keep the eraser on the clipboard, the size picks one of its pictures.
    const auto inRange = [&keys](const char* name, int low, int high) {
      return static_cast<int>(std::clamp(Bounded(keys.Real(name), MaxDistance), double(low), double(high)));
    };
    eraser->leftLimit = inRange("x1", FieldLeft, FieldLeft + FieldWidth);
    eraser->rightLimit = inRange("x2", eraser->leftLimit, FieldLeft + FieldWidth);
    eraser->lowestY = inRange("y2", FieldTop, FieldTop + FieldHeight);
    eraser->highestY = inRange("y1", FieldTop, eraser->lowestY);
    eraser->SetSize(std::clamp(keys.Int("size"), 0, std::max(eraser->SizeCount(), 1) - 1));
    const double mass = keys.Real("weight");
    if (std::isfinite(mass) && mass > 0 && mass <= MaxMass) eraser->params.mass = mass;
    erasers_.push_back(std::move(eraser));
  });
  return eyed && erasers;
}

// Small blots, hostile small blots and moving eyed blots.
bool Field::ReadMovers(ConfigTree& tree, const std::string& prefix) {
  const bool smallBlots = ReadGroup(tree, prefix + "bullets.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    auto smallBlot = NewBody<SmallBlot>(measures_.smallBlot, params_.smallBlot);
    keys.ReadPosition(*smallBlot);
    keys.ReadVelocity(*smallBlot);
    const double maxV = keys.Real("maxV"), minV = keys.Real("minV");
    if (std::isfinite(minV) && std::isfinite(maxV) && minV >= 0 && minV <= maxV && maxV <= MaxSpeed) {
      smallBlot->params.maxspeed = maxV;
      smallBlot->params.minspeed = minV;
    }
    const int colour = CheckedColour(keys.Int("color"));
    smallBlot->colour = colour == NoColour ? White : colour;
    if (keys.Int("adhesion") != 0 && !erasers_.empty()) {
      smallBlot->SaveVelocity();
      smallBlot->attachedTo = erasers_.front().get();
    }
    smallBlots_.push_back(std::move(smallBlot));
  });
  const bool hostile = ReadGroup(tree, prefix + "hinderbullets.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    const int colour = CheckedColour(keys.Int("color"));
    if (colour == NoColour) return;
    auto hostile = NewHostileBlot();
    keys.ReadPosition(*hostile);
    keys.ReadVelocity(*hostile);
    hostile->colour = colour;
    hostileBlots_.push_back(std::move(hostile));
  });
  const bool movingEyed = ReadGroup(tree, prefix + "hinders.ball", MaxMoversOfAKind, [this](ObjectKeys& keys) {
    auto movingEyed = NewMovingEyedBlot();
    keys.ReadPosition(*movingEyed);
    keys.ReadVelocity(*movingEyed);
    movingEyedBlots_.push_back(std::move(movingEyed));
  });
  return smallBlots && hostile && movingEyed;
}

bool Field::ReadBonuses(ConfigTree& tree, const std::string& prefix) {
  return ReadGroup(tree, prefix + "goodies.ball", MaxObjectsOfAKind, [this](ObjectKeys& keys) {
    const int type = keys.Int("type");
    if (type < 0 || type >= BonusKindCount) return;
    auto bonus = NewBonus(type);
    keys.ReadPosition(*bonus);
    keys.ReadVelocity(*bonus);
    bonus->released = keys.Int("activated") != 0;
    bonuses_.push_back(std::move(bonus));
  });
}

// Which blot hid which bonus is not kept: the hidden ones go to blots at random, one
// per blot. Bonuses beyond the free blots stay hidden in none.
void Field::HideRestoredBonuses() {
  auto free = std::count_if(cells_.begin(), cells_.end(), [](const auto& cell) { return !cell->stub; });
  for (const auto& bonus : bonuses_) {
    if (bonus->released) continue;
    if (free == 0) return;
    Blot* cell = nullptr;
    do {
      cell = cells_[random_.Next() % cells_.size()].get();
    } while (cell->stub || cell->bonus);
    cell->bonus = bonus.get();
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
    effectTimers_[kind] = std::clamp(elapsed, 1, std::max(EffectPeriod(kind), 1));
  }
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    const int colour = tree.GetInt(prefix + "zerroved.ball" + std::to_string(k), -1);
    // Only a crimson blot can be one a zeroid bonus turned, and it had a colour before.
    const Blot& cell = *cells_[k];
    if (cell.stub || cell.colour != Crimson || colour < White || colour >= Crimson) continue;
    zeroidCells_[k] = colour;
  }
  // Without their timer the turned blots would stay crimson and the level could never be cleared.
  if (!zeroidCells_.empty() && !effectTimers_.contains(BonusKind::ZeroidX2)) EndZeroids();
}

// A change of size moves an eraser's edges past its limits for a moment, so only its
// centre is held within them.
void Field::KeepBodiesInReach() {
  const auto onClipboard = [](Body& body) {
    body.x = Within(body.x, FieldLeft, FieldLeft + FieldWidth - body.width);
    body.y = Within(body.y, FieldTop, FieldTop + FieldHeight - body.height);
  };
  for (const auto& eraser : erasers_) {
    const double halfWidth = eraser->FrameWidth() / 2.0;
    eraser->x = Within(eraser->x, eraser->leftLimit - halfWidth, eraser->rightLimit - halfWidth);
    eraser->y = Within(eraser->y, FieldTop, FieldTop + FieldHeight - eraser->height);
  }
  for (const auto& smallBlot : smallBlots_) {
    onClipboard(*smallBlot);
    if (const Eraser* eraser = smallBlot->attachedTo) {
      smallBlot->x = Within(smallBlot->x, eraser->x - smallBlot->width / 2.0,
                            eraser->x + eraser->FrameWidth() - smallBlot->width / 2.0);
    }
  }
  for (const auto& hostile : hostileBlots_) onClipboard(*hostile);
  for (const auto& movingEyed : movingEyedBlots_) onClipboard(*movingEyed);
}

// A game needs an eraser and a small blot. A game saved while the eraser played its
// lost-life frames has no small blot (the life was given back): one waits on the
// eraser, as after any lost life.
void Field::CompletePlayers() {
  if (erasers_.empty()) NewEraser(initialWiden_);
  if (!smallBlots_.empty()) return;
  SmallBlot* smallBlot = NewSmallBlot(-90);
  SitOnEraser(*smallBlot, *erasers_.front());
}

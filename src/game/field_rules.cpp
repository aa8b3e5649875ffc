// What a hit does: the colour rules between small blots, blots and hostile small
// blots, removing groups, spreading colour, points and the lives they earn.
#include <algorithm>
#include <vector>

#include "game/field.h"

namespace {

constexpr bool NoRestart = false;
constexpr bool Restart = true;

// Neighbours are compared by their top-left corners: within one and a half blot
// widths lie exactly the adjacent cells of the grid.
bool Neighbours(double x, double y, const Blot& other, double limit) {
  const double dx = x - other.x, dy = y - other.y;
  return dx * dx + dy * dy <= limit;
}

}  // namespace

void Field::ExchangeColours(SmallBlot& a, SmallBlot& b) {
  const int colour = a.colour;
  Recolour(a, b.colour);
  Recolour(b, colour);
}

const std::vector<int>& Field::CellsNear(const SmallBlot& mover) {
  const Circle c = mover.Round();
  return cellBands_.Near(c.cy, c.r);
}

void Field::HitBlots() {
  for (const auto& smallBlot : smallBlots_) {
    for (const int index : CellsNear(*smallBlot)) {
      Blot& blot = *cells_[static_cast<std::size_t>(index)];
      if (blot.Collide(*smallBlot)) ApplyBlotRule(*smallBlot, blot);
    }
  }
  for (const auto& hostile : hostileBlots_) {
    for (const int index : CellsNear(*hostile)) {
      const auto& blot = cells_[static_cast<std::size_t>(index)];
      if (!blot->Collide(*hostile)) continue;
      const int colour = hostile->colour;
      if (colour == blot->colour || blot->colour == Crimson) continue;
      Recolour(*hostile, blot->colour);
      Recolour(*blot, colour);
    }
  }
  for (const auto& movingEyed : movingEyedBlots_) {
    for (const int index : CellsNear(*movingEyed)) cells_[static_cast<std::size_t>(index)]->Collide(*movingEyed);
  }
  for (const auto& smallBlot : smallBlots_) {
    for (const auto& eyed : eyedBlots_) {
      if (!eyed->Collide(*smallBlot)) continue;
      Emit(FieldEventKind::EyedBlotHit, eyed->id);
      PlaySound(asset::GameSound::Knock, Restart);
    }
  }
  const auto reactTo = [this](auto& movers) {
    for (const auto& mover : movers) {
      for (const auto& eyed : eyedBlots_) {
        if (eyed->Collide(*mover)) Emit(FieldEventKind::EyedBlotHit, eyed->id);
      }
    }
  };
  reactTo(hostileBlots_);
  reactTo(movingEyedBlots_);
}

// The first rule that matches the two colours decides.
void Field::ApplyBlotRule(SmallBlot& smallBlot, Blot& blot) {
  const int small = smallBlot.colour, hit = blot.colour;
  if (small == White && hit == White) {
    SpreadColour(blot, RandomColour());
    PlaySound(asset::GameSound::RemovalPop, Restart);
  } else if (hit == Crimson) {
    score_ = scoreAtLevelStart_;
    AddPoints(0);
    PlaySound(asset::GameSound::Knock, Restart);
  } else if (small == White) {
    Recolour(smallBlot, hit);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else if (small == hit || small == Black) {
    const int removed = RemoveBlotGroup(blot, 0);
    AddPoints(removed * (removed + 1));
    Recolour(smallBlot, White);
    PlaySound(asset::GameSound::RemovalPop, Restart);
  } else if (hit == White) {
    SpreadColour(blot, small);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else if (Deadlocked(smallBlot)) {
    Recolour(smallBlot, White);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else {
    Recolour(smallBlot, hit);
    Recolour(blot, small);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  }
}

// Exchanges never take a colour out of play, and a lost extra small blot can take
// one away for good: when every colour left is held by one thing only, and none is
// white or black, every hit swaps colours and the level can never end. The last
// small blot then turns white instead, so that its next hit makes a pair.
bool Field::Deadlocked(const SmallBlot& smallBlot) const {
  if (smallBlots_.size() != 1 || &smallBlot != smallBlots_.front().get() || !zeroidCells_.empty()) return false;
  std::vector<int> colours{smallBlot.colour};
  for (const auto& cell : cells_) {
    if (!cell->stub && cell->colour != Crimson) colours.push_back(cell->colour);
  }
  for (const auto& hostile : hostileBlots_) colours.push_back(hostile->colour);
  std::sort(colours.begin(), colours.end());
  const bool pair = std::adjacent_find(colours.begin(), colours.end()) != colours.end();
  const auto freeing = [](int colour) { return colour == White || colour == Black; };
  return !pair && std::none_of(colours.begin(), colours.end(), freeing);
}

std::vector<SmallBlot*> Field::SmallAndMovingEyed() const {
  std::vector<SmallBlot*> movers;
  movers.reserve(smallBlots_.size() + movingEyedBlots_.size());
  for (const auto& smallBlot : smallBlots_) movers.push_back(smallBlot.get());
  for (const auto& movingEyed : movingEyedBlots_) movers.push_back(movingEyed.get());
  return movers;
}

void Field::HitMovers() {
  const std::vector<SmallBlot*> movers = SmallAndMovingEyed();
  for (std::size_t i = 0; i < movers.size(); ++i) {
    for (std::size_t j = i + 1; j < movers.size(); ++j) {
      if (!movers[i]->Collide(*movers[j])) continue;
      const bool first = movers[i]->colour != NoColour, second = movers[j]->colour != NoColour;
      if (first && second) {
        ExchangeColours(*movers[i], *movers[j]);
        PlaySound(asset::GameSound::ColourBlip, NoRestart);
      } else if (first) {
        PlaySound(asset::GameSound::Knock, NoRestart);
      }
    }
  }

  // A destroyed hostile blot leaves its list at once; the remaining movers then
  // meet the first hostile one of the shortened list, and the walk goes on from the
  // second.
  for (std::size_t j = 0; j < hostileBlots_.size(); ++j) {
    for (SmallBlot* mover : movers) {
      if (j >= hostileBlots_.size()) break;
      if (mover->Collide(*hostileBlots_[j]) && HitHostile(*hostileBlots_[j], *mover)) {
        Emit(FieldEventKind::Removed, hostileBlots_[j]->id);
        hostileBlots_.erase(hostileBlots_.begin() + static_cast<std::ptrdiff_t>(j));
        j = 0;
      }
    }
  }

  for (std::size_t k = 0; k < hostileBlots_.size(); ++k) {
    for (std::size_t i = k + 1; i < hostileBlots_.size(); ++i) {
      HostileBlot& a = *hostileBlots_[k];
      HostileBlot& b = *hostileBlots_[i];
      if (a.Collide(b) && a.colour != b.colour) ExchangeColours(a, b);
    }
  }
}

// A small blot stuck to the eraser only rebounds.
bool Field::HitHostile(HostileBlot& hostile, SmallBlot& mover) {
  const int own = hostile.colour, other = mover.colour;
  const bool free = mover.attachedTo == nullptr;
  bool destroyed = false;
  if (own == White && other != NoColour && other != White) {
    if (free) Recolour(hostile, other);
  } else if (own == White && other == White) {
    if (free) Recolour(hostile, RandomColour());
  } else if (other == White) {
    if (free) Recolour(mover, own);
  } else if (other == own || other == Black) {
    if (!free) return false;
    Recolour(mover, White);
    AddPoints(params_.pointsPerHostileBlot);
    destroyed = true;
  } else if (other != NoColour) {
    if (free && Deadlocked(mover)) {
      Recolour(mover, White);
    } else if (free) {
      ExchangeColours(hostile, mover);
    }
  } else {
    return false;
  }
  PlaySound(asset::GameSound::ColourBlip, NoRestart);
  return destroyed;
}

int Field::RemoveBlotGroup(Blot& blot, int count) {
  const int colour = blot.colour;
  const double x = blot.x, y = blot.y;
  const double limit = (1.5 * blot.width) * (1.5 * blot.width);
  if (blot.bonus) ReleaseBonus(blot);
  blot.stub = true;
  Emit(FieldEventKind::Removed, blot.id);
  ++count;
  for (const auto& other : cells_) {
    if (!other->stub && other->colour == colour && Neighbours(x, y, *other, limit)) {
      count = RemoveBlotGroup(*other, count);
    }
  }
  return count;
}

void Field::ReleaseBonus(Blot& blot) {
  Bonus& bonus = *blot.bonus;
  bonus.Place(blot.x, blot.y);
  bonus.vy = params_.bonusFallSpeed;
  bonus.released = true;
}

void Field::SpreadColour(Blot& blot, int colour) {
  const double x = blot.x, y = blot.y;
  const double limit = (1.5 * blot.width) * (1.5 * blot.width);
  Recolour(blot, colour);
  blot.spreadMark = true;
  for (const auto& other : cells_) {
    if (other->stub || other->colour != White) continue;
    if (other.get() != &blot && !other->spreadMark && Neighbours(x, y, *other, limit)) SpreadColour(*other, colour);
  }
}

void Field::AddPoints(int points) {
  // Without points per life there are no lives to earn.
  const int perLife = std::max(pointsPerLife_, 0);
  score_ = std::max(score_ + points * multiplier_, 0);
  const int reached = perLife > 0 ? score_ / perLife : 0;
  if (reached <= livesPaidFor_) return;
  lives_ += reached - livesPaidFor_;
  livesPaidFor_ = reached;
  CountLives();
}

bool Field::OnlyCrimsonLeft() const {
  const auto coloured = [](const auto& cell) { return !cell->stub && cell->colour != Crimson; };
  return std::none_of(cells_.begin(), cells_.end(), coloured) && hostileBlots_.empty();
}

// Only the zeroid bonus's crimson blots are left: its effect ends at the next step
// and they regain their colours. While the small blot waits for its launch the
// timers stand still and this comes round every tick: once past its end, the timer
// is left there rather than counted on until it overflows.
void Field::HurryZeroidEnd() {
  const auto timer = effectTimers_.find(BonusKind::ZeroidX2);
  if (timer != effectTimers_.end() && timer->second <= params_.zeroidPeriod) timer->second += params_.zeroidPeriod;
}

void Field::CountLivesFromScore() { livesPaidFor_ = pointsPerLife_ > 0 ? score_ / pointsPerLife_ : 0; }

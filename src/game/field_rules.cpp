// What a hit does: the colour rules between small blots, blots and hostile small
// blots, removing groups, spreading colour, points and the lives they earn.
#include <algorithm>
#include <vector>

#include "game/field.h"
#include "shell/random.h"

namespace {

constexpr bool NoRestart = false;
constexpr bool Restart = true;

int RandomColour() { return 1 + Random() % 6; }

// Neighbours are compared by their top-left corners: within one and a half blot
// widths lie exactly the adjacent cells of the grid.
bool Neighbours(double x, double y, const Blot& other, double limit) {
  const double dx = x - other.x, dy = y - other.y;
  return dx * dx + dy * dy <= limit;
}

// An eyed blot that is hit blinks, unless it is blinking already.
void React(EyedBlot& eyed) {
  if (eyed.frameIndex != EyedBlot::RestFrame) return;
  eyed.SetFrame(EyedBlot::RestFrame + 1, -1);
  eyed.stopped = false;
}

void ExchangeColours(SmallBlot& a, SmallBlot& b) {
  const int colour = a.GetColour();
  a.SetColour(b.GetColour());
  b.SetColour(colour);
}

}  // namespace

void Field::PlaySound(asset::GameSound sound, bool restart) {
  if (sound_) sound_->Play(asset::Number(sound), restart);
}

void Field::HitBlots() {
  for (SmallBlot* smallBlot : smallBlots_) {
    for (Blot* blot : cells_) {
      if (blot->Collide(*smallBlot)) ApplyBlotRule(*smallBlot, *blot);
    }
  }
  for (HostileBlot* hostile : hostileBlots_) {
    for (Blot* blot : cells_) {
      if (!blot->Collide(*hostile)) continue;
      const int colour = hostile->GetColour();
      if (colour == blot->colour || blot->colour == Crimson) continue;
      hostile->SetColour(blot->colour);
      blot->SetColour(colour);
    }
  }
  for (MovingEyedBlot* movingEyed : movingEyedBlots_) {
    for (Blot* blot : cells_) blot->Collide(*movingEyed);
  }
  for (SmallBlot* smallBlot : smallBlots_) {
    for (EyedBlot* eyed : eyedBlots_) {
      if (!eyed->Collide(*smallBlot)) continue;
      React(*eyed);
      PlaySound(asset::GameSound::Knock, Restart);
    }
  }
  const auto reactTo = [this](auto& movers) {
    for (SmallBlot* mover : movers) {
      for (EyedBlot* eyed : eyedBlots_) {
        if (eyed->Collide(*mover)) React(*eyed);
      }
    }
  };
  reactTo(hostileBlots_);
  reactTo(movingEyedBlots_);
}

// The first rule that matches the two colours decides.
void Field::ApplyBlotRule(SmallBlot& smallBlot, Blot& blot) {
  const int small = smallBlot.GetColour(), hit = blot.colour;
  if (small == White && hit == White) {
    SpreadColour(blot, RandomColour());
    PlaySound(asset::GameSound::RemovalPop, Restart);
  } else if (hit == Crimson) {
    Score = scoreAtLevelStart_;
    AddPoints(0);
    PlaySound(asset::GameSound::Knock, Restart);
  } else if (small == White) {
    smallBlot.SetColour(hit);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else if (small == hit || small == Black) {
    const int removed = RemoveBlotGroup(blot, 0);
    AddPoints(removed * (removed + 1));
    smallBlot.SetColour(White);
    PlaySound(asset::GameSound::RemovalPop, Restart);
  } else if (hit == White) {
    SpreadColour(blot, small);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else if (Deadlocked(smallBlot)) {
    smallBlot.SetColour(White);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  } else {
    smallBlot.SetColour(hit);
    blot.SetColour(small);
    PlaySound(asset::GameSound::ColourBlip, Restart);
  }
}

// Exchanges never take a colour out of play, and a lost extra small blot can take
// one away for good: when every colour left is held by one thing only, and none is
// white or black, every hit swaps colours and the level can never end. The last
// small blot then turns white instead, so that its next hit makes a pair.
bool Field::Deadlocked(const SmallBlot& smallBlot) const {
  if (smallBlots_.size() != 1 || &smallBlot != smallBlots_.front() || !ZeroidCells.empty()) return false;
  std::vector<int> colours{smallBlot.GetColour()};
  for (const Blot* cell : cells_) {
    if (!cell->stub && cell->colour != Crimson) colours.push_back(cell->colour);
  }
  for (const HostileBlot* hostile : hostileBlots_) colours.push_back(hostile->GetColour());
  std::sort(colours.begin(), colours.end());
  const bool pair = std::adjacent_find(colours.begin(), colours.end()) != colours.end();
  const auto freeing = [](int colour) { return colour == White || colour == Black; };
  return !pair && std::none_of(colours.begin(), colours.end(), freeing);
}

void Field::HitMovers() {
  std::vector<SmallBlot*> movers(smallBlots_.begin(), smallBlots_.end());
  movers.insert(movers.end(), movingEyedBlots_.begin(), movingEyedBlots_.end());
  for (std::size_t i = 0; i < movers.size(); ++i) {
    for (std::size_t j = i + 1; j < movers.size(); ++j) {
      if (!movers[i]->Collide(*movers[j])) continue;
      const bool first = movers[i]->GetColour() != NoColour, second = movers[j]->GetColour() != NoColour;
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
        hostileBlots_.erase(hostileBlots_.begin() + static_cast<std::ptrdiff_t>(j));
        j = 0;
      }
    }
  }

  for (std::size_t k = 0; k < hostileBlots_.size(); ++k) {
    for (std::size_t i = k + 1; i < hostileBlots_.size(); ++i) {
      HostileBlot& a = *hostileBlots_[k];
      HostileBlot& b = *hostileBlots_[i];
      if (a.Collide(b) && a.GetColour() != b.GetColour()) ExchangeColours(a, b);
    }
  }
}

// A small blot stuck to the eraser only rebounds.
bool Field::HitHostile(HostileBlot& hostile, SmallBlot& mover) {
  const int own = hostile.GetColour(), other = mover.GetColour();
  const bool free = mover.attachedTo == nullptr;
  bool destroyed = false;
  if (own == White && other != NoColour && other != White) {
    if (free) hostile.SetColour(other);
  } else if (own == White && other == White) {
    if (free) hostile.SetColour(RandomColour());
  } else if (other == White) {
    if (free) mover.SetColour(own);
  } else if (other == own || other == Black) {
    if (!free) return false;
    hostile.StartRemoval();
    mover.SetColour(White);
    AddPoints(params_.pointsPerHostileBlot);
    destroyed = true;
  } else if (other != NoColour) {
    if (free && Deadlocked(mover)) {
      mover.SetColour(White);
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
  blot.StartRemoval();
  blot.dying = true;
  blot.stub = true;
  ++count;
  for (Blot* other : cells_) {
    if (!other->stub && other->colour == colour && !other->dying && Neighbours(x, y, *other, limit)) {
      count = RemoveBlotGroup(*other, count);
    }
  }
  return count;
}

void Field::ReleaseBonus(Blot& blot) {
  Bonus& bonus = *blot.bonus;
  bonus.x = blot.x;
  bonus.y = blot.y;
  bonus.z = blot.z + 1;
  bonus.vy = params_.bonusFallSpeed;
  bonus.released = true;
  Put(&bonus);
  SortSprites();
}

void Field::SpreadColour(Blot& blot, int colour) {
  const double x = blot.x, y = blot.y;
  const double limit = (1.5 * blot.width) * (1.5 * blot.width);
  blot.SetColour(colour);
  blot.spreadMark = true;
  for (Blot* other : cells_) {
    if (other->stub || other->colour != White) continue;
    if (other != &blot && !other->spreadMark && Neighbours(x, y, *other, limit)) SpreadColour(*other, colour);
  }
}

void Field::AddPoints(int points) {
  // Without points per life there are no lives to earn.
  const int perLife = std::max(pointsPerLife_, 0);
  const int before = perLife > 0 ? Score / perLife : 0;
  Score = std::max(Score + points * multiplier_, 0);
  const int after = perLife > 0 ? Score / perLife : 0;
  if (before >= after) return;
  lives_ += after - before;
  ShowLives();
}

bool Field::IsLevelCleared() {
  const auto coloured = [](const Blot* cell) { return !cell->stub && cell->colour != Crimson; };
  if (std::any_of(cells_.begin(), cells_.end(), coloured)) return false;
  if (!hostileBlots_.empty()) return false;
  if (!ZeroidCells.empty()) {
    // Only the zeroid bonus's crimson blots are left: its effect ends at the next
    // step and they regain their colours. While the small blot waits for its launch
    // the timers stand still and this comes round every tick: once past its end, the
    // timer is left there rather than counted on until it overflows.
    const auto timer = EffectTimers.find(BonusKind::zerrox2);
    if (timer != EffectTimers.end() && timer->second <= params_.zeroidPeriod) {
      timer->second += params_.zeroidPeriod;
    }
    return false;
  }
  return true;
}

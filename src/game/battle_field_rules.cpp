// What a hit does: the colour rules between small blots, blots and hostile small
// blots, removing groups, spreading colour, points and the lives they earn.
#include <algorithm>
#include <vector>

#include "game/battle_field.h"
#include "game/random.h"

namespace {

constexpr bool NoRestart = false;
constexpr bool Restart = true;

int RandomColour() { return 1 + Random() % 6; }

// Neighbours are compared by their top-left corners: within one and a half blot
// widths lie exactly the adjacent cells of the grid.
bool Neighbours(double x, double y, const Ball& other, double limit) {
  const double dx = x - other.x, dy = y - other.y;
  return dx * dx + dy * dy <= limit;
}

// An eyed blot that is hit blinks, unless it is blinking already.
void React(WallBall& eyed) {
  if (eyed.frameIndex != WallBall::RestFrame) return;
  eyed.SetFrame(WallBall::RestFrame + 1, -1);
  eyed.stopped = false;
}

void ExchangeColours(Bullet& a, Bullet& b) {
  const int colour = a.GetColour();
  a.SetColour(b.GetColour());
  b.SetColour(colour);
}

}  // namespace

void BattleField::PlaySound(int number, bool restart) {
  if (sound_) sound_->Play(number, restart);
}

void BattleField::HitBlots() {
  for (Bullet* bullet : bullets_) {
    for (Ball* blot : cells_) {
      if (blot->Collide(*bullet)) ApplyBlotRule(*bullet, *blot);
    }
  }
  for (HinderBullet* hostile : hinderBullets_) {
    for (Ball* blot : cells_) {
      if (!blot->Collide(*hostile)) continue;
      const int colour = hostile->GetColour();
      if (colour == blot->colour || blot->colour == Crimson) continue;
      hostile->SetColour(blot->colour);
      blot->SetColour(colour);
    }
  }
  for (Hinder* hinder : hinders_) {
    for (Ball* blot : cells_) blot->Collide(*hinder);
  }
  for (Bullet* bullet : bullets_) {
    for (WallBall* eyed : wallBalls_) {
      if (!eyed->Collide(*bullet)) continue;
      React(*eyed);
      PlaySound(1, Restart);
    }
  }
  const auto reactTo = [this](auto& movers) {
    for (Bullet* mover : movers) {
      for (WallBall* eyed : wallBalls_) {
        if (eyed->Collide(*mover)) React(*eyed);
      }
    }
  };
  reactTo(hinderBullets_);
  reactTo(hinders_);
}

// The first rule that matches the two colours decides.
void BattleField::ApplyBlotRule(Bullet& bullet, Ball& blot) {
  const int small = bullet.GetColour(), hit = blot.colour;
  if (small == White && hit == White) {
    SpreadColour(blot, RandomColour());
    PlaySound(5, Restart);
  } else if (hit == Crimson) {
    Score = scoreAtLevelStart_;
    AddPoints(0);
    PlaySound(1, Restart);
  } else if (small == White) {
    bullet.SetColour(hit);
    PlaySound(0, Restart);
  } else if (small == hit || small == Black) {
    const int removed = RemoveBlotGroup(blot, 0);
    AddPoints(removed * (removed + 1));
    bullet.SetColour(White);
    PlaySound(5, Restart);
  } else if (hit == White) {
    SpreadColour(blot, small);
    PlaySound(0, Restart);
  } else {
    bullet.SetColour(hit);
    blot.SetColour(small);
    PlaySound(0, Restart);
  }
}

void BattleField::HitMovers() {
  std::vector<Bullet*> movers(bullets_.begin(), bullets_.end());
  movers.insert(movers.end(), hinders_.begin(), hinders_.end());
  for (std::size_t i = 0; i < movers.size(); ++i) {
    for (std::size_t j = i + 1; j < movers.size(); ++j) {
      if (!movers[i]->Collide(*movers[j])) continue;
      const bool first = movers[i]->GetColour() != NoColour, second = movers[j]->GetColour() != NoColour;
      if (first && second) {
        ExchangeColours(*movers[i], *movers[j]);
        PlaySound(0, NoRestart);
      } else if (first) {
        PlaySound(1, NoRestart);
      }
    }
  }

  // A destroyed hostile blot leaves its list at once; the remaining movers then
  // meet the first hostile one of the shortened list, and the walk goes on from the
  // second.
  for (std::size_t j = 0; j < hinderBullets_.size(); ++j) {
    for (Bullet* mover : movers) {
      if (j >= hinderBullets_.size()) break;
      if (mover->Collide(*hinderBullets_[j]) && HitHostile(*hinderBullets_[j], *mover)) {
        hinderBullets_.erase(hinderBullets_.begin() + static_cast<std::ptrdiff_t>(j));
        j = 0;
      }
    }
  }

  for (std::size_t k = 0; k < hinderBullets_.size(); ++k) {
    for (std::size_t i = k + 1; i < hinderBullets_.size(); ++i) {
      HinderBullet& a = *hinderBullets_[k];
      HinderBullet& b = *hinderBullets_[i];
      if (a.Collide(b) && a.GetColour() != b.GetColour()) ExchangeColours(a, b);
    }
  }
}

// A small blot stuck to the eraser only rebounds.
bool BattleField::HitHostile(HinderBullet& hostile, Bullet& mover) {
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
    AddPoints(params_.pointsbyhinderbullet);
    destroyed = true;
  } else if (other != NoColour) {
    if (free) ExchangeColours(hostile, mover);
  } else {
    return false;
  }
  PlaySound(0, NoRestart);
  return destroyed;
}

int BattleField::RemoveBlotGroup(Ball& blot, int count) {
  const int colour = blot.colour;
  const double x = blot.x, y = blot.y;
  const double limit = (1.5 * blot.width) * (1.5 * blot.width);
  if (blot.bonus) ReleaseBonus(blot);
  blot.StartRemoval();
  blot.dying = true;
  blot.stub = true;
  ++count;
  for (Ball* other : cells_) {
    if (!other->stub && other->colour == colour && !other->dying && Neighbours(x, y, *other, limit)) {
      count = RemoveBlotGroup(*other, count);
    }
  }
  return count;
}

void BattleField::ReleaseBonus(Ball& blot) {
  Goody& bonus = *blot.bonus;
  bonus.x = blot.x;
  bonus.y = blot.y;
  bonus.z = blot.z + 1;
  bonus.vy = params_.goodyspeed;
  bonus.released = true;
  Put(&bonus);
  SortClips();
}

void BattleField::SpreadColour(Ball& blot, int colour) {
  const double x = blot.x, y = blot.y;
  const double limit = (1.5 * blot.width) * (1.5 * blot.width);
  blot.SetColour(colour);
  blot.spreadMark = true;
  for (Ball* other : cells_) {
    if (other->stub || other->colour != White) continue;
    if (other != &blot && !other->spreadMark && Neighbours(x, y, *other, limit)) SpreadColour(*other, colour);
  }
}

void BattleField::AddPoints(int points) {
  // Without points per life there are no lives to earn.
  const int perLife = std::max(pointsPerLife_, 0);
  const int before = perLife > 0 ? Score / perLife : 0;
  Score = std::max(Score + points * multiplier_, 0);
  const int after = perLife > 0 ? Score / perLife : 0;
  if (before >= after) return;
  lives_ += after - before;
  ShowLives();
}

bool BattleField::IsLevelCleared() {
  const auto coloured = [](const Ball* cell) { return !cell->stub && cell->colour != Crimson; };
  if (std::any_of(cells_.begin(), cells_.end(), coloured)) return false;
  if (!hinderBullets_.empty()) return false;
  if (!ZeroidCells.empty()) {
    // Only the zeroid bonus's crimson blots are left: its effect ends at the next
    // step and they regain their colours. While the small blot waits for its launch
    // the timers stand still and this comes round every tick: once past its end, the
    // timer is left there rather than counted on until it overflows.
    const auto timer = EffectTimers.find(GoodyType::zerrox2);
    if (timer != EffectTimers.end() && timer->second <= params_.goodyzerrox2period) {
      timer->second += params_.goodyzerrox2period;
    }
    return false;
  }
  return true;
}

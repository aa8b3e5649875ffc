// The course of a game: skill ranges, new games and the demo, cleared levels, lost
// lives with the replacement eraser, and custom mode's level paging.
#include "game/battle_field.h"
#include "platform/platform.h"

namespace {

constexpr double LevelDoneDepth = -100;
constexpr int CustomSkill = 3;

}  // namespace

void BattleField::SetSkillRange() {
  switch (Level) {
    case 0:
      firstLevel_ = params_.novicelevelbegin;
      lastLevel_ = params_.novicelevelend;
      pointsPerLife_ = params_.scoresbylivenovice;
      break;
    case 1:
      firstLevel_ = params_.expertlevelbegin;
      lastLevel_ = params_.expertlevelend;
      pointsPerLife_ = params_.scoresbyliveexpert;
      break;
    case 2:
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

void BattleField::NewGame() {
  AGameWnd::NewGame();
  SetSkillRange();
  nextLevel_ = firstLevel_;
  lives_ = initialLives_;
  widen_ = initialWiden_;
  gameState_ = Playing;
  NextLevel();
  Redraw();
  if (Paused) Resume();
}

void BattleField::StartDemo() {
  AGameWnd::StartDemo();
  nextLevel_ = 1;
  lives_ = initialLives_;
  NextLevel();
}

// The restored game waits for the player rather than running on by itself.
void BattleField::StopDemo() {
  AGameWnd::StopDemo();
  Pause();
  RedrawDirty();
}

void BattleField::ApplyOptions() {
  if (!hitters_.empty()) hitters_.front()->params = HitterParams();
  if (sound_) sound_->enabled = Sound;
  ResetTarget();
}

void BattleField::Resume() {
  AGameWnd::Resume();
  ResetTarget();
}

void BattleField::OnChildClosed(OEngine* child, int result) {
  AGameWnd::OnChildClosed(child, result);
  ResetTarget();
  RedrawDirty();
}

// A cleared level first shows its banner with everything standing still, then after
// "delaybeforenext" gives way to the next level. The eraser's vertical freedom
// carries over; custom mode plays the same level again.
void BattleField::HandleLevelComplete(int elapsed) {
  if (Paused || GameOverPending || !IsLevelCleared()) return;
  if (!levelComplete_) {
    levelComplete_ = true;
    levelCompleteTimer_ = 0;
    PutBanner(levelDoneBanner_, *templates_.levelDone, FieldLeft, 200);
    levelDoneBanner_->life = params_.delaybeforenext;
    levelDoneBanner_->z = LevelDoneDepth;
    for (Bullet* bullet : bullets_) Drop(bullet);
    bullets_.clear();
    return;
  }
  levelCompleteTimer_ += elapsed;
  if (levelCompleteTimer_ <= params_.delaybeforenext) return;
  if (!hitters_.empty()) widen_ = hitters_.front()->lowestY - hitters_.front()->highestY;
  if (Level == CustomSkill) --nextLevel_;
  NextLevel();
}

// The eraser plays its lost-life frames; their end brings the replacement
// (ReplaceHitter). Until then it can still be steered but catches nothing.
void BattleField::LoseLife() {
  --lives_;
  ShowLives();
  adhesion_ = false;
  if (hitters_.empty()) return;
  BallHitter& hitter = *hitters_.front();
  hitter.SetFrame(1, -1);
  hitter.stopped = false;
  PlaySound(6, true);
}

// The new eraser starts from its own block and size, with the vertical freedom of a
// new game; running effect timers still end as usual.
void BattleField::ReplaceHitter() {
  hitters_.erase(hitters_.begin());
  Bullet* bullet = NewBullet(-90);
  BallHitter* hitter = NewHitter(initialWiden_);
  SitOnHitter(*bullet, *hitter);
  ResetTarget();
  Put(bullet);
  Put(hitter);
  platform::Current().ReleaseCursor();
  RedrawDirty();
}

// Page Up loads the level after the current one and Page Down the one before,
// wrapping around the whole range of levels.
void BattleField::PageLevel(int key) {
  if (Level != CustomSkill) return;
  if (key == platform::KeyPageUp) {
    if (nextLevel_ > params_.masterlevelend) nextLevel_ = params_.novicelevelbegin;
  } else if (key == platform::KeyPageDown) {
    if (nextLevel_ < params_.novicelevelbegin + 2) {
      nextLevel_ = params_.masterlevelend;
    } else {
      nextLevel_ -= 2;
    }
  } else {
    return;
  }
  NextLevel();
}

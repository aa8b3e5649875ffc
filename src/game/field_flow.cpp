// The course of a game: skill ranges, new games and the demo, cleared levels, lost
// lives with the replacement eraser, and custom mode's level paging.
#include "game/field.h"
#include "platform/platform.h"

namespace {

constexpr double LevelDoneDepth = -100;
constexpr int CustomSkill = 3;
constexpr int ResumeBeat = 500;  // milliseconds
constexpr double LifeLostY = 240;
constexpr int LifeLostShown = 1200;  // milliseconds

}  // namespace

void Field::SetSkillRange() {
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

void Field::NewGame() {
  GameScreen::NewGame();
  SetSkillRange();
  nextLevel_ = firstLevel_;
  lives_ = initialLives_;
  widen_ = initialWiden_;
  gameState_ = Playing;
  NextLevel();
  Redraw();
  if (Paused) Resume();
}

void Field::StartDemo() {
  GameScreen::StartDemo();
  nextLevel_ = 1;
  lives_ = initialLives_;
  NextLevel();
}

// The restored game waits for the player rather than running on by itself.
void Field::StopDemo() {
  GameScreen::StopDemo();
  Pause();
  RedrawDirty();
}

void Field::ApplyOptions() {
  if (!erasers_.empty()) erasers_.front()->params = EraserParams();
  if (sound_) sound_->enabled = SoundOn;
  ResetTarget();
}

void Field::ShowHintWording() {
  GameScreen::ShowHintWording();
  if (startHint_) startHint_->SetFrame(HintWording());
}

void Field::Pause() {
  TakeBannersDown();
  GameScreen::Pause();
}

void Field::Resume() {
  GameScreen::Resume();
  ResetTarget();
  PutStartHint();
}

// The pointer goes back to the eraser, so that the click that resumed does not pull
// the eraser across the clipboard.
void Field::GoOn() {
  Resume();
  if (erasers_.empty()) return;
  resumeBeat_ = ResumeBeat;
  if (GameRuledBy == MouseMode) platform::Current().WarpCursor(targetX_, targetY_);
}

void Field::OnChildClosed(Screen* child, int result) {
  GameScreen::OnChildClosed(child, result);
  ResetTarget();
  RedrawDirty();
}

// A cleared level first shows its banner with everything standing still, then after
// "delaybeforenext" gives way to the next level. The eraser's vertical freedom
// carries over; custom mode plays the same level again.
void Field::HandleLevelComplete(int elapsed) {
  if (Paused || GameOverPending || !IsLevelCleared()) return;
  if (!levelComplete_) {
    levelComplete_ = true;
    levelCompleteTimer_ = 0;
    PutBanner(levelDoneBanner_, *templates_.levelDone, CentredOnClipboard(templates_.levelDone->width), 200);
    levelDoneBanner_->life = params_.delaybeforenext;
    levelDoneBanner_->z = LevelDoneDepth;
    for (SmallBlot* smallBlot : smallBlots_) Drop(smallBlot);
    smallBlots_.clear();
    return;
  }
  levelCompleteTimer_ += elapsed;
  if (levelCompleteTimer_ <= params_.delaybeforenext) return;
  if (!erasers_.empty()) widen_ = erasers_.front()->lowestY - erasers_.front()->highestY;
  if (Level == CustomSkill) --nextLevel_;
  NextLevel();
  // A crash or a power cut then costs no more than the level being played.
  if (!DemoRunning) SaveState();
}

// The eraser plays its lost-life frames; their end brings the replacement
// (ReplaceEraser). Until then it can still be steered but catches nothing.
void Field::LoseLife() {
  --lives_;
  ShowLives();
  adhesion_ = false;
  if (erasers_.empty()) return;
  Eraser& eraser = *erasers_.front();
  eraser.SetFrame(1, -1);
  eraser.stopped = false;
  PlaySound(asset::GameSound::LifeLost, true);
  // Said in words while the eraser crumbles; the last life lost ends the game instead.
  if (gameState_ == Playing) {
    PutBanner(lifeLostBanner_, *templates_.lifeLost, CentredOnClipboard(templates_.lifeLost->width), LifeLostY);
    lifeLostBanner_->life = LifeLostShown;
  }
}

// The new eraser starts from its own block and size, with the vertical freedom of a
// new game; running effect timers still end as usual.
void Field::ReplaceEraser() {
  erasers_.erase(erasers_.begin());
  SmallBlot* smallBlot = NewSmallBlot(-90);
  Eraser* eraser = NewEraser(initialWiden_);
  SitOnEraser(*smallBlot, *eraser);
  ResetTarget();
  Put(smallBlot);
  Put(eraser);
  PutStartHint();
  platform::Current().ReleaseCursor();
  RedrawDirty();
}

// Page Up loads the level after the current one and Page Down the one before,
// wrapping around the whole range of levels.
void Field::PageLevel(int key) {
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

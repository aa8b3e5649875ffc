// The course of a game: new games and the demo, lives lost and the replacement
// eraser, cleared levels, and custom mode's level paging.
#include "game/field.h"

void Field::NewGame(int skill) {
  skill_ = skill;
  score_ = 0;
  SetSkillRange();
  livesPaidFor_ = 0;
  nextLevel_ = firstLevel_;
  lives_ = initialLives_;
  widen_ = initialWiden_;
  gameState_ = Playing;
  gameOverTold_ = false;
  NextLevel();
}

// The demo starts from no points.
void Field::StartDemo() {
  demo_ = true;
  score_ = 0;
  livesPaidFor_ = 0;
  nextLevel_ = 1;
  lives_ = initialLives_;
  NextLevel();
}

void Field::PlayLevel(int level, int lives, bool demo) {
  demo_ = demo;
  nextLevel_ = level;
  LoadLevel();
  LayOutLevel();
  lives_ = lives;
}

void Field::UseKeyboardEraser(bool keyboard) {
  keyboard_ = keyboard;
  if (!erasers_.empty()) erasers_.front()->params = EraserParams();
}

void Field::CountLives() {
  if (params_.gametype == 1 && lives_ < 0) gameState_ = LivesExhausted;
}

// The eraser plays its lost-life frames; their end brings the replacement. Until
// then it can still be steered but catches nothing.
void Field::LoseLife() {
  --lives_;
  CountLives();
  adhesion_ = false;
  if (erasers_.empty()) return;
  erasers_.front()->StartCrumbling();
  PlaySound(asset::GameSound::LifeLost, true);
  Emit(FieldEventKind::LifeLost, 0, gameState_ == Playing ? 1 : 0);
}

// The new eraser starts from its own block and size, with the vertical freedom of a
// new game; running effect timers still end as usual.
void Field::ReplaceEraser() {
  erasers_.erase(erasers_.begin());
  SmallBlot* smallBlot = NewSmallBlot(-90);
  Eraser* eraser = NewEraser(initialWiden_);
  SitOnEraser(*smallBlot, *eraser);
  Emit(FieldEventKind::EraserReplaced);
}

// A finished game stands still for whoever shows it; the demo plays on whatever
// happens.
void Field::EndTick(int elapsed) {
  if (gameState_ != Playing && !demo_) {
    if (!gameOverTold_) Emit(FieldEventKind::GameOver, 0, gameState_);
    gameOverTold_ = true;
    return;
  }
  if (!erasers_.empty() && erasers_.front()->Crumble(elapsed)) ReplaceEraser();
  HandleLevelComplete(elapsed);
}

// A cleared level first shows its banner with everything standing still, then after
// "delaybeforenext" gives way to the next level. The eraser's vertical freedom
// carries over; custom mode plays the same level again.
void Field::HandleLevelComplete(int elapsed) {
  if (!OnlyCrimsonLeft()) return;
  if (ZeroidsRunning()) {
    HurryZeroidEnd();
    return;
  }
  if (!levelComplete_) {
    levelComplete_ = true;
    levelCompleteTimer_ = 0;
    smallBlots_.clear();
    Emit(FieldEventKind::LevelCleared);
    return;
  }
  levelCompleteTimer_ += elapsed;
  if (levelCompleteTimer_ <= params_.delaybeforenext) return;
  if (!erasers_.empty()) widen_ = erasers_.front()->lowestY - erasers_.front()->highestY;
  if (skill_ == CustomSkill) --nextLevel_;
  NextLevel();
  Emit(FieldEventKind::NextLevel);
}

// Page Up loads the level after the current one and Page Down the one before,
// wrapping around the whole range of levels.
void Field::PageLevel(int step) {
  if (skill_ != CustomSkill || step == 0) return;
  if (step > 0) {
    if (nextLevel_ > params_.masterlevelend) nextLevel_ = params_.novicelevelbegin;
  } else if (nextLevel_ < params_.novicelevelbegin + 2) {
    nextLevel_ = params_.masterlevelend;
  } else {
    nextLevel_ -= 2;
  }
  NextLevel();
}

// Showing the field's bodies: a sprite for each, its frames following the body's
// state and the field's events.
#include <algorithm>

#include "gamescreen/field_screen.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

// Frames of every colour sequence of the blots' pictures: the change and removal
// frames play from ChangeFrame to LastChangeFrame. An eyed blot rests on RestFrame;
// the frames after it are its reaction to a hit.
constexpr int ChangeFrame = 5;
constexpr int LastChangeFrame = 7;
constexpr int EyedRestFrame = 4;

constexpr double BlotDepth = -1;
constexpr double MoverDepth = 0;
constexpr double PlayerDepth = -10;
constexpr double BonusDepth = BlotDepth + 1;

// The change frames of the colour shown, then the new colour's.
void ShowColourChange(Sprite& sprite, int colour) {
  const int sequence = sprite.sequenceIndex;
  sprite.SetFrame(ChangeFrame, -1);
  sprite.SetFrameAction(Sprite::ActionJump, 0, colour, LastChangeFrame, sequence);
  sprite.stopped = false;
}

// The change frames, after which the sprite dies.
void ShowRemoval(Sprite& sprite) {
  const int sequence = sprite.sequenceIndex;
  sprite.SetFrame(ChangeFrame, -1);
  sprite.SetFrameAction(Sprite::ActionDie, LastChangeFrame, sequence, LastChangeFrame, sequence);
  sprite.stopped = false;
}

// An eyed blot that is hit blinks, unless it is blinking already.
void ShowReaction(Sprite& eyed) {
  if (eyed.frameIndex != EyedRestFrame) return;
  eyed.SetFrame(EyedRestFrame + 1, -1);
  eyed.stopped = false;
}

}  // namespace

void FieldScreen::FollowField() {
  for (const FieldEvent& event : field_->TakeEvents()) OnFieldEvent(event);
  ShowBodies();
  TakeScoreAndSkill();
  if (field_->Lives() != livesShown_) ShowLives();
}

void FieldScreen::OnFieldEvent(const FieldEvent& event) {
  const auto shown = shown_.find(event.id);
  Sprite* sprite = shown == shown_.end() ? nullptr : shown->second.sprite;
  switch (event.kind) {
    case FieldEventKind::Sound:
      if (sound_) sound_->Play(event.value, event.restart);
      break;
    case FieldEventKind::Recoloured:
      if (!sprite) break;
      if (shown->second.look == Look::SmallBlot) {
        sprite->SetFrame(0, event.value);
        shown->second.state = event.value;
      } else {
        ShowColourChange(*sprite, event.value);
      }
      break;
    case FieldEventKind::Removed:
      if (!sprite) break;
      ShowRemoval(*sprite);
      fading_.push_back(sprite);
      shown_.erase(shown);
      break;
    case FieldEventKind::EyedBlotHit:
      if (sprite) ShowReaction(*sprite);
      break;
    case FieldEventKind::BonusCaught:
      ShowBonusName(static_cast<BonusKind>(event.value), event.x, event.y);
      break;
    case FieldEventKind::LifeLost:
      if (event.value) PutLifeLostBanner();
      break;
    case FieldEventKind::EraserReplaced:
      ResetTarget();
      PutStartHint();
      Owner().Machine().ReleaseCursor();
      break;
    case FieldEventKind::Launched:
      DropBanner(levelBanner_);
      if (levelNumber_) levelNumber_->ShowDigits(false);
      DropBanner(startHint_);
      break;
    case FieldEventKind::LevelLaidOut:
      // A level's bodies all go with it, also those still fading.
      for (Sprite* fading : fading_) RemoveSprite(fading);
      fading_.clear();
      if (bonusName_) RemoveSprite(bonusName_);
      bonusName_ = nullptr;
      ShowBodies();
      ShowLives();
      ShowLevel();
      ResetTarget();
      PutLevelBanners();
      if (demoRunning) ShowDemoLevel();
      break;
    case FieldEventKind::LevelCleared:
      PutLevelDoneBanner();
      break;
    case FieldEventKind::NextLevel:
      // A crash or a power cut then costs no more than the level being played.
      if (!demoRunning) SaveState();
      break;
    case FieldEventKind::SkillRaised:
      if (!demoRunning) raisedSkill = event.value;
      ShowRangeBegun(event.value);
      break;
    case FieldEventKind::GameOver:
      KeepFinishedReplay();
      EndGame();
      break;
  }
}

const Sprite& FieldScreen::PictureOf(Look look) const {
  switch (look) {
    case Look::Blot: return *pictures_.blot;
    case Look::EyedBlot: return *pictures_.eyedBlot;
    case Look::SmallBlot: return *pictures_.smallBlot;
    case Look::HostileBlot: return *pictures_.hostileBlot;
    case Look::MovingEyedBlot: return *pictures_.movingEyedBlot;
    case Look::Eraser: return *pictures_.eraser;
    case Look::Bonus: return *pictures_.bonus;
  }
  return *pictures_.blot;
}

FieldScreen::Shown& FieldScreen::ShowBody(const Body& body, Look look, double depth) {
  auto [entry, added] = shown_.try_emplace(body.id);
  Shown& shown = entry->second;
  shown.seen = true;
  if (added) {
    shown.look = look;
    auto sprite = std::make_unique<Sprite>(&PictureOf(look));
    sprite->moving = false;
    sprite->z = depth;
    // Movers are drawn between whole pixels.
    sprite->blended = look == Look::SmallBlot || look == Look::HostileBlot || look == Look::MovingEyedBlot;
    if (look == Look::Blot) sprite->SetFrameDelay(50, -1);
    // The eraser's frames follow the field's count of its lost-life frames.
    if (look == Look::Eraser) sprite->frameDelay = 0;
    shown.sprite = Adopt(sprite);
  }
  if (shown.sprite) {
    shown.sprite->x = body.x;
    shown.sprite->y = body.y;
  }
  return shown;
}

void FieldScreen::ShowBodies() {
  for (auto& [id, shown] : shown_) shown.seen = false;
  const std::size_t before = shown_.size();
  for (const auto& cell : field_->Cells()) {
    if (cell->stub) continue;
    Shown& shown = ShowBody(*cell, Look::Blot, BlotDepth);
    if (shown.state == -1 && shown.sprite) ShowColourChange(*shown.sprite, cell->colour);
    shown.state = cell->colour;
  }
  for (const auto& hostile : field_->HostileBlots()) {
    Shown& shown = ShowBody(*hostile, Look::HostileBlot, MoverDepth);
    if (shown.state == -1 && shown.sprite) ShowColourChange(*shown.sprite, hostile->colour);
    shown.state = hostile->colour;
  }
  for (const auto& movingEyed : field_->MovingEyedBlots()) ShowBody(*movingEyed, Look::MovingEyedBlot, MoverDepth);
  for (const auto& eyed : field_->EyedBlots()) ShowBody(*eyed, Look::EyedBlot, MoverDepth);
  // Erasers first: a small blot shown with its eraser in one pass sits in front of it.
  for (const auto& eraser : field_->Erasers()) {
    Shown& shown = ShowBody(*eraser, Look::Eraser, PlayerDepth);
    const int state = eraser->SizeIndex() * 1000 + eraser->Frame();
    if (shown.state != state && shown.sprite) shown.sprite->SetFrame(eraser->Frame(), eraser->SizeIndex());
    shown.state = state;
  }
  for (const auto& smallBlot : field_->SmallBlots()) {
    Shown& shown = ShowBody(*smallBlot, Look::SmallBlot, PlayerDepth);
    if (shown.state != smallBlot->colour && shown.sprite) shown.sprite->SetFrame(0, smallBlot->colour);
    shown.state = smallBlot->colour;
  }
  for (const auto& bonus : field_->Bonuses()) {
    if (!bonus->released) continue;
    Shown& shown = ShowBody(*bonus, Look::Bonus, BonusDepth);
    if (shown.state == -1 && shown.sprite) shown.sprite->SetFrame(0, static_cast<int>(bonus->kind));
    shown.state = static_cast<int>(bonus->kind);
  }
  const bool added = shown_.size() != before;
  DropUnseen();
  if (added) SortSprites();
}

void FieldScreen::DropUnseen() {
  for (auto entry = shown_.begin(); entry != shown_.end();) {
    if (entry->second.seen) {
      ++entry;
      continue;
    }
    if (entry->second.sprite) RemoveSprite(entry->second.sprite);
    entry = shown_.erase(entry);
  }
}

void FieldScreen::DropAllBodies() {
  for (auto& [id, shown] : shown_) {
    if (shown.sprite) RemoveSprite(shown.sprite);
  }
  shown_.clear();
  for (Sprite* fading : fading_) RemoveSprite(fading);
  fading_.clear();
}

#include "game/field.h"

#include <algorithm>

#include "platform/platform.h"

Field::Field(Window& owner) : GameScreen(owner) {}

Field::~Field() { ClearLevel(); }

void Field::Build() {
  Seed(platform::Current().Ticks());
  GameScreen::Build();
}

void Field::Put(Sprite* object) {
  const auto held = offScreen_.find(object);
  if (held == offScreen_.end()) return;
  std::unique_ptr<Sprite> owned = std::move(held->second);
  offScreen_.erase(held);
  if (!AddSprite(owned)) offScreen_.emplace(object, std::move(owned));
}

void Field::Drop(Sprite* object) {
  if (offScreen_.erase(object) == 0) RemoveSprite(object);
}

void Field::OnSpriteRemoved(Sprite* sprite) {
  if (sprite == levelBanner_) {
    levelBanner_ = nullptr;
    levelNumber_->ShowDigits(false);
  } else if (sprite == startHint_) {
    startHint_ = nullptr;
  } else if (sprite == levelDoneBanner_) {
    levelDoneBanner_ = nullptr;
  } else if (sprite == bonusName_) {
    bonusName_ = nullptr;
  } else if (sprite == lifeLostBanner_) {
    lifeLostBanner_ = nullptr;
  }
  // A removed blot leaves an empty cell, so the indices of the cells stay valid.
  const auto cell = std::find(cells_.begin(), cells_.end(), sprite);
  if (cell != cells_.end()) *cell = MakeStub();
  // The eraser's lost-life frames are over.
  if (!erasers_.empty() && sprite == erasers_.front()) ReplaceEraser();
}

#include "game/battle_field.h"

#include <algorithm>

BattleField::BattleField(OWindow& owner) : AGameWnd(owner) {}

BattleField::~BattleField() { ClearLevel(); }

void BattleField::Put(OClip* object) {
  const auto held = offScreen_.find(object);
  if (held == offScreen_.end()) return;
  std::unique_ptr<OClip> owned = std::move(held->second);
  offScreen_.erase(held);
  if (!AddClip(owned)) offScreen_.emplace(object, std::move(owned));
}

void BattleField::Drop(OClip* object) {
  if (offScreen_.erase(object) == 0) RemoveClip(object);
}

void BattleField::OnClipRemoved(OClip* clip) {
  if (clip == levelBanner_) {
    levelBanner_ = nullptr;
    levelNumber_->ShowDigits(false);
  } else if (clip == startHint_) {
    startHint_ = nullptr;
  } else if (clip == levelDoneBanner_) {
    levelDoneBanner_ = nullptr;
  }
  // A removed blot leaves an empty cell, so the indices of the cells stay valid.
  const auto cell = std::find(cells_.begin(), cells_.end(), clip);
  if (cell != cells_.end()) *cell = MakeStub();
  // The eraser's lost-life frames are over.
  if (!hitters_.empty() && clip == hitters_.front()) ReplaceHitter();
}

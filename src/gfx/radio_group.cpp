/*
 * Lays out one check box beside each label and gives both to the screen, keeping the pointers the
 * screen accepted. Selecting a box unchecks all the others.
 */
#include "gfx/radio_group.h"

#include <algorithm>

RadioGroup::RadioGroup(DisplayList& screen, std::vector<std::unique_ptr<Sprite>> labels,
                         const Sprite& boxImages, int left, int top, int z, int gap)
    : screen_(screen) {
  int labelHeights = 0;
  for (size_t row = 0; row < labels.size(); ++row) {
    auto& label = labels[row];
    labelHeights += label->height;
    auto box = std::make_unique<CheckBox>();
    box->CopyFrom(&boxImages);
    box->x = left;
    // labelHeights already includes this row's label, so the first box sits one label height below
    // top. For example, rows of height 20 with a gap of 4 put the boxes at top+20, top+44 and so
    // on.
    box->y = top + labelHeights + static_cast<int>(row) * gap;
    box->z = z;
    label->x = left + boxImages.width + gap;
    label->y = box->y + (box->height - label->height) / 2;
    label->z = z;
    // A sprite the screen refuses is not recorded, so boxes_ and labels_ can differ in length.
    if (Sprite* added = screen.Adopt(label)) labels_.push_back(added);
    if (CheckBox* added = screen.Adopt(box)) boxes_.push_back(added);
  }
}

RadioGroup::~RadioGroup() {
  for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) screen_.RemoveControl(*box);
  for (auto label = labels_.rbegin(); label != labels_.rend(); ++label) screen_.RemoveSprite(*label);
}

bool RadioGroup::SelectBox(const Control* control) {
  const auto found = std::find(boxes_.begin(), boxes_.end(), control);
  if (found == boxes_.end()) return false;
  Select(static_cast<int>(found - boxes_.begin()));
  return true;
}

void RadioGroup::Select(int index) {
  if (index < 0 || index >= static_cast<int>(boxes_.size())) return;
  for (CheckBox* box : boxes_) box->SetChecked(false);
  boxes_[index]->SetChecked(true);
  selected_ = index;
}

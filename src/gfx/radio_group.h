#pragma once
#include <memory>
#include <vector>

#include "gfx/check_box.h"
#include "gfx/display_list.h"
#include "gfx/sprite.h"

// Check boxes that act as radio buttons, one per label, stacked in rows on a screen.
// The boxes and labels belong to the screen; the group removes them when it goes.
class RadioGroup {
public:
  // Each row gets a copy of boxImages; the boxes are in the screen's control order.
  RadioGroup(DisplayList& screen, std::vector<std::unique_ptr<Sprite>> labels, const Sprite& boxImages,
             int left, int top, int z, int gap);
  RadioGroup(const RadioGroup&) = delete;
  RadioGroup& operator=(const RadioGroup&) = delete;
  ~RadioGroup();

  // Puts the group right after a release on one of its boxes; false for other controls.
  bool SelectBox(const Control* control);
  // Checks box `index` alone; an index outside the boxes is ignored.
  void Select(int index);

  int Selected() const { return selected_; }
  const std::vector<CheckBox*>& Boxes() const { return boxes_; }
  const std::vector<Sprite*>& Labels() const { return labels_; }

private:
  DisplayList& screen_;
  std::vector<CheckBox*> boxes_;
  std::vector<Sprite*> labels_;
  int selected_ = 0;
};

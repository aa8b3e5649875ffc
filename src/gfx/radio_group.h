#pragma once
#include <memory>
#include <vector>

#include "gfx/clip.h"
#include "gfx/clip_check_box.h"

class OEngine;

// Check boxes that act as radio buttons, one per label, stacked in rows on a screen.
// The boxes and labels belong to the screen; the group removes them when it goes.
class ARadioGroup {
public:
  // Each row gets a copy of boxImages; the boxes are in the screen's control order.
  ARadioGroup(OEngine& screen, std::vector<std::unique_ptr<OClip>> labels, const OClip& boxImages,
              int left, int top, int z, int gap);
  ARadioGroup(const ARadioGroup&) = delete;
  ARadioGroup& operator=(const ARadioGroup&) = delete;
  ~ARadioGroup();

  // Puts the group right after a release on one of its boxes; false for other controls.
  bool SelectBox(const OClipControl* control);
  // Checks box `index` alone; an index outside the boxes is ignored.
  void Select(int index);

  int Selected() const { return selected_; }
  const std::vector<OClipCheckBox*>& Boxes() const { return boxes_; }
  const std::vector<OClip*>& Labels() const { return labels_; }

private:
  OEngine& screen_;
  std::vector<OClipCheckBox*> boxes_;
  std::vector<OClip*> labels_;
  int selected_ = 0;
};

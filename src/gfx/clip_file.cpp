/*
 * Loading empties the clip's images and state and reports failure for every path.
 */
#include "gfx/clip.h"

bool OClip::Load(const std::string&) {
  ClearImages();
  ResetState();
  return false;
}

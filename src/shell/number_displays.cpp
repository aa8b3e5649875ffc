#include "shell/number_displays.h"

#include "shell/random.h"
#include "shell/start_failure.h"

namespace {

int RandomStartFrame(int lastFrame) { return Random() * lastFrame / RandomMax; }

}  // namespace

std::unique_ptr<NumberDisplay> MakeNumberDisplay(DisplayList& screen, const std::string& path, int value,
                                                 int digits, double x, double y, int spacing, int z) {
  auto digitPictures = std::make_unique<Sprite>();
  // A file without images would leave the digits off the screen: as bad as none.
  if (!digitPictures->Load(path) || !digitPictures->HasImages()) {
    throw StartFailure("Error: file " + path + " " + PictureFault(path) + "!");
  }
  return std::make_unique<NumberDisplay>(screen, std::move(digitPictures), RandomStartFrame, value, digits, x, y,
                                         spacing, z);
}

/*
 * Builds a number display whose digits come from a picture file. A file that fails to load, or
 * holds no images, throws StartFailure. Each digit starts on a random frame chosen by a callback
 * that holds the caller's Random.
 */
#include "shell/number_displays.h"

#include "game/random.h"
#include "shell/start_failure.h"

std::unique_ptr<NumberDisplay> MakeNumberDisplay(DisplayList& screen, Random& random, const std::string& path,
                                                 int value, int digits, double x, double y, int spacing, int z) {
  auto digitPictures = std::make_unique<Sprite>();
  // A file without images would leave the digits off the screen: as bad as none.
  if (!digitPictures->Load(path) || !digitPictures->HasImages()) {
    throw StartFailure("Error: file " + path + " " + PictureFault(path) + "!");
  }
  // Scales a value in 0..Max to a frame in 0..lastFrame; for example, a draw of Max gives
  // lastFrame.
  const auto startFrame = [&random](int lastFrame) { return random.Next() * lastFrame / Random::Max; };
  return std::make_unique<NumberDisplay>(screen, std::move(digitPictures), startFrame, value, digits, x, y, spacing,
                                         z);
}

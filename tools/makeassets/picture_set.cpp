/*
 * Turns finished canvases into Pictures (an image plus the colour key of its frame records) and
 * collects them into ClpWriter files of stills or looks, which PictureSet saves into its folder.
 */
#include "picture_set.h"

#include <cstdio>

void PictureSet::Save(std::string_view file, const ClpWriter& writer) {
  // Only the file name is kept, so folders in the given path are dropped and the file lands
  // directly in dir_.
  const std::filesystem::path path = dir_ / std::filesystem::path(file).filename();
  if (writer.Save(path)) return;
  std::fprintf(stderr, "makeassets: can't write %s\n", path.c_str());
  // Later saves still run; Ok reports false after any failure.
  ok_ = false;
}

Picture SoftPicture(const kit::Canvas& canvas) { return {canvas.Transparent(), clp::KeyTopLeft}; }

Picture SolidPicture(const kit::Canvas& canvas, kit::Rgb background, std::int64_t keyedLater) {
  Picture picture{canvas.Over(background)};
  // AvoidColour runs first so that UnusedColour picks its key from the image as finally written; a
  // negative keyedLater means no colour is avoided.
  if (keyedLater >= 0) kit::AvoidColour(picture.image, static_cast<std::uint32_t>(keyedLater));
  picture.key = kit::UnusedColour(picture.image);
  return picture;
}

Picture KeyedPicture(const kit::Canvas& canvas, kit::Rgb background) {
  Picture picture{canvas.Over(background)};
  // The key is chosen before any pixel is overwritten, so it is absent from the composed image.
  const std::uint32_t key = kit::UnusedColour(picture.image);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Pixels whose opacity is below half of one 8-bit level become the key.
      if (canvas.OpacityAt(x, y) < 0.5 / 255) picture.image.SetPixel(x, y, key);
    }
  }
  picture.key = key;
  return picture;
}

Picture EmptyPicture() {
  Picture picture{Bitmap(1, 1), 0xFF00FF};
  // The one pixel is the key colour itself, so the whole picture is keyed out.
  picture.image.SetPixel(0, 0, 0xFF00FF);
  return picture;
}

void AddFrame(ClpWriter& writer, const Picture& picture, int action, int p1, int p2) {
  const int image = writer.AddImage(picture.image);
  writer.AddFrame({.image = image, .key = picture.key, .action = action, .p1 = p1, .p2 = p2});
}

ClpWriter Still(const Picture& picture) { return Stills({picture}); }

ClpWriter Stills(const std::vector<Picture>& pictures) {
  ClpWriter writer;
  for (const Picture& picture : pictures) AddFrame(writer, picture, Sprite::ActionStop);
  return writer;
}

ClpWriter Looks(const std::vector<Picture>& looks) {
  ClpWriter writer;
  for (const Picture& look : looks) {
    // A new sequence before each frame gives one sequence per look.
    writer.NewSequence();
    AddFrame(writer, look, Sprite::ActionStop);
  }
  return writer;
}

#include "pictures.h"

#include <memory>

#include "makeassets.h"
#include "picture_set.h"
#include "platform/headless_platform.h"

bool WritePictures(const std::filesystem::path& clpDir) {
  // Lettering is set with the platform's fonts, which need no display.
  platform::Install(std::make_unique<platform::HeadlessPlatform>());
  PictureSet set(clpDir);
  WriteBlotPictures(set);
  WritePlayPictures(set);
  WriteLettering(set);
  WriteFramePictures(set);
  WriteControlPictures(set);
  WriteIntroPicture(set);
  return set.Ok();
}

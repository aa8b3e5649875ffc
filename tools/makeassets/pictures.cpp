/*
 * Writes every picture family into one set built on the directory, then returns the set's Ok().
 */
#include "pictures.h"

#include "makeassets.h"
#include "picture_set.h"

bool WritePictures(const std::filesystem::path& clpDir) {
  PictureSet set(clpDir);
  WriteBlotPictures(set);
  WritePlayPictures(set);
  WriteLettering(set);
  WriteFramePictures(set);
  WriteControlPictures(set);
  WriteIntroPicture(set);
  return set.Ok();
}

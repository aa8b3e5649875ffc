/*
 * Loads the field's pictures from the game folder, measures the bodies from them, reads the
 * encrypted configuration into a tree and its parameters, and joins both into a LevelSet with a
 * fingerprint. LoadPicture builds each picture's path and turns a failed load into a StartFailure.
 * MeasureBodies dereferences every picture without checks, so it needs a full set from
 * LoadFieldPictures.
 */
#include "gamescreen/field_pictures.h"

#include <string>

#include "data/assets.h"
#include "data/encrypted_file.h"
#include "data/game_folder.h"
#include "data/keys.h"
#include "game/field_hash.h"
#include "shell/start_failure.h"

namespace {

// Loads a picture in the look; a StartFailure names the file that could not be.
std::unique_ptr<Sprite> LoadPicture(const GameFolder& folder, asset::Picture name, const asset::BlotLook& look = {}) {
  auto sprite = std::make_unique<Sprite>();
  const std::string inFolder = asset::Path(name, look);
  const std::string path = folder.File(inFolder);
  if (!sprite->Load(path)) {
    // The message gives the path after its first '/': "a/b.png" gives "b.png". With no '/', npos +
    // 1 wraps to 0 and the whole path is kept.
    const std::string file = inFolder.substr(inFolder.find('/') + 1);
    throw StartFailure("Error: file " + file + " " + PictureFault(path) + "!");
  }
  return sprite;
}

Size SizeOf(const Sprite& sprite) { return {sprite.width, sprite.height}; }

EraserLook LookOf(const Sprite& size) {
  EraserLook look;
  for (const auto& frame : size.frames) {
    look.frames.push_back({frame->Width(), frame->Height()});
    // Frames are kept up to and including the first ActionDie frame after the first one. For
    // frames rest, move, die, extra, this keeps three sizes. An ActionDie on the very first frame
    // does not stop the loop.
    if (look.frames.size() > 1 && frame->frameAction == Sprite::ActionDie) break;
  }
  return look;
}

}  // namespace

FieldPictures LoadFieldPictures(const GameFolder& folder, const asset::BlotLook& look) {
  FieldPictures pictures;
  pictures.blot = LoadPicture(folder, asset::Picture::Blots, look);
  pictures.eyedBlot = LoadPicture(folder, asset::Picture::EyedBlot);
  pictures.smallBlot = LoadPicture(folder, asset::Picture::SmallBlots, look);
  pictures.hostileBlot = LoadPicture(folder, asset::Picture::HostileBlots, look);
  pictures.movingEyedBlot = LoadPicture(folder, asset::Picture::MovingEyedBlot);
  pictures.eraser = LoadPicture(folder, asset::Picture::Eraser);
  pictures.bonus = LoadPicture(folder, asset::Picture::Bonuses);
  pictures.levelDone = LoadPicture(folder, asset::Picture::LevelComplete);
  pictures.levelBanner = LoadPicture(folder, asset::Picture::LevelBanner);
  pictures.startHint = LoadPicture(folder, asset::Picture::StartHint);
  pictures.lifeLost = LoadPicture(folder, asset::Picture::LifeLost);
  return pictures;
}

BodyMeasures MeasureBodies(const FieldPictures& pictures) {
  BodyMeasures measures;
  measures.blot = SizeOf(*pictures.blot);
  measures.eyedBlot = SizeOf(*pictures.eyedBlot);
  measures.smallBlot = SizeOf(*pictures.smallBlot);
  measures.hostileBlot = SizeOf(*pictures.hostileBlot);
  measures.movingEyedBlot = SizeOf(*pictures.movingEyedBlot);
  measures.bonus = SizeOf(*pictures.bonus);
  measures.eraser = SizeOf(*pictures.eraser);
  // Each of the eraser's sequences gives one EraserLook, in sequence order.
  for (const auto& size : pictures.eraser->sequences) measures.eraserSizes.push_back(LookOf(*size));
  // A picture of one size without sequences is that size.
  if (measures.eraserSizes.empty()) measures.eraserSizes.push_back(LookOf(*pictures.eraser));
  return measures;
}

void LoadGameConfig(const GameFolder& folder, ConfigTree& config, GameParams& params) {
  std::string text;
  if (!LoadEncryptedFile(folder.File(ConfigFileName), text, ConfigFileKey)) {
    throw StartFailure("Error loading configuration.\n Please reinstall.");
  }
  config.Parse(text);
  try {
    ReadGameParams(config, params);
  } catch (const FileException& error) {
    throw StartFailure(error.what());
  }
}

LevelSet LoadLevelSet(const GameFolder& folder) {
  LevelSet set;
  LoadGameConfig(folder, set.config, set.params);
  // Only the sizes are kept. The temporary pictures are freed at the end of this statement.
  set.measures = MeasureBodies(LoadFieldPictures(folder));
  set.hash = LevelSetHash(set.config, set.measures);
  return set;
}

#include "gamescreen/field_pictures.h"

#include <string>

#include "data/encrypted_file.h"
#include "data/game_folder.h"
#include "data/keys.h"
#include "shell/process_end.h"
#include "shell/window.h"

namespace {

// Loads a picture, or ends the program naming the file.
std::unique_ptr<Sprite> LoadPicture(const std::string& name) {
  auto sprite = std::make_unique<Sprite>();
  const std::string path = GameFile("clp/" + name);
  if (!sprite->Load(path)) {
    ShowErrorMessage("Error: file %s %s!", name.c_str(), PictureFault(path));
    EndProcess(255);
  }
  return sprite;
}

Size SizeOf(const Sprite& sprite) { return {sprite.width, sprite.height}; }

EraserLook LookOf(const Sprite& size) {
  EraserLook look;
  for (const auto& frame : size.frames) {
    look.frames.push_back({frame->Width(), frame->Height()});
    if (look.frames.size() > 1 && frame->frameAction == Sprite::ActionDie) break;
  }
  return look;
}

}  // namespace

FieldPictures LoadFieldPictures() {
  FieldPictures pictures;
  pictures.blot = LoadPicture("clp01.clp");
  pictures.eyedBlot = LoadPicture("clp10.clp");
  pictures.smallBlot = LoadPicture("clp03.clp");
  pictures.hostileBlot = LoadPicture("clp07.clp");
  pictures.movingEyedBlot = LoadPicture("clp06.clp");
  pictures.eraser = LoadPicture("clp08.clp");
  pictures.bonus = LoadPicture("clp05.clp");
  pictures.levelDone = LoadPicture("clp04.clp");
  pictures.levelBanner = LoadPicture("clp09.clp");
  pictures.startHint = LoadPicture("clp11.clp");
  pictures.lifeLost = LoadPicture("clp12.clp");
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
  for (const auto& size : pictures.eraser->sequences) measures.eraserSizes.push_back(LookOf(*size));
  // A picture of one size without sequences is that size.
  if (measures.eraserSizes.empty()) measures.eraserSizes.push_back(LookOf(*pictures.eraser));
  return measures;
}

bool LoadGameConfig(ConfigTree& config, GameParams& params) {
  std::string text;
  if (!LoadEncryptedFile(GameFile(ConfigFileName), text, ConfigFileKey)) {
    ShowErrorMessage("Error loading configuration.\n Please reinstall.");
    EndProcess(255);
  }
  config.Parse(text);
  try {
    params.eraser = ReadBodyParams(config, "hitter");
    params.eraserKeyboard = ReadBodyParams(config, "hitterKBD");
    params.smallBlot = ReadBodyParams(config, "bullet");
    params.blot = ReadBodyParams(config, "ball");
    params.hostileBlot = ReadBodyParams(config, "x");
    params.eyedBlot = ReadBodyParams(config, "y");
    params.movingEyedBlot = ReadBodyParams(config, "z");
  } catch (const FileException& error) {
    ShowErrorMessage("%s", error.what());
    ReadScalarParams(config, params);
    return false;
  }
  ReadScalarParams(config, params);
  return true;
}

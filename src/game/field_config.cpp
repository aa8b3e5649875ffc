// Loading the game parameters, the picture templates, the sounds and the number
// displays.
#include <string>

#include "data/assets.h"
#include "data/encrypted_file.h"
#include "data/game_folder.h"
#include "data/keys.h"
#include "game/field.h"
#include "shell/number_displays.h"
#include "shell/process_end.h"
#include "shell/window.h"

namespace {

constexpr int DisplayDepth = -1000;
// The lives and the level being played, side by side on the panel's cards.
constexpr int LivesX = 668, PanelLevelX = 739, PanelCardsY = 300;

// Loads a picture template, or ends the program naming the file.
std::unique_ptr<Sprite> LoadTemplate(asset::Picture name) {
  auto sprite = std::make_unique<Sprite>();
  const std::string path = GameFile(asset::Path(name));
  if (!sprite->Load(path)) {
    ShowErrorMessage("Error: file %s %s!", asset::FileName(name).c_str(), PictureFault(path));
    EndProcess(255);
  }
  return sprite;
}

}  // namespace

void Field::LoadConfig() {
  nextLevel_ = 1;
  multiplier_ = baseMultiplier_ = 1;
  Paused = false;
  Score = 0;
  adhesion_ = false;
  sizeIndex_ = 2;
  DemoRunning = false;
  levelCount_ = 100;
  redrawMode = RedrawDirtyRects;

  std::string text;
  if (!LoadEncryptedFile(GameFile(ConfigFileName), text, ConfigFileKey)) {
    ShowErrorMessage("Error loading configuration.\n Please reinstall.");
    EndProcess(255);
  }
  config_.Parse(text);
  ReadBodyBlocks();
  ReadScalarParams(config_, params_);

  lives_ = initialLives_ = params_.lives;
  widen_ = initialWiden_ = params_.startwiden;
  pointsPerLife_ = params_.scoresbylivenovice;
  // Until a game chooses its skill, levels come from the novice range.
  firstLevel_ = params_.novicelevelbegin;
  lastLevel_ = params_.novicelevelend;

  LoadTemplates();
  LoadSounds();
  MakeNumberDisplays();
  NextLevel();
}

// A block that lacks a key stops the reading of the blocks: the player is told which
// one, and the program closes once loading has finished.
void Field::ReadBodyBlocks() {
  try {
    params_.eraser = ReadBodyParams(config_, "hitter");
    params_.eraserKeyboard = ReadBodyParams(config_, "hitterKBD");
    params_.smallBlot = ReadBodyParams(config_, "bullet");
    params_.blot = ReadBodyParams(config_, "ball");
    params_.hostileBlot = ReadBodyParams(config_, "x");
    params_.eyedBlot = ReadBodyParams(config_, "y");
    params_.movingEyedBlot = ReadBodyParams(config_, "z");
  } catch (const FileException& error) {
    ShowErrorMessage("%s", error.what());
    Owner().RequestClose();
  }
}

void Field::LoadTemplates() {
  templates_.blot = LoadTemplate(asset::Picture::Blots);
  templates_.eyedBlot = LoadTemplate(asset::Picture::EyedBlot);
  templates_.smallBlot = LoadTemplate(asset::Picture::SmallBlots);
  templates_.hostileBlot = LoadTemplate(asset::Picture::HostileBlots);
  templates_.movingEyed = LoadTemplate(asset::Picture::MovingEyedBlot);
  templates_.eraser = LoadTemplate(asset::Picture::Eraser);
  templates_.bonus = LoadTemplate(asset::Picture::Bonuses);
  templates_.levelDone = LoadTemplate(asset::Picture::LevelComplete);
  templates_.levelBanner = LoadTemplate(asset::Picture::LevelBanner);
  templates_.startHint = LoadTemplate(asset::Picture::StartHint);
  templates_.lifeLost = LoadTemplate(asset::Picture::LifeLost);
}

void Field::LoadSounds() {
  sound_ = std::make_unique<Sound>();
  sound_->Enable(true);
  for (int number = 0; number < static_cast<int>(asset::GameSound::Count); ++number) {
    sound_->Load(number, GameFile(asset::Path(asset::GameSound{number})));
  }
  sound_->enabled = SoundOn;
}

void Field::MakeNumberDisplays() {
  const std::string panelDigits = GameFile(asset::Path(asset::Picture::PanelDigits));
  if (params_.gametype == 1) {
    livesDisplay_ = MakeNumberDisplay(*this, panelDigits, lives_, 3, LivesX, PanelCardsY, -1, DisplayDepth);
  }
  panelLevel_ = MakeNumberDisplay(*this, panelDigits, 1, 3, PanelLevelX, PanelCardsY, -1, DisplayDepth);
  // Placed beside the level banner whenever that is put up.
  levelNumber_ =
      MakeNumberDisplay(*this, GameFile(asset::Path(asset::Picture::LevelDigits)), 1, 3, 0, 0, -30, DisplayDepth);
  levelNumber_->ShowDigits(false);
}

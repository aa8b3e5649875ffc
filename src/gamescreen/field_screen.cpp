// The field on the game screen: loading it, the course of a game as the screen
// sees it, and the kept game.
#include "gamescreen/field_screen.h"

#include <string>

#include "data/assets.h"
#include "data/game_folder.h"
#include "data/keys.h"
#include "data/saved_state.h"
#include "game/field_hash.h"
#include "game/level_set_file.h"
#include "platform/platform.h"
#include "shell/number_displays.h"
#include "shell/start_failure.h"
#include "shell/window.h"

namespace {

constexpr int DisplayDepth = -1000;
// The lives and the level being played, side by side on the panel's cards.
constexpr int LivesX = 668, PanelLevelX = 739, PanelCardsY = 300;
constexpr int ResumeBeat = 500;  // milliseconds

}  // namespace

FieldScreen::FieldScreen(Window& owner) : GameScreen(owner) {}

FieldScreen::~FieldScreen() = default;

void FieldScreen::LoadConfig() {
  Paused = false;
  Score = 0;
  demoRunning = false;
  redrawMode = RedrawDirtyRects;

  ConfigTree config;
  GameParams params;
  LoadGameConfig(Owner().gameFolder, config, params);
  pictures_ = LoadFieldPictures(Owner().gameFolder);
  BodyMeasures measures = MeasureBodies(pictures_);
  if (PlayingLevelSet()) UseLevelSetFile(config, params, measures);
  sound_ = std::make_unique<Sound>(Owner().Machine().Audio());
  sound_->Enable(true);
  for (int number = 0; number < static_cast<int>(asset::GameSound::Count); ++number) {
    sound_->Load(number, Owner().gameFolder.File(asset::Path(asset::GameSound{number})));
  }
  sound_->enabled = SoundOn;
  const std::string panelDigits = Owner().gameFolder.File(asset::Path(asset::Picture::PanelDigits));
  if (params.gametype == 1) {
    livesDisplay_ = MakeNumberDisplay(*this, Owner().rollingDigits, panelDigits, params.lives, 3, LivesX, PanelCardsY, -1, DisplayDepth);
  }
  panelLevel_ = MakeNumberDisplay(*this, Owner().rollingDigits, panelDigits, 1, 3, PanelLevelX, PanelCardsY, -1, DisplayDepth);
  // Placed beside the level banner whenever that is put up.
  levelNumber_ =
      MakeNumberDisplay(*this, Owner().rollingDigits, Owner().gameFolder.File(asset::Path(asset::Picture::LevelDigits)), 1, 3, 0, 0, -30, DisplayDepth);
  levelNumber_->ShowDigits(false);
  const std::uint64_t levelSet = LevelSetHash(config, measures);
  field_ = std::make_unique<Field>(std::move(config), params, std::move(measures));
  recorder_ = std::make_unique<GameRecorder>(*field_, levelSet, GameVersion());
  FollowField();
}

void FieldScreen::UseLevelSetFile(ConfigTree& config, GameParams& params, const BodyMeasures& measures) {
  const LevelSetReading reading = ReadLevelSetFile(levelSetFile, params, measures);
  if (!reading.set) throw StartFailure("The level set cannot be played:\n" + reading.error);
  UseLevelSet(*reading.set, config, params);
}

// Every run plays differently.
void FieldScreen::Build() {
  field_->Seed(Owner().Machine().Ticks());
  GameScreen::Build();
}

void FieldScreen::TakeScoreAndSkill() {
  Score = field_->Score();
  Skill = field_->Skill();
}

void FieldScreen::NewGame() {
  GameScreen::NewGame();
  raisedSkill.reset();
  lastReplay_.reset();
  recorder_->NewGame(Skill);
  FollowField();
  Redraw();
  if (Paused) Resume();
}

void FieldScreen::StartDemo() {
  const bool starting = !demoRunning;
  GameScreen::StartDemo();
  if (starting && DemoPictureToPlace() && NotePictureToPlace()) {
    demoHomeY_ = DemoPictureToPlace()->y;
    noteHomeY_ = NotePictureToPlace()->y;
  }
  recorder_->StartDemo();
  FollowField();
}

// The restored game waits for the player rather than running on by itself.
void FieldScreen::StopDemo() {
  GameScreen::StopDemo();
  ShowSkillLevel();
  Pause();
  RedrawDirty();
}

void FieldScreen::ApplyOptions() {
  ApplyControl();
  recorder_->SetSkill(Skill);
  if (sound_) sound_->enabled = SoundOn;
  ResetTarget();
}

void FieldScreen::ApplyControl() {
  recorder_->UseKeyboardEraser(GameRuledBy == KeyboardMode);
  const KeyboardSteering steering{KeySpeed, KeySpeedsUp};
  if (!(field_->Steering() == steering)) recorder_->SetKeyboardSteering(steering);
}

void FieldScreen::ApplySound() {
  GameScreen::ApplySound();
  if (sound_) sound_->enabled = SoundOn;
}

// A hint in words is written again for the new wording.
// The pictures of every look have the same sizes: the field's bodies stay as they are.
void FieldScreen::ApplyLook() {
  const asset::BlotLook look{Palette, LargeSymbols};
  if (look == pictureLook_) return;
  try {
    pictures_ = LoadFieldPictures(Owner().gameFolder, look);
  } catch (const StartFailure& failure) {
    // A game folder without the look's pictures still plays in the usual one.
    Owner().ShowErrorMessage("%s", failure.what());
    Palette = pictureLook_.palette;
    LargeSymbols = pictureLook_.largeSymbols;
    return;
  }
  pictureLook_ = look;
  DropAllBodies();
  FollowField();
}

void FieldScreen::ShowHintWording() {
  GameScreen::ShowHintWording();
  if (!startHint_) return;
  DropBanner(startHint_);
  PutStartHint();
}

void FieldScreen::Pause() {
  TakeBannersDown();
  GameScreen::Pause();
}

void FieldScreen::Resume() {
  GameScreen::Resume();
  ResetTarget();
  if (levelBannersDue_) PutLevelBanners();
  else PutStartHint();
}

// The pointer goes back to the eraser, so that the click that resumed does not pull
// the eraser across the clipboard.
void FieldScreen::GoOn() {
  Resume();
  if (!field_->FirstEraser()) return;
  resumeBeat_ = ResumeBeat;
  if (GameRuledBy == MouseMode) Owner().Machine().WarpCursor(targetX_, targetY_);
}

void FieldScreen::OnChildClosed(Screen* child, int result) {
  GameScreen::OnChildClosed(child, result);
  ResetTarget();
  RedrawDirty();
}

// ---- The kept game ----

// The old game's keys go first: a game with fewer bodies must not inherit the rest.
bool FieldScreen::SaveState() {
  const KeptGame kept = GameToKeep();
  if (kept != KeptGame::AsLoaded) dataTree.RemoveBlock(SavedGamePrefix);
  if (kept == KeptGame::Current) field_->WriteGame(dataTree, std::string(SavedGamePrefix));
  KeepRecordingOfKeptGame(kept);
  NameLastReplay();
  KeepTopTenReplays();
  return GameScreen::SaveState();
}

void FieldScreen::LoadState() {
  GameScreen::LoadState();
  ApplyLook();
  if (sound_) sound_->enabled = SoundOn;
  ApplyControl();
  recorder_->SetSkill(Skill);
  if (!ResumeKeptGame || NewGameQueued()) return;
  const std::string prefix(SavedGamePrefix);
  // The kept game is one of the game's own levels; it waits for a start without a set.
  if (PlayingLevelSet() || !dataTree.HasBlock(prefix + "level.")) {
    NewGame();
    return;
  }
  if (!recorder_->ReadGame(dataTree, prefix, Score, Skill, RecordingOfKeptGame())) {
    // The player's options and top ten stay; the game that cannot be trusted goes.
    SetDamagedFileAside();
    NewGame();
    return;
  }
  FollowField();
  ResetTarget();
  Pause();
}

void FieldScreen::TakeSnapshot() {
  GameScreen::TakeSnapshot();
  TakeBannersDown();
  recorder_->TakeSnapshot();
}

void FieldScreen::RestoreSnapshot() {
  GameScreen::RestoreSnapshot();
  TakeBannersDown();
  ApplyControl();
  recorder_->RestoreSnapshot(Score, Skill);
  FollowField();
  ResetTarget();
}

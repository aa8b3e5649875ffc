#pragma once
// The game screen with the field in play: it owns the field (the game itself) and
// shows it. Every body of the field has a sprite, whose frames follow the body's
// state; the field's events start the change and removal frames, the banners over
// the clipboard and the sounds. The player's input steers the field.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/field.h"
#include "game/game_recorder.h"
#include "game/random.h"
#include "gamescreen/field_pictures.h"
#include "gamescreen/game_screen.h"
#include "gfx/number_display.h"
#include "sound/sound.h"

class FieldScreen : public GameScreen {
public:
  explicit FieldScreen(Window& owner);
  ~FieldScreen() override;

  // Reads blotrix.cfg, the pictures and sounds, makes the number displays and the
  // field with its first level. Runs once, before Build.
  void LoadConfig() override;
  void Build() override;
  int GetGameState() override { return field_ ? field_->State() : Playing; }
  void OnSpriteRemoved(Sprite* sprite) override;

  const Field& TheField() const { return *field_; }
  // The game being recorded, up to now.
  const GameRecorder& Recorder() const { return *recorder_; }
  // The level being played, on the panel.
  void ShowLevel();
  bool HasRecordingOf(const ScoreEntry& entry, int score) const override;
  void WatchRecordingOf(const ScoreEntry& entry, int score) override;

  // ---- Game flow (field_screen.cpp) ----
  void NewGame() override;
  void StartDemo() override;
  void StopDemo() override;
  void ApplyOptions() override;
  void ApplyLook() override;
  void ApplyControl() override;
  void ApplySound() override;
  // The pause picture replaces the banners over the clipboard.
  void Pause() override;
  void Resume() override;
  void GoOn() override;
  void ShowHintWording() override;
  void OnChildClosed(Screen* child, int result) override;

  // ---- Saving and restoring the game in progress (field_screen.cpp) ----
  bool SaveState() override;
  void LoadState() override;
  void TakeSnapshot() override;
  void RestoreSnapshot() override;

  // ---- The frame tick and the player's input (field_screen_input.cpp) ----
  // Runs the field's steps (half at once, the rest from half the tick after it
  // began) and shows what they did, then the game screen's tick.
  void OnTick(int elapsed) override;
  int OnKeyDown(int key, int modifiers) override;
  int OnKeyUp(int key, int modifiers) override;
  Control* OnMouseMove(int x, int y) override;
  Control* OnLButtonDown(int x, int y) override;
  Control* OnLButtonUp(int x, int y) override;

protected:
  // ---- Showing the bodies (field_screen_bodies.cpp) ----
  // What a sprite on the clipboard shows.
  enum class Look { Blot, EyedBlot, SmallBlot, HostileBlot, MovingEyedBlot, Eraser, Bonus };
  struct Shown {
    Sprite* sprite = nullptr;
    Look look = Look::Blot;
    int state = -1;  // the colour, size or frame last shown
    bool seen = false;
  };
  // Takes the field's events and brings every sprite in line with its body.
  void FollowField();
  virtual void OnFieldEvent(const FieldEvent& event);
  void ShowBodies();
  Shown& ShowBody(const Body& body, Look look, double depth);
  // Sprites whose bodies are gone leave the screen; those playing their removal
  // frames go when these end.
  void DropUnseen();
  void DropAllBodies();
  const Sprite& PictureOf(Look look) const;

  // ---- Banners over the clipboard (field_screen_banners.cpp) ----
  // One banner at a time over the clipboard: a new one takes the others down.
  // The banner lasts "delaybeforestart".
  void PutBanner(Sprite*& banner, const Sprite& image, double x, double y);
  void DropBanner(Sprite*& banner);
  // The level-complete picture, the level banner and the start hint come down.
  void TakeBannersDown();
  // The start hint stays while the small blot waits, in the words of the control mode.
  void PutStartHint();
  // The start hint's words when the keys that launch were moved, which its picture
  // does not know; empty while the picture says it right.
  std::string MovedLaunchWords() const;
  // "Level" with the level's number, and the start hint under them, centred on the
  // clipboard below the blots where there is room. The demo has a picture of its own.
  void PutLevelBanners();
  // The top of the level banner: under the lowest blot, unless that leaves no room
  // for the start hint above the eraser.
  double LevelBannerTop() const;
  void PutLevelDoneBanner();
  void PutLifeLostBanner();
  // A game that finished its range goes on in the next one, and says so above the
  // level banner.
  void ShowRangeBegun(int skill);
  // A level of the demo: its range on the skill card, and the demo's picture and note
  // where no blot of the level is.
  void ShowDemoLevel();
  void PlaceDemoPictures();
  // The bonus's name for a moment above where it was caught; a new one replaces it.
  void ShowBonusName(BonusKind kind, double centreX, double top);
  // Each running timed effect shows as its bonus's picture over a bar that shrinks as
  // its time runs out; both go when the effect ends.
  void ShowEffects();
  struct EffectMark {
    Sprite* picture = nullptr;
    Sprite* bar = nullptr;
    int filled = -1;  // pixels of the bar last painted in ink
  };
  EffectMark NewEffectMark(BonusKind type);
  // The spare lives, rolling to a new number.
  void ShowLives();
  // x that centres a picture of that width on the clipboard.
  static int CentredOnClipboard(int width) { return Field::FieldLeft + (Field::FieldWidth - width) / 2; }

  // The level set's levels and skill ranges in place of the game's; a set that does
  // not read ends the start with the file, line and reason.
  void UseLevelSetFile(ConfigTree& config, GameParams& params, const BodyMeasures& measures);

  // ---- The recorded game (field_screen_replay.cpp) ----
  // A game the player finished is written to replays/ beside the player's file.
  void KeepFinishedReplay();
  // The name the player gives on the game-over screen comes after the game's end:
  // the last game is written again with it.
  void NameLastReplay();
  void WriteLastReplay();
  // Every entry of a top ten keeps its game's recording: the last game's goes to its
  // entry, and the recordings of entries no longer in their ten (pushed out, cleared)
  // go.
  void KeepTopTenReplays();
  // A kept game's recording lies beside the last one, so that the game resumed at
  // the next start is recorded from its beginning.
  void KeepRecordingOfKeptGame(KeptGame kept);
  std::optional<Replay> RecordingOfKeptGame() const;
  std::string ReplayPath(const char* name) const;
  bool WriteReplay(const char* name, const Replay& replay) const;
  static std::string GameVersion();

  // ---- Steering (field_screen_input.cpp) ----
  // The steps of one tick, paced against the clock; false when the game ended in them.
  bool RunSteps();
  // The steps of a tick at the game speed, the share of a step left over carried on.
  int StepsThisTick(int interval);
  Field::Input Steering() const;
  // Sends off the small blots that wait on the eraser and takes the level banners down.
  void LaunchSmallBlots();
  // Lets the eraser stay where it is until it is steered.
  void ResetTarget();
  // A gamepad's key as the key it stands for in play.
  void SteerByGamepad(int& key);
  // Keeps the pointer on the eraser's reach while the player steers with the mouse.
  void ConfinePointer();
  // Neither paused, nor over, nor in the demo.
  bool PlayerInControl() const;
  // The field stands still for a moment after a resume while the eraser blinks, so
  // that the player's hand is back before the small blot moves.
  void HoldResumeBeat(int elapsed);
  void PageLevel(int key);  // Page Up and Page Down of custom mode
  // The score and skill the field reached, for the panel and the menu screens.
  void TakeScoreAndSkill();

  std::unique_ptr<Field> field_;
  // Every call that changes the rules' course goes through it.
  std::unique_ptr<GameRecorder> recorder_;
  std::optional<Replay> lastReplay_;  // the game that ended last, until a new one begins
  FieldPictures pictures_;
  asset::BlotLook pictureLook_;  // what pictures_ show
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<NumberDisplay> livesDisplay_;  // only in a game with lives
  std::unique_ptr<NumberDisplay> levelNumber_;   // shown beside the level banner
  std::unique_ptr<NumberDisplay> panelLevel_;    // the level being played, on the panel

  std::unordered_map<int, Shown> shown_;  // by body id
  std::vector<Sprite*> fading_;           // removed bodies playing their last frames
  std::map<BonusKind, EffectMark> effectMarks_;
  int targetX_ = 0, targetY_ = 0;  // where the eraser steers to
  int resumeBeat_ = 0;             // milliseconds the field still stands after a resume
  int stepShare_ = 0;              // hundredths of a step owed to the next tick
  int livesShown_ = -1;
  Sprite* levelBanner_ = nullptr;
  Sprite* startHint_ = nullptr;
  Sprite* levelDoneBanner_ = nullptr;
  Sprite* bonusName_ = nullptr;
  Sprite* lifeLostBanner_ = nullptr;
  Sprite* rangeBanner_ = nullptr;
  bool levelBannersDue_ = false;  // a level laid out while paused shows its banners on resume
  // Where the demo's picture and note stand when the level leaves room there.
  double demoHomeY_ = 0, noteHomeY_ = 0;
};

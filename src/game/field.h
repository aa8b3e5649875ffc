#pragma once
// The game field: the game screen extended by the game itself. It reads the game
// parameters and level maps once, owns the picture templates every field object is
// copied from, and keeps one list per kind of object on the clipboard.
//
// Ownership: an object on the screen's display list belongs to the screen; an object
// the field has not handed over (an empty cell, a hidden bonus, an object of a level
// not yet laid out) belongs to the field. Hold, Put and Drop move objects between
// the two, so the lists themselves only point.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/assets.h"
#include "data/config_tree.h"
#include "game/blot.h"
#include "game/bonus.h"
#include "game/eraser.h"
#include "game/game_params.h"
#include "game/small_blot.h"
#include "gamescreen/game_screen.h"
#include "gfx/number_display.h"
#include "sound/sound.h"

// How a game stands, as GetGameState reports it.
enum GameState : int { Playing = 0, LivesExhausted = 1, RangeCompleted = 2 };

class Field : public GameScreen {
public:
  // The clipboard: a nominal width of 600 holds 17.5 cells.
  static constexpr int FieldTop = 13;
  static constexpr int FieldLeft = 40;
  static constexpr int FieldHeight = 552;
  static constexpr int GridMargin = 0;
  static constexpr int CellSize = (600 - 2 * GridMargin) * 2 / 35;
  static constexpr int FieldWidth = CellSize * 35 / 2 + 2 * GridMargin;

  explicit Field(Window& owner);
  ~Field() override;

  // Reads blotrix.cfg, the pictures and sounds, makes the number displays and loads
  // the first level. Runs once, before Build.
  void LoadConfig() override;
  int GetGameState() override { return gameState_; }
  void OnSpriteRemoved(Sprite* sprite) override;

  // Loads the level the next-level number names and counts on to the next one.
  void LoadLevel();
  // Places the loaded level on the hexagonal grid and puts up the level banners.
  void LayOutLevel();
  // Takes every object of the current level away.
  void ClearLevel();
  // Loads and lays out the next level, moving the game to the next skill range when
  // the current one is finished.
  void NextLevel();
  // Shows the spare lives, or ends the game when they have run out.
  void ShowLives();
  // The level being played, on the panel.
  void ShowLevel();

  // ---- Game flow (field_flow.cpp) ----
  void NewGame() override;
  void StartDemo() override;
  void StopDemo() override;
  void ApplyOptions() override;
  // The pause picture replaces the banners over the clipboard.
  void Pause() override;
  void Resume() override;
  void GoOn() override;
  void ShowHintWording() override;
  void OnChildClosed(Screen* child, int result) override;

  // ---- Saving and restoring the game in progress (field_save.cpp) ----
  bool SaveState() override;
  void LoadState() override;
  void TakeSnapshot() override;
  void RestoreSnapshot() override;

  // ---- The frame tick and the player's input (field_physics.cpp) ----
  // Runs the physics steps (15 at once, the rest from 15 ms after the tick began),
  // then the game screen's tick and the level-complete handling.
  void OnTick(int elapsed) override;
  int OnKeyDown(int key, int modifiers) override;
  int OnKeyUp(int key, int modifiers) override;
  Control* OnMouseMove(int x, int y) override;
  Control* OnLButtonDown(int x, int y) override;
  Control* OnLButtonUp(int x, int y) override;

protected:
  // The picture templates, in the order they are loaded.
  struct Templates {
    std::unique_ptr<Sprite> blot, eyedBlot, smallBlot, hostileBlot, movingEyed, eraser, bonus;
    std::unique_ptr<Sprite> levelDone, levelBanner, startHint, lifeLost;
  };

  // A new object with the template's pictures, kept by the field and not moving on
  // its own: the field moves every object itself.
  template <class T>
  T* Hold(const Sprite* image = nullptr) {
    auto object = std::make_unique<T>();
    if (image) object->CopyFrom(image);
    object->moving = false;
    T* raw = object.get();
    offScreen_.emplace(raw, std::move(object));
    return raw;
  }
  // Hands a held object to the screen; one without pictures stays held.
  void Put(Sprite* object);
  // Destroys a held object, or takes one off the screen.
  void Drop(Sprite* object);

  void ReadBodyBlocks();
  void LoadTemplates();
  void LoadSounds();
  void MakeNumberDisplays();
  Blot* MakeStub(bool rowBreak = false);
  void ReadMap(const std::string& map);
  void AddMover(char kind);
  // At most one bonus per blot, so that every bonus finds a blot to hide in.
  void AddBonuses(const std::string& prefix);
  void HideBonuses();
  // A white small blot whose launch speed is the minspeed of its block.
  SmallBlot* NewSmallBlot(double angle);
  // An eraser of the current size in the middle of the bottom edge.
  Eraser* NewEraser(int freedom);
  // Attaches the small blot on top of the eraser, or launches it at once in the demo.
  void SitOnEraser(SmallBlot& smallBlot, Eraser& eraser);
  // Lets the eraser stay where it is until it is steered.
  void ResetTarget();
  // The x offset that centres the level's blots on the clipboard.
  int CentringOffset() const;
  // One banner at a time over the clipboard: a new one takes the others down.
  // The banner lasts "delaybeforestart".
  void PutBanner(Sprite*& banner, const Sprite& image, double x, double y);
  void DropBanner(Sprite*& banner);
  // The start hint stays while the small blot waits, in the words of the control mode.
  void PutStartHint();
  // "Level" with the level's number, and the start hint under them, centred on the
  // clipboard below the blots where there is room. The demo has a picture of its own.
  void PutLevelBanners();
  // The top of the level banner: under the lowest blot, unless that leaves no room
  // for the start hint above the eraser.
  double LevelBannerTop() const;
  // x that centres a picture of that width on the clipboard.
  static int CentredOnClipboard(int width) { return FieldLeft + (FieldWidth - width) / 2; }
  // The eraser block of the current control mode.
  const BodyParams& EraserParams() const;

  // ---- Physics steps (field_physics.cpp) ----
  // The steps of one tick, paced against the clock.
  void RunSteps();
  // One millisecond of game time.
  void Step();
  void SteerEraser();
  void EraserContacts();
  void BounceWalls();
  void FollowEraser();
  void MoveObjects(double t);
  // Sends off every small blot stuck to an eraser and takes the level banners down.
  void LaunchSmallBlots();
  // A gamepad's key as the key it stands for in play.
  void SteerByGamepad(int& key);
  // Keeps the pointer on the eraser's reach while the player steers with the mouse.
  void ConfinePointer();
  // Neither paused, nor over, nor in the demo.
  bool PlayerInControl() const;
  // The field stands still for a moment after a resume while the eraser blinks, so
  // that the player's hand is back before the small blot moves.
  void HoldResumeBeat(int elapsed);

  // ---- Hit rules and scoring (field_rules.cpp) ----
  void HitBlots();
  void HitMovers();
  // Removes the blot and, through neighbours, its whole group of its colour; returns
  // count plus the number removed.
  int RemoveBlotGroup(Blot& blot, int count);
  // Recolours the blot and every white blot connected to it that no spread reached yet.
  void SpreadColour(Blot& blot, int colour);
  // Adds points times the multiplier and gives a life for every multiple of the
  // points per life passed.
  void AddPoints(int points);
  // Only crimson blots and no hostile small blot left; ends a zeroid effect early.
  bool IsLevelCleared();
  void ApplyBlotRule(SmallBlot& smallBlot, Blot& blot);
  // The last small blot faces only colours it cannot pair: every hit would merely
  // exchange colours, for ever.
  bool Deadlocked(const SmallBlot& smallBlot) const;
  // The rules between a hostile small blot and a small blot or moving eyed blot;
  // true when the hostile one was destroyed.
  bool HitHostile(HostileBlot& hostile, SmallBlot& mover);
  void ReleaseBonus(Blot& blot);
  void PlaySound(asset::GameSound sound, bool restart);

  // ---- Bonuses and game flow called from the tick (field_bonus.cpp,
  // field_flow.cpp) ----
  void RunEffectTimers(int elapsed);
  void CatchBonuses();       // the eraser's last contacts of a step
  void DropFallenBonuses();  // bonuses that fell out of the clipboard
  void DemoSteer();
  // Where the demo steers the eraser: a point, or standing still.
  struct DemoAim {
    bool stop = true;
    int x = 0, y = 0;
  };
  DemoAim ChooseDemoAim(const Eraser& eraser) const;
  void LoseLife();  // the last small blot has gone through the bottom
  void HandleLevelComplete(int elapsed);
  void PageLevel(int key);  // Page Up and Page Down of custom mode

  // ---- Bonus effects (field_bonus.cpp) ----
  void ApplyBonus(BonusKind type, Eraser& eraser);
  // The bonus's name for a moment above where it was caught; a new one replaces it.
  void ShowBonusName(const Bonus& bonus);
  void AddTripleBlots(const Eraser& eraser);
  void ShiftSpeeds(BonusKind type);  // speedup or slowdown
  void Resize(Eraser& eraser, BonusKind type);  // bigger or smaller
  void MakeZeroids(int count);
  int EffectPeriod(BonusKind type) const;
  void EndEffect(BonusKind type);
  void EndZeroids();

  // ---- The running timed effects on the panel (field_bonus.cpp) ----
  // Each running timed effect shows as its bonus's picture over a bar that shrinks as
  // its time runs out; both go when the effect ends.
  void ShowEffects();
  struct EffectMark {
    Sprite* picture = nullptr;
    Sprite* bar = nullptr;
    int filled = -1;  // pixels of the bar last painted in ink
  };
  EffectMark NewEffectMark(BonusKind type);
  std::map<BonusKind, EffectMark> effectMarks_;

  // ---- Game flow (field_flow.cpp) ----
  // The level range and the points per life of the skill level.
  void SetSkillRange();
  // A new eraser and small blot once the lost-life frames of the old eraser are over.
  void ReplaceEraser();

  // Running timed effects with their elapsed milliseconds, and the cells a zeroid
  // bonus made crimson with their colours before.
  std::map<BonusKind, int> EffectTimers;
  std::map<int, int> ZeroidCells;

  // ---- Saving and restoring the game in progress (field_save.cpp) ----
  // The level-complete picture, the level banner and the start hint come down.
  void TakeBannersDown();
  // The game as keys of the tree, each name after the prefix ("grp33." in the data
  // file, none in the demo's snapshot); ReadGame restores it into a cleared level,
  // with levelDefault as the next level when the tree has none.
  void WriteGame(ConfigTree& tree, const std::string& prefix);
  void WriteObjects(ConfigTree& tree, const std::string& prefix);
  void ReadGame(ConfigTree& tree, const std::string& prefix, int levelDefault);
  void ReadCells(ConfigTree& tree, const std::string& prefix);
  void ReadFixedObjects(ConfigTree& tree, const std::string& prefix);
  void ReadMovers(ConfigTree& tree, const std::string& prefix);
  void ReadBonuses(ConfigTree& tree, const std::string& prefix);
  void HideRestoredBonuses();
  void ReadEffects(ConfigTree& tree, const std::string& prefix);
  void CompletePlayers();
  ConfigTree snapshot_;  // the game in progress while the demo plays

  ConfigTree config_;
  GameParams params_;
  Templates templates_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<NumberDisplay> livesDisplay_;  // only in a game with lives
  std::unique_ptr<NumberDisplay> levelNumber_;   // shown beside the level banner
  std::unique_ptr<NumberDisplay> panelLevel_;    // the level being played, on the panel

  // The cell list keeps its indices for the whole level: a removed blot leaves an
  // empty cell in its place.
  std::vector<Blot*> cells_;
  std::vector<EyedBlot*> eyedBlots_;
  std::vector<SmallBlot*> smallBlots_;
  std::vector<HostileBlot*> hostileBlots_;
  std::vector<MovingEyedBlot*> movingEyedBlots_;
  std::vector<Eraser*> erasers_;
  std::vector<Bonus*> bonuses_;

  int nextLevel_ = 1;
  int firstLevel_ = 0, lastLevel_ = 0;  // the current skill range
  int levelCount_ = 100;                // the demo picks among them
  int centering_ = 0;                   // of the loaded level
  int multiplier_ = 1, baseMultiplier_ = 1;
  int lives_ = 0, initialLives_ = 0;
  int widen_ = 0, initialWiden_ = 0;  // the eraser's vertical freedom
  int pointsPerLife_ = 0;
  int scoreAtLevelStart_ = 0;
  int sizeIndex_ = 2;  // the eraser size a new eraser starts with
  int gameState_ = Playing;
  bool adhesion_ = false;
  bool waitingForLaunch_ = false;
  bool levelComplete_ = false;
  int levelCompleteTimer_ = 0;
  int targetX_ = 0, targetY_ = 0;  // where the eraser steers to
  std::optional<DemoAim> demoAim_;  // the demo's last, kept while small blots touch the eraser
  int resumeBeat_ = 0;             // milliseconds the field still stands after a resume
  Sprite* levelBanner_ = nullptr;
  Sprite* startHint_ = nullptr;
  Sprite* levelDoneBanner_ = nullptr;
  Sprite* bonusName_ = nullptr;
  Sprite* lifeLostBanner_ = nullptr;

private:
  std::unordered_map<const Sprite*, std::unique_ptr<Sprite>> offScreen_;
};

#pragma once
// The field: one game in progress, apart from any window. It holds the clipboard's
// bodies (blots, eyed blots, small blots, hostile small blots, moving eyed blots,
// erasers and bonuses) with the skill, level, score, lives and running effects,
// applies the hit rules, the bonuses and the course of a game, and steers the
// eraser in the demo. It advances in steps of one millisecond of game time on an
// explicit input, draws its random numbers from a generator of its own, and tells
// what happened as events in order. Whatever shows the field reads its bodies and
// its events; the field knows nothing of them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/assets.h"
#include "data/config_tree.h"
#include "game/blot.h"
#include "game/bonus.h"
#include "game/cell_bands.h"
#include "game/eraser.h"
#include "game/field_event.h"
#include "game/game_params.h"
#include "game/keyboard_steering.h"
#include "game/random.h"
#include "game/small_blot.h"

// How a game stands.
enum GameState : int { Playing = 0, LivesExhausted = 1, RangeCompleted = 2 };

// The sizes of the bodies, as their pictures have them.
struct BodyMeasures {
  Size blot, eyedBlot, smallBlot, hostileBlot, movingEyedBlot, bonus;
  // The eraser's bounds over all its sizes, and each size's frames.
  Size eraser;
  std::vector<EraserLook> eraserSizes;
};

// The skill levels; custom mode offers every level.
inline constexpr int NoviceSkill = 0, ExpertSkill = 1, MasterSkill = 2, CustomSkill = 3;

class Field {
public:
  // The clipboard: a nominal width of 600 holds 17.5 cells.
  static constexpr int FieldTop = 13;
  static constexpr int FieldLeft = 40;
  static constexpr int FieldHeight = 552;
  static constexpr int GridMargin = 0;
  static constexpr int CellSize = (600 - 2 * GridMargin) * 2 / 35;
  static constexpr int FieldWidth = CellSize * 35 / 2 + 2 * GridMargin;
  // The eraser a new game starts with: the middle one of five sizes.
  static constexpr int StartSize = 2;

  // What steers the eraser for a step: the point it goes for (x of its centre, y of
  // its top edge). The demo steers itself.
  struct Input {
    int targetX = 0, targetY = 0;
  };

  // The configuration holds the levels ("level#N." blocks). Lays out the first
  // level, as a field never stands empty.
  Field(ConfigTree config, const GameParams& params, BodyMeasures measures);

  // ---- A game (field_flow.cpp) ----
  void Seed(std::uint32_t seed) { random_.Seed(seed); }
  // What Seed takes to go on with the same random numbers.
  std::uint32_t RandomState() const { return random_.State(); }
  // A game of the skill from the first level of its range.
  void NewGame(int skill);
  // The demo plays random levels by itself until StopDemo.
  void StartDemo();
  void StopDemo() { demo_ = false; }
  bool DemoRunning() const { return demo_; }
  // The eraser block of the control mode steers the eraser from now on.
  void UseKeyboardEraser(bool keyboard);
  bool KeyboardEraser() const { return keyboard_; }
  // How the keys move the eraser while the keyboard steers it.
  void SetKeyboardSteering(const KeyboardSteering& steering) { steering_ = steering; }
  const KeyboardSteering& Steering() const { return steering_; }
  // The skill decides the range a game goes on into, and custom mode's paging.
  void SetSkill(int skill) { skill_ = skill; }
  // Custom mode's Page Up (+1) and Page Down (-1): the next or the previous level,
  // wrapping around the whole range of levels.
  void PageLevel(int step);
  // Plays the level given with the lives given, steered by the demo or by the input,
  // as levelsim does.
  void PlayLevel(int level, int lives, bool demo);

  // ---- Play (field_physics.cpp) ----
  // Sends off every small blot stuck to an eraser.
  void Launch();
  // One millisecond of game time; nothing moves while a cleared level waits.
  void Step(const Input& input);
  // What counts in whole ticks: the eraser's lost-life frames and a cleared level's
  // wait; elapsed is the game time the tick's steps took.
  void EndTick(int elapsed);
  // The steps of one tick and its end.
  void Advance(const Input& input, int steps);
  // The events since the last call, oldest first.
  std::vector<FieldEvent> TakeEvents();

  // ---- What the field holds ----
  int Score() const { return score_; }
  void SetScore(int score) { score_ = score; }
  int Skill() const { return skill_; }
  int Lives() const { return lives_; }
  bool HasLives() const { return params_.gametype == 1; }
  // The level being played.
  int LevelNumber() const { return nextLevel_ - 1; }
  // The skill whose range holds the level (novice, expert or master); a level outside
  // every range counts as the master's, where the game ends.
  int RangeOf(int level) const;
  GameState State() const { return gameState_; }
  bool LevelComplete() const { return levelComplete_; }
  bool WaitingForLaunch() const { return waitingForLaunch_; }
  const GameParams& Params() const { return params_; }
  const BodyMeasures& Measures() const { return measures_; }
  // The cell list keeps its indices for the whole level: a removed blot leaves an
  // empty cell in its place.
  const std::vector<std::unique_ptr<Blot>>& Cells() const { return cells_; }
  const std::vector<std::unique_ptr<EyedBlot>>& EyedBlots() const { return eyedBlots_; }
  const std::vector<std::unique_ptr<SmallBlot>>& SmallBlots() const { return smallBlots_; }
  const std::vector<std::unique_ptr<HostileBlot>>& HostileBlots() const { return hostileBlots_; }
  const std::vector<std::unique_ptr<MovingEyedBlot>>& MovingEyedBlots() const { return movingEyedBlots_; }
  const std::vector<std::unique_ptr<Eraser>>& Erasers() const { return erasers_; }
  const std::vector<std::unique_ptr<Bonus>>& Bonuses() const { return bonuses_; }
  // Whoever arranges a field by hand (a test) adds and takes away small blots and
  // falling bonuses here.
  std::vector<std::unique_ptr<SmallBlot>>& SmallBlots() { return smallBlots_; }
  std::vector<std::unique_ptr<Bonus>>& Bonuses() { return bonuses_; }
  const Eraser* FirstEraser() const { return erasers_.empty() ? nullptr : erasers_.front().get(); }
  // Running timed effects with their elapsed milliseconds, and how long each lasts.
  const std::map<BonusKind, int>& Effects() const { return effectTimers_; }
  int EffectPeriod(BonusKind type) const;
  // A zeroid bonus's crimson blots wait to get their colours back.
  bool ZeroidsRunning() const { return !zeroidCells_.empty(); }

  // ---- The game in progress as keys of a tree (field_save.cpp) ----
  // Each key's name after the prefix ("grp33." in the data file).
  void WriteGame(ConfigTree& tree, const std::string& prefix) const;
  // Restores a game into a cleared level, with levelDefault as the next level when
  // the tree has none; the score and skill come from the caller, who keeps them.
  // False when a value of the game was not a number: the saved game is damaged,
  // though what was read is still a game that can be played.
  [[nodiscard]] bool ReadGame(ConfigTree& tree, const std::string& prefix, int levelDefault, int score, int skill);
  // The game in progress while the demo plays, and back again.
  void TakeSnapshot();
  void RestoreSnapshot(int score, int skill);

private:
  // ---- Bodies (field.cpp) ----
  template <class T>
  std::unique_ptr<T> NewBody(Size size, const BodyParams& params);
  std::unique_ptr<Blot> NewBlot(int colour);
  std::unique_ptr<Blot> NewStub(bool rowBreak = false);
  std::unique_ptr<EyedBlot> NewEyedBlot();
  std::unique_ptr<HostileBlot> NewHostileBlot();
  std::unique_ptr<MovingEyedBlot> NewMovingEyedBlot();
  std::unique_ptr<Bonus> NewBonus(int kind);
  // A white small blot whose launch speed is the minspeed of its block.
  SmallBlot* NewSmallBlot(double angle);
  // An eraser of the current size in the middle of the bottom edge.
  Eraser* NewEraser(int freedom);
  std::unique_ptr<Eraser> MakeEraser();
  void Emit(FieldEventKind kind, int id = 0, int value = 0);
  void PlaySound(asset::GameSound sound, bool restart);
  void Recolour(Blot& blot, int colour);
  void Recolour(SmallBlot& mover, int colour);
  const BodyParams& EraserParams() const;

  // ---- Levels (field_level.cpp) ----
  // Loads and lays out the next level, moving the game to the next skill range when
  // the current one is finished.
  void NextLevel();
  // Loads the level the next-level number names and counts on to the next one.
  void LoadLevel();
  // Places the loaded level on the hexagonal grid.
  void LayOutLevel();
  void ClearLevel();
  void ReadMap(const std::string& map);
  void AddMover(char kind);
  // At most one bonus per blot, so that every bonus finds a blot to hide in.
  void AddBonuses(const std::string& prefix);
  void HideBonuses();
  // Attaches the small blot on top of the eraser, or launches it at once in the demo.
  void SitOnEraser(SmallBlot& smallBlot, Eraser& eraser);
  // The x offset that centres the level's blots on the clipboard.
  int CentringOffset() const;
  void SetSkillRange();

  // ---- Physics steps (field_physics.cpp) ----
  void SteerEraser(const Input& input);
  void EraserContacts();
  void BounceWalls();
  void FollowEraser();
  void MoveBodies(double t);

  // ---- Hit rules and scoring (field_rules.cpp) ----
  // The cells the mover may touch, in the order of the cell list.
  const std::vector<int>& CellsNear(const SmallBlot& mover);
  void HitBlots();
  void HitMovers();
  // Removes the blot and, through neighbours, its whole group of its colour; returns
  // count plus the number removed.
  int RemoveBlotGroup(Blot& blot, int count);
  // Recolours the blot and every white blot connected to it that no spread reached yet.
  void SpreadColour(Blot& blot, int colour);
  // Adds points times the multiplier, and a life for every multiple of the points
  // per life that the game reaches for the first time: points taken back and made
  // again pay no second life.
  void AddPoints(int points);
  // Lives count from here on in multiples of the points per life of the range.
  void CountLivesFromScore();
  // Only crimson blots and no hostile small blot are left: the level is cleared,
  // unless some of the crimson is a zeroid bonus's.
  bool OnlyCrimsonLeft() const;
  // The zeroid effect ends at the next step.
  void HurryZeroidEnd();
  void ApplyBlotRule(SmallBlot& smallBlot, Blot& blot);
  // The last small blot faces only colours it cannot pair: every hit would merely
  // exchange colours, for ever.
  bool Deadlocked(const SmallBlot& smallBlot) const;
  // The rules between a hostile small blot and a small blot or moving eyed blot;
  // true when the hostile one was destroyed.
  bool HitHostile(HostileBlot& hostile, SmallBlot& mover);
  void ExchangeColours(SmallBlot& a, SmallBlot& b);
  // Small blots and moving eyed blots, in the order they meet each other.
  std::vector<SmallBlot*> SmallAndMovingEyed() const;
  void ReleaseBonus(Blot& blot);
  int RandomColour() { return 1 + random_.Next() % 6; }

  // ---- Bonuses (field_bonus.cpp) ----
  void RunEffectTimers(int elapsed);
  void CatchBonuses();       // the eraser's last contacts of a step
  void DropFallenBonuses();  // bonuses that fell out of the clipboard
  void ApplyBonus(BonusKind type, Eraser& eraser);
  void AddTripleBlots(const Eraser& eraser);
  void ShiftSpeeds(BonusKind type);  // speedup or slowdown
  void Resize(Eraser& eraser, BonusKind type);  // bigger or smaller
  void MakeZeroids(int count);
  void EndEffect(BonusKind type);
  void EndZeroids();
  int RandomBelow(int n) { return n > 0 ? random_.Next() % n : 0; }

  // ---- The course of a game (field_flow.cpp) ----
  // Lives on the panel end the game when they have run out.
  void CountLives();
  void LoseLife();  // the last small blot has gone through the bottom
  // A new eraser and small blot once the lost-life frames of the old eraser are over.
  void ReplaceEraser();
  void HandleLevelComplete(int elapsed);

  // ---- The demo's steering (field_demo.cpp) ----
  void DemoSteer();
  // Where the demo steers the eraser: a point, or standing still.
  struct DemoAim {
    bool stop = true;
    int x = 0, y = 0;
  };
  DemoAim ChooseDemoAim(const Eraser& eraser) const;

  // ---- Saving and restoring (field_save.cpp) ----
  void WriteBodies(ConfigTree& tree, const std::string& prefix) const;
  // Each is false when a value it read was not a number.
  bool ReadCells(ConfigTree& tree, const std::string& prefix);
  bool ReadFixedBodies(ConfigTree& tree, const std::string& prefix);
  bool ReadMovers(ConfigTree& tree, const std::string& prefix);
  bool ReadBonuses(ConfigTree& tree, const std::string& prefix);
  // Movers within the clipboard, erasers within their limits, a small blot resting
  // on an eraser on it: where play can take them from.
  void KeepBodiesInReach();
  void HideRestoredBonuses();
  void ReadEffects(ConfigTree& tree, const std::string& prefix);
  void CompletePlayers();

  ConfigTree config_;
  GameParams params_;
  BodyMeasures measures_;
  Random random_;
  std::vector<FieldEvent> events_;
  int nextId_ = 1;

  std::vector<std::unique_ptr<Blot>> cells_;
  CellBands cellBands_;  // sorted whenever the cells are placed
  std::vector<std::unique_ptr<EyedBlot>> eyedBlots_;
  std::vector<std::unique_ptr<SmallBlot>> smallBlots_;
  std::vector<std::unique_ptr<HostileBlot>> hostileBlots_;
  std::vector<std::unique_ptr<MovingEyedBlot>> movingEyedBlots_;
  std::vector<std::unique_ptr<Eraser>> erasers_;
  std::vector<std::unique_ptr<Bonus>> bonuses_;

  // Running timed effects with their elapsed milliseconds, and the cells a zeroid
  // bonus made crimson with their colours before.
  std::map<BonusKind, int> effectTimers_;
  std::map<int, int> zeroidCells_;

  int skill_ = NoviceSkill;
  int score_ = 0;
  int nextLevel_ = 1;
  int firstLevel_ = 0, lastLevel_ = 0;  // the current skill range
  int levelCount_ = 100;                // the demo picks among them
  int centering_ = 0;                   // of the loaded level
  int multiplier_ = 1, baseMultiplier_ = 1;
  int lives_ = 0, initialLives_ = 0;
  int widen_ = 0, initialWiden_ = 0;  // the eraser's vertical freedom
  int pointsPerLife_ = 0;
  int livesPaidFor_ = 0;  // the highest multiple of the points per life reached
  int scoreAtLevelStart_ = 0;
  int sizeIndex_ = StartSize;  // the eraser size a new eraser starts with
  GameState gameState_ = Playing;
  bool gameOverTold_ = false;
  bool demo_ = false;
  bool keyboard_ = false;
  KeyboardSteering steering_;
  bool adhesion_ = false;
  bool waitingForLaunch_ = false;
  bool levelComplete_ = false;
  int levelCompleteTimer_ = 0;
  std::optional<DemoAim> demoAim_;  // the demo's last, kept while small blots touch the eraser

  // The game in progress while the demo plays, with what its keys do not hold.
  struct Snapshot {
    ConfigTree game;
    int scoreAtLevelStart = 0;
    int livesPaidFor = 0;
  };
  Snapshot snapshot_;
};

template <class T>
std::unique_ptr<T> Field::NewBody(Size size, const BodyParams& params) {
  auto body = std::make_unique<T>();
  body->id = nextId_++;
  body->Resize(size);
  body->params = params;
  return body;
}

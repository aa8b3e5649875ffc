#pragma once
// Recording a game: every call that changes what the field's rules do goes through
// the recorder, which makes it on the field and, while a game is recorded, keeps it.
// Played back through the same calls (PlayBack) from the same seed, the kept calls
// make the same game, which the state fingerprint taken every second of game time
// checks on the way.

#include <cstdint>
#include <optional>
#include <string>

#include "data/replay_file.h"
#include "game/field.h"

// The calls as a replay file names them; the numbers are part of the file format.
enum class FieldCall : std::uint8_t {
  Seed = 0,            // a: the random state
  KeyboardEraser = 1,  // a: 1 with the keyboard, b: the keyboard steering's code
  NewGame = 2,         // a: the skill
  SetSkill = 3,        // a: the skill
  PageLevel = 4,       // a: the step
  Launch = 5,
  Step = 6,     // a, b: the input's target
  EndTick = 7,  // a: the elapsed game time
  TakeSnapshot = 8,
  RestoreSnapshot = 9,  // a: the score, b: the skill
  PlayLevel = 10,       // a: the level, b: the lives
  PlayDemoLevel = 11,   // a: the level, b: the lives
  StartDemo = 12,
  StopDemo = 13,
  ReadGame = 14,  // a: the score, b: the skill; the bytes: the game's keys
};

// Steps between two fingerprints of the field's state: a second of game time.
inline constexpr int StepsPerStateCheck = 1000;

class GameRecorder {
public:
  // The level set's fingerprint and the game's version go into every recording.
  GameRecorder(Field& field, std::uint64_t levelSetHash, std::string gameVersion);

  // A recording begins with a game or a level and lasts until the game is over;
  // while it runs, the demo of a game (not a level played by the demo) stays out of it.
  bool Recording() const { return recording_; }
  // The recording so far, as a replay of the game up to now.
  const Replay& Current() const { return replay_; }
  // Stops recording a game that is over, and gives its recording.
  std::optional<Replay> TakeFinished();

  // ---- The calls, made on the field ----
  // Begins a recording.
  void NewGame(int skill);
  void PlayLevel(int level, int lives, bool demo);
  // Begins a recording from a saved game: the keys of the tree under prefix, with the
  // first level as the next one where they name none. Given the recording of that
  // game up to when it was saved, made under these rules on this level set, the
  // recording goes on from it.
  [[nodiscard]] bool ReadGame(ConfigTree& tree, const std::string& prefix, int score, int skill,
                              std::optional<Replay> before = std::nullopt);
  void UseKeyboardEraser(bool keyboard);
  void SetKeyboardSteering(const KeyboardSteering& steering);
  void SetSkill(int skill);
  void PageLevel(int step);
  void Launch();
  void Step(const Field::Input& input);
  void EndTick(int elapsed);
  void Advance(const Field::Input& input, int steps);
  void StartDemo();
  void StopDemo();
  void TakeSnapshot();
  void RestoreSnapshot(int score, int skill);

private:
  void Begin();
  // The recording so far goes on from an earlier one.
  void GoOnFrom(Replay before);
  bool Keeping() const { return recording_ && (demoLevel_ || !field_.DemoRunning()); }
  void Keep(FieldCall call, std::int32_t a = 0, std::int32_t b = 0, std::string bytes = {});
  // The control mode with its keyboard steering, as the field has them now.
  void KeepControl();

  Field& field_;
  Replay replay_;
  std::uint64_t levelSetHash_;
  std::string gameVersion_;
  std::uint64_t steps_ = 0;
  bool recording_ = false;
  bool demoLevel_ = false;
};

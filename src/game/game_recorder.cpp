/*
 * Wraps every call that changes the field's game, so that it is made on the field and, while a
 * recording runs, appended to a Replay as a FieldCall entry with two integers and optional bytes.
 * Begin resets the replay and notes the seed and the control mode. NewGame, PlayLevel and ReadGame
 * start a recording, and TakeFinished ends it. Entries that SameCall matches with the previous one
 * only raise its count. Every StepsPerStateCheck kept steps a state hash is added, which playback
 * compares.
 */
#include "game/game_recorder.h"

#include <algorithm>

#include "game/field_hash.h"
#include "game/rules_version.h"

GameRecorder::GameRecorder(Field& field, std::uint64_t levelSetHash, std::string gameVersion)
    : field_(field), levelSetHash_(levelSetHash), gameVersion_(std::move(gameVersion)) {}

// The random state now is the seed the recording plays back from; the control mode
// set before the game is its first call.
void GameRecorder::Begin() {
  replay_ = Replay{};
  replay_.seed = field_.RandomState();
  replay_.rulesVersion = RulesVersion;
  replay_.gameVersion = gameVersion_;
  replay_.levelSetHash = levelSetHash_;
  steps_ = 0;
  recording_ = true;
  // Cleared here because PlayLevel sets it only after Begin; a demo level left from an earlier
  // recording would otherwise keep demo calls in a new game.
  demoLevel_ = false;
  KeepControl();
}

void GameRecorder::GoOnFrom(Replay before) {
  replay_ = std::move(before);
  replay_.gameVersion = gameVersion_;
  steps_ = 0;
  // Only Step entries count, each with its repeat count, so the next fingerprint falls on the same
  // step as in the earlier recording.
  for (const ReplayEntry& entry : replay_.entries) {
    if (entry.kind == static_cast<std::uint8_t>(FieldCall::Step)) steps_ += entry.count;
  }
  // The fingerprints stay those of whole seconds of the steps kept.
  replay_.stateHashes.resize(std::min<std::size_t>(replay_.stateHashes.size(), steps_ / StepsPerStateCheck));
}

void GameRecorder::Keep(FieldCall call, std::int32_t a, std::int32_t b, std::string bytes) {
  ReplayEntry entry{static_cast<std::uint8_t>(call), a, b, 1, std::move(bytes)};
  // Runs of the same call merge: three steps toward the same target become one Step entry with
  // count 3.
  if (!replay_.entries.empty() && replay_.entries.back().SameCall(entry)) {
    ++replay_.entries.back().count;
  } else {
    replay_.entries.push_back(std::move(entry));
  }
}

void GameRecorder::KeepControl() {
  // The bool becomes 1 or 0, and the steering goes in as its Code.
  Keep(FieldCall::KeyboardEraser, field_.KeyboardEraser(), field_.Steering().Code());
}

std::optional<Replay> GameRecorder::TakeFinished() {
  // A demo of a game is still running and not over from the recording's point of view, but a level
  // played by the demo does end it.
  if (!recording_ || field_.State() == Playing || (field_.DemoRunning() && !demoLevel_)) return std::nullopt;
  recording_ = false;
  replay_.finalScore = field_.Score();
  replay_.finalLevel = field_.LevelNumber();
  replay_.finalLives = field_.Lives();
  return std::move(replay_);
}

void GameRecorder::NewGame(int skill) {
  Begin();
  field_.NewGame(skill);
  Keep(FieldCall::NewGame, skill);
  // Set after the field call, since Begin has cleared the replay and the field's NewGame decides
  // the start level.
  replay_.skill = skill;
  replay_.startLevel = field_.LevelNumber();
}

void GameRecorder::PlayLevel(int level, int lives, bool demo) {
  Begin();
  demoLevel_ = demo;
  field_.PlayLevel(level, lives, demo);
  Keep(demo ? FieldCall::PlayDemoLevel : FieldCall::PlayLevel, level, lives);
  // The field's skill is used because PlayLevel is given none.
  replay_.skill = field_.Skill();
  replay_.startLevel = level;
}

bool GameRecorder::ReadGame(ConfigTree& tree, const std::string& prefix, int score, int skill,
                            std::optional<Replay> before) {
  const bool read = field_.ReadGame(tree, prefix, 1, score, skill);
  // The earlier recording is only continued when it was made under the same rules version on the
  // same level set; otherwise a fresh recording starts.
  const bool goesOn = before && before->rulesVersion == RulesVersion && before->levelSetHash == levelSetHash_;
  Begin();
  if (goesOn) {
    GoOnFrom(std::move(*before));
    // GoOnFrom replaces the seed Begin took with the earlier one, so the control mode is kept
    // again after it.
    KeepControl();
  }
  // Only what the field read: the game's keys without the player's options and scores.
  ConfigTree game;
  // Copies the keys under prefix to the top level of a fresh tree, so the bytes do not depend on
  // the prefix.
  game.CopyBlock(tree, prefix, "");
  Keep(FieldCall::ReadGame, score, skill, game.Write());
  Keep(FieldCall::Seed, static_cast<std::int32_t>(field_.RandomState()));
  // When going on, skill and start level stay those of the earlier recording.
  if (!goesOn) {
    replay_.skill = skill;
    replay_.startLevel = field_.LevelNumber();
  }
  return read;
}

void GameRecorder::UseKeyboardEraser(bool keyboard) {
  field_.UseKeyboardEraser(keyboard);
  if (Keeping()) KeepControl();
}

void GameRecorder::SetKeyboardSteering(const KeyboardSteering& steering) {
  field_.SetKeyboardSteering(steering);
  if (Keeping()) KeepControl();
}

void GameRecorder::SetSkill(int skill) {
  field_.SetSkill(skill);
  if (Keeping()) Keep(FieldCall::SetSkill, skill);
}

void GameRecorder::PageLevel(int step) {
  field_.PageLevel(step);
  if (Keeping()) Keep(FieldCall::PageLevel, step);
}

void GameRecorder::Launch() {
  field_.Launch();
  if (Keeping()) Keep(FieldCall::Launch);
}

void GameRecorder::Step(const Field::Input& input) {
  field_.Step(input);
  if (!Keeping()) return;
  Keep(FieldCall::Step, input.targetX, input.targetY);
  // Only kept steps count: the 1000th kept step adds the first hash.
  if (++steps_ % StepsPerStateCheck == 0) replay_.stateHashes.push_back(StateHash(field_));
}

void GameRecorder::EndTick(int elapsed) {
  field_.EndTick(elapsed);
  if (Keeping()) Keep(FieldCall::EndTick, elapsed);
}

void GameRecorder::Advance(const Field::Input& input, int steps) {
  for (int i = 0; i < steps; ++i) Step(input);
  // The elapsed time passed on is the number of steps just made.
  EndTick(steps);
}

void GameRecorder::StartDemo() {
  field_.StartDemo();
  if (Keeping()) Keep(FieldCall::StartDemo);
}

void GameRecorder::StopDemo() {
  field_.StopDemo();
  if (Keeping()) Keep(FieldCall::StopDemo);
}

void GameRecorder::TakeSnapshot() {
  field_.TakeSnapshot();
  if (Keeping()) Keep(FieldCall::TakeSnapshot);
}

// The demo between the snapshot and now drew random numbers of its own: the game goes
// on from the state they left, and the control mode the screen gave back.
void GameRecorder::RestoreSnapshot(int score, int skill) {
  field_.RestoreSnapshot(score, skill);
  if (!Keeping()) return;
  // The control mode is kept before the restore, and the random state after it, so playback sets
  // the state instead of replaying the demo's draws.
  KeepControl();
  Keep(FieldCall::RestoreSnapshot, score, skill);
  Keep(FieldCall::Seed, static_cast<std::int32_t>(field_.RandomState()));
}

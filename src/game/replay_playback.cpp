/*
 * Plays a recording back on a Field, entry by entry. Each entry is one kind of call repeated count
 * times. Step calls count steps, and after every StepsPerStateCheck of them the field's StateHash
 * must equal the next recorded hash. At the end, leftover hashes and the final score, level and
 * lives are compared. The verdict stays Same until Damaged or Diverged sets it, after which Going
 * is false and nothing more is played. Advance may be called repeatedly, because entry_ and
 * repeated_ keep the place inside an entry.
 */
#include "game/replay_playback.h"

#include <limits>

#include "game/field_hash.h"
#include "game/game_recorder.h"
#include "game/rules_version.h"

namespace {

// The longest tick a game runs: a second of game time.
constexpr int MaxTick = 1000;

// What no game of the field could have called: a hostile file must not take the
// field where play never goes.
bool Possible(const ReplayEntry& entry, const Field& field) {
  // Both ends of the skill range are allowed.
  const auto skill = [](int value) { return value >= NoviceSkill && value <= CustomSkill; };
  switch (static_cast<FieldCall>(entry.kind)) {
    case FieldCall::NewGame:
    case FieldCall::SetSkill: return skill(entry.a);
    case FieldCall::RestoreSnapshot:
    case FieldCall::ReadGame: return skill(entry.b);
    case FieldCall::PageLevel: return entry.a == 1 || entry.a == -1;
    case FieldCall::EndTick: return entry.a >= 0 && entry.a <= MaxTick;
    case FieldCall::PlayLevel:
    case FieldCall::PlayDemoLevel:
      // The level must lie within the field's whole range, from the first novice level to the last
      // master level, and b must not be negative.
      return entry.a >= field.Params().novicelevelbegin && entry.a <= field.Params().masterlevelend && entry.b >= 0;
    // Other kinds pass here; Call refuses a kind it does not know.
    default: return true;
  }
}

}  // namespace

// The recording's seed is applied before any of its calls.
Playback::Playback(const Replay& replay, Field& field) : replay_(replay), field_(field) { field_.Seed(replay_.seed); }

// A run of steps is played call by call, so that a tick can stop in the middle of it.
void Playback::Advance(std::uint64_t steps) {
  // Capping keeps steps_ plus steps from wrapping, so the maximum that PlayBack passes means no
  // limit.
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max() - steps_;
  const std::uint64_t until = steps_ + (steps < most ? steps : most);
  while (Going() && entry_ < replay_.entries.size()) {
    const ReplayEntry& entry = replay_.entries[entry_];
    const bool step = static_cast<FieldCall>(entry.kind) == FieldCall::Step;
    for (; repeated_ < entry.count && Going(); ++repeated_) {
      // Only Step entries wait on the limit. Calls of other kinds after the last allowed step
      // still play until the next Step entry.
      if (step && steps_ >= until) return;
      Call(entry);
    }
    // An entry is left only when every repeat has played; returning mid-entry keeps repeated_ for
    // the next Advance.
    ++entry_;
    repeated_ = 0;
  }
  // The end is checked once, and only when every entry played without a fault. ended_ is set after
  // a fault too, but not when Advance returned at its step limit.
  if (Going() && !ended_) CheckEnd();
  ended_ = true;
}

void Playback::Damaged(std::string reason) {
  verdict_.outcome = PlaybackVerdict::Outcome::Damaged;
  verdict_.reason = std::move(reason);
}

void Playback::Diverged() {
  verdict_.outcome = PlaybackVerdict::Outcome::Diverged;
  // The step recorded for a hash mismatch is a multiple of StepsPerStateCheck.
  verdict_.step = steps_;
}

void Playback::CheckEnd() {
  // Hashes left unused mean the recording holds more checks than steps.
  if (checked_ < replay_.stateHashes.size()) {
    Damaged("it holds more state checks than its steps");
  } else if (field_.Score() != replay_.finalScore || field_.LevelNumber() != replay_.finalLevel ||
             field_.Lives() != replay_.finalLives) {
    Diverged();
  }
}

void Playback::Call(const ReplayEntry& entry) {
  // An impossible entry ends the playback before it reaches the field.
  if (!Possible(entry, field_)) {
    Damaged("it holds a call the game never makes (kind " + std::to_string(entry.kind) + ")");
    return;
  }
  switch (static_cast<FieldCall>(entry.kind)) {
    case FieldCall::Seed: field_.Seed(static_cast<std::uint32_t>(entry.a)); break;
    case FieldCall::KeyboardEraser: field_.UseKeyboardEraser(entry.a != 0); break;
    case FieldCall::NewGame:
      field_.NewGame(entry.a);
      started_ = true;
      break;
    case FieldCall::SetSkill: field_.SetSkill(entry.a); break;
    case FieldCall::PageLevel: field_.PageLevel(entry.a); break;
    case FieldCall::Launch: field_.Launch(); break;
    case FieldCall::Step: Step(entry); break;
    case FieldCall::EndTick: field_.EndTick(entry.a); break;
    case FieldCall::TakeSnapshot: field_.TakeSnapshot(); break;
    case FieldCall::RestoreSnapshot: field_.RestoreSnapshot(entry.a, entry.b); break;
    case FieldCall::PlayLevel:
    case FieldCall::PlayDemoLevel:
      field_.PlayLevel(entry.a, entry.b, static_cast<FieldCall>(entry.kind) == FieldCall::PlayDemoLevel);
      started_ = true;
      break;
    case FieldCall::StartDemo: field_.StartDemo(); break;
    case FieldCall::StopDemo: field_.StopDemo(); break;
    case FieldCall::ReadGame: ReadGame(entry); break;
    default: Damaged("it holds a call of unknown kind " + std::to_string(entry.kind)); break;
  }
}

void Playback::Step(const ReplayEntry& entry) {
  field_.Step({entry.a, entry.b});
  // steps_ counts the step just played, so the checks fall after step StepsPerStateCheck, after
  // twice that, and so on.
  if (++steps_ % StepsPerStateCheck != 0) return;
  if (checked_ == replay_.stateHashes.size()) {
    Damaged("its state checks end before its steps");
  } else if (replay_.stateHashes[checked_++] != StateHash(field_)) {
    Diverged();
  }
}

// A game recorded since its start and kept over a restart goes on from what was
// saved: the game played back so far must be that game.
void Playback::ReadGame(const ReplayEntry& entry) {
  ConfigTree game;
  if (game.Parse(entry.bytes) != 0) {
    Damaged("the saved game it starts from cannot be read");
    return;
  }
  // When a game is already under way, the field's current game is written out and compared as text
  // with the saved one, and any difference is a divergence. When none is under way, the saved game
  // is where playback starts.
  if (started_) {
    ConfigTree played;
    field_.WriteGame(played, "");
    if (played.Write() != game.Write()) {
      Diverged();
      return;
    }
  }
  started_ = true;
  if (!field_.ReadGame(game, "", 1, entry.a, entry.b)) Damaged("the saved game it starts from cannot be read");
}

PlaybackVerdict Playable(const Replay& replay, std::uint64_t levelSetHash) {
  // The rules version is checked before the level set; both give step 0.
  if (replay.rulesVersion != RulesVersion) return {PlaybackVerdict::Outcome::OtherRules, 0, {}};
  if (replay.levelSetHash != levelSetHash) return {PlaybackVerdict::Outcome::OtherLevelSet, 0, {}};
  return {};
}

PlaybackVerdict PlayBack(const Replay& replay, Field& field, std::uint64_t levelSetHash) {
  const PlaybackVerdict playable = Playable(replay, levelSetHash);
  if (playable.outcome != PlaybackVerdict::Outcome::Same) return playable;
  Playback playback(replay, field);
  // No step limit applies, so the recording plays to its end or its first fault.
  playback.Advance(std::numeric_limits<std::uint64_t>::max());
  return playback.Verdict();
}

std::string VerdictText(const PlaybackVerdict& verdict, const Replay& replay) {
  switch (verdict.outcome) {
    case PlaybackVerdict::Outcome::Same: break;
    case PlaybackVerdict::Outcome::Diverged:
      return "diverged at step " + std::to_string(verdict.step) + ": the state differs from the recording";
    case PlaybackVerdict::Outcome::OtherRules:
      return "recorded with rules version " + std::to_string(replay.rulesVersion) + "; this game has rules version " +
             std::to_string(RulesVersion);
    case PlaybackVerdict::Outcome::OtherLevelSet: return "recorded on another level set";
    case PlaybackVerdict::Outcome::Damaged: return "damaged: " + verdict.reason;
  }
  // Same gives an empty text.
  return {};
}

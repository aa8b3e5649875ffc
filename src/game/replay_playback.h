#pragma once
// Playing a recorded game back on a field through the calls it recorded, checking the
// field's state against the recording's fingerprints and its end against the
// recorded end.

#include <cstdint>
#include <string>

#include "data/replay_file.h"
#include "game/field.h"

struct PlaybackVerdict {
  enum class Outcome { Same, Diverged, OtherRules, OtherLevelSet, Damaged };
  Outcome outcome = Outcome::Same;
  std::uint64_t step = 0;  // Diverged: the steps played when the state first differed
  std::string reason;      // Damaged: what in the recording cannot be played
};

// What keeps a recording from being played on this game: another rules version or
// level set. Same when it can be played.
PlaybackVerdict Playable(const Replay& replay, std::uint64_t levelSetHash);

// The field is one freshly made on the level set whose fingerprint is given.
PlaybackVerdict PlayBack(const Replay& replay, Field& field, std::uint64_t levelSetHash);

// The verdict in the player's words: "diverged at step N: ...", "damaged: ..."; empty
// when the recording played as it was recorded.
std::string VerdictText(const PlaybackVerdict& verdict, const Replay& replay);

// A recorded game played back as far as asked: the check runs it to its end at once,
// the screen that shows it a tick's steps at a time. The recording must be playable
// and outlive the playback; the field is freshly made.
class Playback {
public:
  Playback(const Replay& replay, Field& field);

  // Plays the calls until that many more steps have run, the recording ends or it
  // proves wrong.
  void Advance(std::uint64_t steps);
  // Every call played, or the recording proved wrong on the way.
  bool AtEnd() const { return ended_ || !Going(); }
  // Same until the recording proves wrong; at its end, also whether the field
  // ended as recorded.
  const PlaybackVerdict& Verdict() const { return verdict_; }
  std::uint64_t StepsPlayed() const { return steps_; }

private:
  bool Going() const { return verdict_.outcome == PlaybackVerdict::Outcome::Same; }
  void Damaged(std::string reason);
  void Diverged();
  void CheckEnd();
  void Call(const ReplayEntry& entry);
  void Step(const ReplayEntry& entry);
  void ReadGame(const ReplayEntry& entry);

  const Replay& replay_;
  Field& field_;
  PlaybackVerdict verdict_;
  std::size_t entry_ = 0;      // the entry being played
  std::uint32_t repeated_ = 0;  // of its calls, those played
  std::uint64_t steps_ = 0;
  std::size_t checked_ = 0;
  bool started_ = false;  // a game or level has begun
  bool ended_ = false;
};

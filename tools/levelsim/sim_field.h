#pragma once
// The field as levelsim plays it: on the level asked for rather than the next one,
// with lives that never run out, and read by the judge of how the level goes.

#include <optional>
#include <string>

#include "game/field.h"
#include "game/game_recorder.h"

class SimField {
public:
  // With a level set's fingerprint, every play is recorded.
  SimField(const ConfigTree& config, const GameParams& params, const BodyMeasures& measures,
           std::optional<std::uint64_t> recordOn = std::nullopt)
      : field_(config, params, measures), recorder_(field_, recordOn.value_or(0), "levelsim"), record_(recordOn.has_value()) {}

  // Starts the level from the seed, steered by the demo's steering or by the input.
  void Start(int level, std::uint32_t seed, bool demo);
  // The keyboard steers the eraser from the next start on, moving it so.
  void UseKeys(const KeyboardSteering& steering) {
    recorder_.UseKeyboardEraser(true);
    recorder_.SetKeyboardSteering(steering);
  }
  void Advance(const Field::Input& input, int steps) { recorder_.Advance(input, steps); }
  void Launch() { recorder_.Launch(); }
  // The play so far, when it is recorded.
  std::optional<Replay> Recording() const;
  const Field& Play() const { return field_; }

  bool Cleared() const { return field_.LevelComplete(); }
  bool LosingLife() const { return field_.FirstEraser() && field_.FirstEraser()->Crumbling(); }
  // A small blot waits on the eraser: a new one, or one held by adhesion.
  bool HoldingSmallBlot() const;

  // Blots not crimson, plus hostile small blots: what is left to do.
  int WorkLeft() const;
  int BlotsLeft() const;
  // The colours left in play, for a report: "blots 1:3 4:1, crimson 2; small blots 5".
  std::string Describe() const;
  // Where the eraser and the small blots are: what a stuck level looks like.
  std::string DescribePlaces() const;

private:
  Field field_;
  GameRecorder recorder_;
  bool record_;
};

/*
 * Folds either a field's current state or the level set it plays on into one 64-bit number by
 * feeding values into a Fingerprint one at a time. The same values in the same order always give
 * the same number. StateHash adds the random generator's state and the game counters, then every
 * body list in a fixed order. LevelSetHash adds the configuration's written text and every body
 * size. Swapping two Add calls changes every hash made after them.
 */
#include "game/field_hash.h"

#include <bit>
#include <string>

namespace {

// FNV-1a over 64 bits: quick, and plenty to tell two states apart.
class Fingerprint {
public:
  void Add(std::uint64_t value) {
    // The eight bytes go in lowest first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3ull;
    }
  }
  // The bits themselves: the same game gives the very same numbers.
  void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  // Sign-extends first: -1 goes in as eight 0xff bytes, not four.
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value)); }
  void Add(const std::string& text) {
    // The length goes first, so "ab" then "c" hashes differently from "a" then "bc".
    Add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text) {
      hash_ ^= static_cast<std::uint8_t>(c);
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(const Body& body) {
    Add(body.x), Add(body.y), Add(body.vx), Add(body.vy);
    Add(body.width), Add(body.height);
  }
  void Add(Size size) { Add(size.width), Add(size.height); }
  std::uint64_t Value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t StateHash(const Field& field) {
  Fingerprint print;
  // Two fields that look alike but will draw different random numbers still get different hashes.
  print.Add(static_cast<std::uint64_t>(field.RandomState()));
  print.Add(field.Score()), print.Add(field.Lives()), print.Add(field.LevelNumber()), print.Add(field.Skill());
  print.Add(static_cast<int>(field.State())), print.Add(field.LevelComplete()), print.Add(field.WaitingForLaunch());
  for (const auto& [kind, elapsed] : field.Effects()) print.Add(static_cast<int>(kind)), print.Add(elapsed);
  for (const auto& cell : field.Cells()) print.Add(cell->stub), print.Add(cell->colour);
  for (const auto& blot : field.SmallBlots()) print.Add(*blot), print.Add(blot->colour);
  for (const auto& blot : field.HostileBlots()) print.Add(*blot), print.Add(blot->colour);
  for (const auto& blot : field.MovingEyedBlots()) print.Add(*blot);
  for (const auto& bonus : field.Bonuses()) print.Add(*bonus), print.Add(static_cast<int>(bonus->kind));
  for (const auto& eraser : field.Erasers()) {
    print.Add(*eraser), print.Add(eraser->SizeIndex()), print.Add(eraser->Frame()), print.Add(eraser->Crumbling());
  }
  return print.Value();
}

std::uint64_t LevelSetHash(ConfigTree config, const BodyMeasures& measures) {
  Fingerprint print;
  // Any change to the configuration text changes the result, even one outside the level blocks.
  print.Add(config.Write());
  for (const Size size : {measures.blot, measures.eyedBlot, measures.smallBlot, measures.hostileBlot,
                          measures.movingEyedBlot, measures.bonus, measures.eraser}) {
    print.Add(size);
  }
  for (const EraserLook& look : measures.eraserSizes) {
    for (const Size frame : look.frames) print.Add(frame);
  }
  return print.Value();
}

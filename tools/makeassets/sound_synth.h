#pragma once
// A small synthesiser for the game's sound effects: voices (sums of sine partials
// with a pitch glide, vibrato and an envelope) and band-limited noise, mixed into
// one mono buffer and written as a 22050 Hz 16-bit WAV file.

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr int SampleRate = 22050;

// Seeded integer noise: the same numbers on every machine and library.
class NoiseSource {
public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [low, high).
  double Uniform(double low = -1.0, double high = 1.0);

private:
  std::uint32_t state_;
};

struct Envelope {
  double attack = 0.003;   // seconds to rise to full level
  double decay = 0.0;      // time constant of the fall after the attack; 0 holds the level
  double release = 0.010;  // seconds to fade out at the end
};

// A sine at `ratio` times the voice's pitch; `decay` (seconds, 0 for none) lets
// bright partials die away before the fundamental.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;
};

struct Voice {
  double start = 0.0, length = 0.1;  // seconds
  double pitch = 440.0;              // Hz at the start
  double glideTo = 0.0;              // Hz the pitch moves toward; 0 keeps it
  double glideTime = 0.05;           // time constant of that movement
  double vibratoDepth = 0.0;         // fraction of the pitch
  double vibratoRate = 6.0;          // Hz
  double gain = 0.5;
  Envelope envelope;
  std::vector<Partial> partials = {Partial{}};
};

// White noise narrowed to a band between two cut-off frequencies.
struct Hiss {
  double start = 0.0, length = 0.05;  // seconds
  double lowCut = 200.0, highCut = 8000.0;
  double gain = 0.3;
  Envelope envelope;
  std::uint32_t seed = 1;
};

class SynthSound {
public:
  explicit SynthSound(double seconds);

  void Add(const Voice& voice);
  void Add(const Hiss& hiss);
  // Softens everything above the cut-off (a dull, muffled sound).
  void LowPass(double cutoff);
  // Removes any offset, fades both ends to silence and scales the loudest sample to
  // `peak` (below 1, so nothing clips).
  void Finish(double peak);
  // A canonical 44-byte-header PCM file; false when it can't be written.
  bool Write(const std::filesystem::path& file) const;

private:
  std::vector<double> samples_;
};

/*
 * Mixes voices and noise into one mono buffer of doubles and writes it as a 16-bit PCM WAV file.
 * The constructor fixes the buffer's length; each Add sums its sound into the samples from its
 * start time, so calls may come in any order and overlap. LowPass and Finish then work on the
 * whole mix in place. Finish should come before Write, because Write clamps every sample to [-1,
 * 1] before scaling it to 16 bits.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Seconds of the fades Finish puts on both ends of the whole sound: 2 ms in and 8 ms out.
constexpr double FadeIn = 0.002, FadeOut = 0.008;

// Rises from 0 to 1 as x goes from 0 to 1, smoothly at both ends.
double SmoothStep(double x) { return x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(x, 0.0)); }

// The product of a smooth attack, an exponential fall that starts only once the attack is over,
// and a smooth fade over the last release seconds. For example, with attack 0.003 at t = 0.0015,
// SmoothStep(0.5) gives 0.5. A zero in any field turns that factor into 1.
double Level(const Envelope& envelope, double t, double length) {
  const double rise = envelope.attack > 0.0 ? SmoothStep(t / envelope.attack) : 1.0;
  const double fall = envelope.decay > 0.0 ? std::exp(-std::max(0.0, t - envelope.attack) / envelope.decay) : 1.0;
  const double tail = envelope.release > 0.0 ? SmoothStep((length - t) / envelope.release) : 1.0;
  return rise * fall * tail;
}

// One-pole filter: follows its input with the given cut-off frequency.
class Smoother {
public:
  // The share of the gap closed on each sample: for a 20 Hz cut-off it is 1 - exp(-2π·20/22050),
  // about 0.0057.
  explicit Smoother(double cutoff) : step_(1.0 - std::exp(-TwoPi * cutoff / SampleRate)) {}
  double operator()(double x) { return value_ += step_ * (x - value_); }

private:
  double step_;
  double value_ = 0.0;
};

void PutLe(std::vector<char>& bytes, std::uint32_t value, int count) {
  // Little-endian: the lowest byte goes first, as the WAV format requires.
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

void PutTag(std::vector<char>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

}  // namespace

double NoiseSource::Uniform(double low, double high) {
  state_ ^= state_ << 13;  // xorshift32
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^32 maps the 32-bit state into [0, 1). The state never becomes zero, because the
  // constructor replaces a zero seed with 1 and these shifts keep a nonzero state nonzero.
  return low + (high - low) * (state_ / 4294967296.0);
}

// The length is rounded to whole samples: 0.5 s gives 11025.
SynthSound::SynthSound(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * SampleRate))) {}

void SynthSound::Add(const Voice& voice) {
  const long first = std::lround(voice.start * SampleRate);
  // Clipped so that a voice running past the end of the buffer stops there. If it starts after the
  // end, the count is negative and nothing is added.
  const long count = std::min<long>(std::lround(voice.length * SampleRate), std::ssize(samples_) - first);
  std::vector<double> phases(voice.partials.size(), 0.0);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    double pitch = voice.pitch;
    // Moves exponentially from pitch toward glideTo: after one glideTime, 37 per cent of the gap
    // is left.
    if (voice.glideTo > 0.0) pitch = voice.glideTo + (voice.pitch - voice.glideTo) * std::exp(-t / voice.glideTime);
    pitch *= 1.0 + voice.vibratoDepth * std::sin(TwoPi * voice.vibratoRate * t);
    double sum = 0.0;
    for (std::size_t p = 0; p < voice.partials.size(); ++p) {
      const Partial& partial = voice.partials[p];
      const double frequency = pitch * partial.ratio;
      // 0.45 of 22050 is 9922.5 Hz.
      if (frequency >= 0.45 * SampleRate) continue;  // would fold back as a false tone
      // Each partial keeps its own running phase, so a changing pitch bends the wave without
      // jumps. The fmod keeps the phase small so that it stays precise.
      phases[p] = std::fmod(phases[p] + TwoPi * frequency / SampleRate, TwoPi);
      const double fade = partial.decay > 0.0 ? std::exp(-t / partial.decay) : 1.0;
      sum += partial.gain * fade * std::sin(phases[p]);
    }
    samples_[first + i] += voice.gain * Level(voice.envelope, t, voice.length) * sum;
  }
}

void SynthSound::Add(const Hiss& hiss) {
  const long first = std::lround(hiss.start * SampleRate);
  const long count = std::min<long>(std::lround(hiss.length * SampleRate), std::ssize(samples_) - first);
  NoiseSource noise(hiss.seed);
  // Two poles each side: below the high cut, then minus what lies below the low cut.
  Smoother high1(hiss.highCut), high2(hiss.highCut), low1(hiss.lowCut), low2(hiss.lowCut);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    // Two cascaded low-passes at highCut. Subtracting the same signal low-passed at lowCut leaves
    // the band between the two cut-offs, and the same seed gives the same noise.
    const double belowHigh = high2(high1(noise.Uniform()));
    const double band = belowHigh - low2(low1(belowHigh));
    samples_[first + i] += hiss.gain * Level(hiss.envelope, t, hiss.length) * band;
  }
}

void SynthSound::LowPass(double cutoff) {
  Smoother first(cutoff), second(cutoff);
  for (double& sample : samples_) sample = second(first(sample));
}

void SynthSound::Finish(double peak) {
  Smoother offset(20.0);
  // Subtracting a 20 Hz low-passed copy acts as a high-pass that removes any constant offset.
  for (double& sample : samples_) sample -= offset(sample);
  const double length = static_cast<double>(samples_.size()) / SampleRate;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    // The extra sample's worth makes the fade-out reach exactly 0 on the last sample, where length
    // - t equals 1/SampleRate.
    samples_[i] *= SmoothStep(t / FadeIn) * SmoothStep((length - t - 1.0 / SampleRate) / FadeOut);
  }
  double loudest = 0.0;
  for (double sample : samples_) loudest = std::max(loudest, std::abs(sample));
  // A silent buffer is left as it is, which avoids a division by zero.
  if (loudest > 0.0) {
    for (double& sample : samples_) sample *= peak / loudest;
  }
}

bool SynthSound::Write(const std::filesystem::path& file) const {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples_.size() * 2);
  std::vector<char> bytes;
  PutTag(bytes, "RIFF");
  // The RIFF size counts everything after these first 8 bytes: the 36 bytes left in the header
  // plus the data.
  PutLe(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);  // integer PCM
  PutLe(bytes, 1, 2);  // mono
  PutLe(bytes, SampleRate, 4);
  // Byte rate, then block align and bits per sample: two bytes per mono 16-bit sample.
  PutLe(bytes, SampleRate * 2, 4);
  PutLe(bytes, 2, 2);
  PutLe(bytes, 16, 2);
  PutTag(bytes, "data");
  PutLe(bytes, dataSize, 4);
  for (double sample : samples_) {
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    // The value goes through int16 so that negative samples are written in two's complement in
    // their low two bytes.
    PutLe(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
  }
  std::ofstream out(file, std::ios::binary);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "makeassets: can't write %s\n", file.c_str());
    return false;
  }
  return true;
}

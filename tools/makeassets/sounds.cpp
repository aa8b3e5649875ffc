// The game's ten sound effects. The field sounds g0 to g6 accompany play, the
// interface sounds i0 to i2 the menus. All but the two tunes stay under half a second.

#include <cmath>
#include <numbers>
#include <utility>

#include "data/assets.h"
#include "makeassets.h"
#include "sound_synth.h"

namespace {

// A blot or small blot changes colour: two quick glassy notes stepping down (G, D),
// high and falling so it is never taken for the rising pop of a removal.
SynthSound ColourBlip() {
  SynthSound sound(0.13);
  const double pitches[] = {1568.0, 1174.7};
  for (int i = 0; i < 2; ++i) {
    sound.Add(Voice{.start = 0.045 * i, .length = 0.13 - 0.045 * i, .pitch = pitches[i], .gain = 0.5,
                    .envelope = {.attack = 0.002, .decay = 0.03},
                    .partials = {{1, 1}, {2.4, 0.15, 0.01}}});
  }
  sound.Finish(0.5);
  return sound;
}

// The small blot hits a crimson or an eyed blot: a dull, low knock on something solid.
SynthSound DullKnock() {
  SynthSound sound(0.2);
  sound.Add(Voice{.length = 0.2, .pitch = 190, .glideTo = 105, .glideTime = 0.03, .gain = 0.9,
                  .envelope = {.attack = 0.001, .decay = 0.05},
                  .partials = {{1, 1}, {2.3, 0.3, 0.02}}});
  sound.Add(Voice{.length = 0.08, .pitch = 330, .glideTo = 300, .gain = 0.35,
                  .envelope = {.attack = 0.001, .decay = 0.018}});
  sound.Add(Hiss{.length = 0.02, .lowCut = 150, .highCut = 1800, .gain = 1.2,
                 .envelope = {.attack = 0.0005, .decay = 0.005}, .seed = 11});
  sound.LowPass(2200);
  sound.Finish(0.7);
  return sound;
}

// The small blot rebounds from the clipboard's edge: a light, short tick.
SynthSound WallTick() {
  SynthSound sound(0.05);
  sound.Add(Hiss{.length = 0.05, .lowCut = 2500, .highCut = 7000, .gain = 1.5,
                 .envelope = {.attack = 0.0005, .decay = 0.006}, .seed = 23});
  sound.Add(Voice{.length = 0.04, .pitch = 2900, .gain = 0.25, .envelope = {.attack = 0.0005, .decay = 0.008}});
  sound.Finish(0.42);
  return sound;
}

// The small blot touches the eraser: a rubbery, wobbling bounce.
SynthSound EraserBounce() {
  SynthSound sound(0.26);
  sound.Add(Voice{.length = 0.26, .pitch = 150, .glideTo = 300, .glideTime = 0.03, .vibratoDepth = 0.12,
                  .vibratoRate = 16, .gain = 0.7, .envelope = {.attack = 0.003, .decay = 0.08},
                  .partials = {{1, 1}, {2, 0.45, 0.06}, {3, 0.15, 0.03}}});
  sound.Add(Hiss{.length = 0.015, .lowCut = 80, .highCut = 900, .gain = 0.8,
                 .envelope = {.attack = 0.0005, .decay = 0.004}, .seed = 37});
  sound.Finish(0.6);
  return sound;
}

// A bonus is caught: a bright rising chime of four bell strikes (C, E, G, C).
SynthSound BonusChime() {
  SynthSound sound(0.45);
  const double pitches[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) {
    sound.Add(Voice{.start = 0.05 * i, .length = 0.45 - 0.05 * i, .pitch = pitches[i], .gain = 0.35,
                    .envelope = {.attack = 0.002, .decay = 0.12},
                    .partials = {{1, 1}, {2.76, 0.3, 0.05}, {5.4, 0.12, 0.02}}});
  }
  sound.Finish(0.6);
  return sound;
}

// Blots are removed: a bubble's pop, its pitch shooting up.
SynthSound RemovalPop() {
  SynthSound sound(0.09);
  sound.Add(Voice{.length = 0.09, .pitch = 420, .glideTo = 1700, .glideTime = 0.02, .gain = 0.8,
                  .envelope = {.attack = 0.001, .decay = 0.018}, .partials = {{1, 1}, {2, 0.15, 0.01}}});
  sound.Add(Hiss{.length = 0.012, .lowCut = 1000, .highCut = 6000, .gain = 0.7,
                 .envelope = {.attack = 0.0003, .decay = 0.002}, .seed = 53});
  sound.Finish(0.6);
  return sound;
}

// A soft square-ish timbre for the tunes.
const std::vector<Partial> Hollow = {{1, 1}, {3, 0.3}, {5, 0.12}, {7, 0.05}};

// A life is lost: three falling notes (G, E, C) and a long low G that sags.
SynthSound LifeLostTune() {
  SynthSound sound(1.3);
  const double pitches[] = {784.0, 659.3, 523.3};
  for (int i = 0; i < 3; ++i) {
    sound.Add(Voice{.start = 0.17 * i, .length = 0.16, .pitch = pitches[i], .gain = 0.5,
                    .envelope = {.attack = 0.01, .decay = 0.3, .release = 0.04}, .partials = Hollow});
  }
  sound.Add(Voice{.start = 0.51, .length = 0.75, .pitch = 392.0, .glideTo = 300.0, .glideTime = 0.5,
                  .vibratoDepth = 0.015, .vibratoRate = 5.5, .gain = 0.55,
                  .envelope = {.attack = 0.01, .decay = 0.5, .release = 0.2}, .partials = Hollow});
  sound.Finish(0.5);  // held notes: a lower peak sounds as loud as the short effects
  return sound;
}

// Releasing a button: a crisp, tiny click.
SynthSound ButtonClick() {
  SynthSound sound(0.045);
  sound.Add(Voice{.length = 0.045, .pitch = 1850, .gain = 0.5, .envelope = {.attack = 0.0005, .decay = 0.006}});
  sound.Add(Voice{.length = 0.045, .pitch = 950, .gain = 0.4, .envelope = {.attack = 0.0005, .decay = 0.01}});
  sound.Add(Hiss{.length = 0.01, .lowCut = 2000, .highCut = 9000, .gain = 0.8,
                 .envelope = {.attack = 0.0002, .decay = 0.0015}, .seed = 71});
  sound.Finish(0.5);
  return sound;
}

// The game is over: four sinking brass notes, the last one long and wavering.
SynthSound GameOverSting() {
  SynthSound sound(1.95);
  const double pitches[] = {293.66, 277.18, 261.63, 246.94};
  const std::vector<Partial> brass = {{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.18}, {6, 0.12}};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    sound.Add(Voice{.start = 0.32 * i, .length = last ? 0.95 : 0.3, .pitch = 0.93 * pitches[i],
                    .glideTo = pitches[i], .glideTime = 0.04, .vibratoDepth = last ? 0.012 : 0.0,
                    .vibratoRate = 5.0, .gain = 0.4,
                    .envelope = {.attack = 0.02, .decay = last ? 0.9 : 0.0, .release = last ? 0.3 : 0.05},
                    .partials = brass});
  }
  sound.LowPass(2500);
  sound.Finish(0.5);
  return sound;
}

// A screen opens or closes: a sheet of paper rustling, crinkles over a soft swish.
SynthSound PaperRustle() {
  constexpr double Length = 0.38;
  SynthSound sound(Length);
  sound.Add(Hiss{.length = Length, .lowCut = 700, .highCut = 5000, .gain = 0.35,
                 .envelope = {.attack = 0.08, .release = 0.15}, .seed = 101});
  NoiseSource grains(97);
  for (std::uint32_t i = 0; i < 26; ++i) {
    const double start = grains.Uniform(0.0, Length - 0.05);
    const double length = grains.Uniform(0.006, 0.03);
    const double swell = std::sin(std::numbers::pi * start / (Length - 0.02));  // loudest mid-way
    sound.Add(Hiss{.start = start, .length = length, .lowCut = 1800, .highCut = 8000,
                   .gain = grains.Uniform(0.3, 1.0) * swell,
                   .envelope = {.attack = 0.0008, .decay = length / 3, .release = 0.003}, .seed = 200 + i});
  }
  sound.Finish(0.5);
  return sound;
}

}  // namespace

bool WriteSounds(const std::filesystem::path& wavDir) {
  using asset::GameSound;
  using asset::InterfaceSound;
  const std::pair<GameSound, SynthSound (*)()> gameSounds[] = {
      {GameSound::ColourBlip, ColourBlip}, {GameSound::Knock, DullKnock},          {GameSound::WallTick, WallTick},
      {GameSound::EraserBounce, EraserBounce}, {GameSound::BonusChime, BonusChime}, {GameSound::RemovalPop, RemovalPop},
      {GameSound::LifeLost, LifeLostTune}};
  const std::pair<InterfaceSound, SynthSound (*)()> interfaceSounds[] = {
      {InterfaceSound::Click, ButtonClick}, {InterfaceSound::GameOver, GameOverSting},
      {InterfaceSound::OpenClose, PaperRustle}};
  for (const auto& [name, make] : gameSounds) {
    if (!make().Write(wavDir / asset::FileName(name))) return false;
  }
  for (const auto& [name, make] : interfaceSounds) {
    if (!make().Write(wavDir / asset::FileName(name))) return false;
  }
  return true;
}

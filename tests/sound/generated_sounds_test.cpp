// The sound files the build synthesises into the game folder, checked as files and
// played through the real SDL mixer on its dummy driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "sound/sound.h"

namespace {

struct GeneratedSound {
  const char* name;
  double maxSeconds;
};

// The two tunes may run longer than the effects.
const GeneratedSound Sounds[] = {{"g0", 0.5}, {"g1", 0.5}, {"g2", 0.5}, {"g3", 0.5}, {"g4", 0.5},
                                  {"g5", 0.5}, {"g6", 2.0}, {"i0", 0.5}, {"i1", 2.5}, {"i2", 0.5}};

std::string PathOf(const GeneratedSound& sound) {
  return std::string(BLOTRIX_GAME_DIR) + "/wav/" + sound.name + ".wav";
}

std::vector<std::uint8_t> ReadGenerated(const GeneratedSound& sound) {
  auto bytes = ReadSoundFile(PathOf(sound));
  EXPECT_TRUE(bytes) << PathOf(sound) << " is made by the game_assets target";
  return bytes.value_or(std::vector<std::uint8_t>{});
}

std::int16_t SampleAt(std::span<const std::uint8_t> samples, std::size_t index) {
  return static_cast<std::int16_t>(samples[2 * index] | samples[2 * index + 1] << 8);
}

TEST(GeneratedSounds, AreCanonicalShortCleanAndUnclipped) {
  for (const GeneratedSound& sound : Sounds) {
    SCOPED_TRACE(sound.name);
    const std::vector<std::uint8_t> bytes = ReadGenerated(sound);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    const std::uint32_t dataSize = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | bytes[43] << 24;
    EXPECT_EQ(dataSize, bytes.size() - 44);

    const auto wav = platform::ParseWavImage(bytes);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format.formatTag, 1);
    EXPECT_EQ(wav->format.channels, 1);
    EXPECT_EQ(wav->format.bitsPerSample, 16);
    const std::size_t count = wav->samples.size() / 2;
    EXPECT_LE(static_cast<double>(count) / wav->format.samplesPerSecond, sound.maxSeconds);

    int loudest = 0;
    for (std::size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(int{SampleAt(wav->samples, i)}));
    EXPECT_LT(loudest, 32767);  // headroom: nothing clips
    EXPECT_GT(loudest, 8000);   // and it can be heard
    // Both ends at rest, so starting or cutting it off doesn't click.
    EXPECT_LT(std::abs(SampleAt(wav->samples, 0)), 100);
    EXPECT_LT(std::abs(SampleAt(wav->samples, count - 1)), 100);
  }
}

// Runs SDL's audio on the dummy driver: it mixes in real time but outputs nothing.
class SdlSoundTest : public ::testing::Test {
protected:
  void SetUp() override { UseDriver("dummy"); }
  void TearDown() override {
    audio.reset();
    if (savedDriver_) {
      setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  void UseDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER"); old && !savedDriver_) savedDriver_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
    audio = std::make_unique<platform::SdlAudio>();
  }

  std::unique_ptr<platform::SdlAudio> audio;

private:
  std::optional<std::string> savedDriver_;
};

TEST_F(SdlSoundTest, GeneratedSoundsBecomeDeviceSoundsAndPlay) {
  Sound holder(*audio);
  ASSERT_TRUE(holder.Enable(true));
  auto device = audio->OpenDevice();
  ASSERT_TRUE(device);
  std::vector<std::unique_ptr<platform::DeviceSound>> playing;
  for (int index = 0; index < std::ssize(Sounds); ++index) {
    const GeneratedSound& sound = Sounds[index];
    SCOPED_TRACE(sound.name);
    EXPECT_TRUE(holder.Load(index, PathOf(sound)));
    const std::vector<std::uint8_t> bytes = ReadGenerated(sound);
    const auto wav = platform::ParseWavImage(bytes);
    ASSERT_TRUE(wav);
    auto deviceSound = device->CreateSound(sound.name, wav->format, static_cast<std::uint32_t>(wav->samples.size()));
    ASSERT_TRUE(deviceSound);
    EXPECT_TRUE(deviceSound->SetSamples(wav->samples));
    deviceSound->Play(false);
    playing.push_back(std::move(deviceSound));
  }
  // The two tunes last over a second, so they are surely still sounding together.
  EXPECT_TRUE(playing[6]->IsPlaying());
  EXPECT_TRUE(playing[8]->IsPlaying());
  // Through the holder: device sounds and the simple player alike.
  for (int number : {0, 6, 8, 9}) holder.Play(number, true);
  audio->PlayWav("i1", ReadGenerated(Sounds[8]), true);
}

TEST_F(SdlSoundTest, WithoutAnAudioDeviceEverythingIsSilent) {
  UseDriver("no-such-driver");
  EXPECT_FALSE(audio->OpenDevice());
  Sound holder(*audio);
  EXPECT_FALSE(holder.Enable(true));
  ASSERT_TRUE(holder.Load(0, PathOf(Sounds[0])));
  holder.Play(0, true);
  audio->PlayWav("g0", ReadGenerated(Sounds[0]), true);
}

}  // namespace

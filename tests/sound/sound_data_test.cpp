/*
 * Tests SoundData against a headless audio device. Open reads a canonical WAV written into a
 * scratch folder, and Read copies the data in order and pads a short read with silence. Rewind
 * returns to the start, and CreateBuffer followed by Fill makes a device sound and loads it.
 */
#include "sound/sound_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_audio.h"
#include "sound/wav_fixture.h"

namespace {

class SoundDataTest : public ::testing::Test {
protected:
  platform::HeadlessAudio audio;
  // Initialised from audio, which is declared first and so is already constructed.
  std::unique_ptr<platform::AudioDevice> device = audio.OpenDevice();
  ScratchDir folder;
};

TEST_F(SoundDataTest, ShortReadIsPaddedWithTheSilenceOfItsSampleWidth) {
  struct Case {
    std::uint16_t bits;
    std::uint8_t silence;
  };
  // Silence is the midpoint 128 for unsigned 8-bit PCM and 0 for signed 16-bit PCM.
  for (const Case c : {Case{8, 128}, Case{16, 0}}) {
    SCOPED_TRACE(c.bits);
    SoundData data(*device);
    ASSERT_TRUE(data.Open(folder.Write("short.wav", CanonicalWav(Samples(6), {.bits = c.bits}))));
    EXPECT_EQ(data.DataSize(), 6u);

    // Prefilling with 0x55 shows which bytes each Read wrote.
    std::vector<std::uint8_t> first(4, 0x55), rest(4, 0x55), after(4, 0x55);
    EXPECT_EQ(data.Read(first), 4u);
    EXPECT_EQ(first, Samples(4));
    EXPECT_EQ(data.Read(rest), 2u);
    EXPECT_EQ(rest, (std::vector<std::uint8_t>{5, 6, c.silence, c.silence}));
    EXPECT_EQ(data.Read(after), 0u);  // at the end: nothing copied, nothing padded
    EXPECT_EQ(after, std::vector<std::uint8_t>(4, 0x55));

    data.Rewind();
    std::vector<std::uint8_t> whole(10, 0x55);
    EXPECT_EQ(data.Read(whole), 6u);
    EXPECT_EQ(whole, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, c.silence, c.silence, c.silence, c.silence}));
  }
}

TEST_F(SoundDataTest, OpenTrustsTheDataSizeOnlyAsFarAsTheFileGoes) {
  std::vector<std::uint8_t> oneShort = CanonicalWav(Samples(8));
  oneShort.pop_back();
  SoundData data(*device);
  ASSERT_TRUE(data.Open(folder.Write("exact.wav", CanonicalWav(Samples(8)))));
  EXPECT_EQ(data.DataSize(), 8u);
  // The header claims 8 data bytes but only 7 follow, so Open fails and resets the size to 0. 43
  // bytes cannot even hold the 44-byte header.
  EXPECT_FALSE(data.Open(folder.Write("short.wav", oneShort)));
  EXPECT_EQ(data.DataSize(), 0u);
  std::vector<std::uint8_t> into(4);
  EXPECT_EQ(data.Read(into), 0u);
  EXPECT_FALSE(data.Open(folder.Write("tiny.wav", std::vector<std::uint8_t>(43, 0))));
  EXPECT_FALSE(data.Open(folder.PathOf("missing.wav")));
}

TEST_F(SoundDataTest, RefusedFormatMakesNoDeviceSound) {
  SoundData data(*device);
  // Format tag 2 is refused, and Fill then has no device sound to load.
  EXPECT_FALSE(data.CreateBuffer(folder.Write("adpcm.wav", CanonicalWav(Samples(8), {.formatTag = 2}))));
  EXPECT_FALSE(data.Fill());
  const std::string good = folder.Write("good.wav", CanonicalWav(Samples(8)));
  ASSERT_TRUE(data.CreateBuffer(good));
  EXPECT_TRUE(data.Fill());
  EXPECT_EQ(audio.DeviceSamples(good), Samples(8));
}

}  // namespace

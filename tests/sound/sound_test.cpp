/*
 * Tests Sound against a headless audio backend that records every play it receives. The fixture
 * owns the backend and writes two distinct WAV files into the test's scratch folder. Each test
 * loads numbers, switches the device with Enable or the enabled flag, and plays. It then checks
 * each record's path (device or simple player), file, whether it started and whether it restarted.
 * PlayOnce and Started read those records so a test can compare them in one expression.
 */
#include "sound/sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/headless_audio.h"
#include "sound/wav_fixture.h"

namespace {

using Path = platform::HeadlessAudio::Path;

class SoundTest : public ::testing::Test {
protected:
  // Plays the number and returns what the headless backend saw (nothing: an empty record).
  platform::HeadlessAudio::PlayRecord PlayOnce(Sound& sound, int number, bool restart) {
    // Comparing the record count before and after the play tells a play that Sound dropped, which
    // yields an empty record, from one the backend received, which must add exactly one record.
    const std::size_t before = audio->Plays().size();
    sound.Play(number, restart);
    if (audio->Plays().size() == before) return {};
    EXPECT_EQ(audio->Plays().size(), before + 1);
    return audio->Plays().back();
  }

  // One flag per recorded play, in order, so a test can check a whole run of plays in one
  // comparison.
  std::vector<bool> Started() const {
    std::vector<bool> started;
    for (const auto& play : audio->Plays()) started.push_back(play.started);
    return started;
  }

  // Members initialise in declaration order: ownAudio before the raw pointer taken from it, and
  // folder before the two paths written into it; reordering them would use them before they exist.
  std::unique_ptr<platform::HeadlessAudio> ownAudio = std::make_unique<platform::HeadlessAudio>();
  platform::HeadlessAudio* audio = ownAudio.get();
  ScratchDir folder;
  // The click has 64 samples counting from 1 and the pop 32 counting from 100, so their bytes
  // differ and DeviceSamples can tell them apart.
  const std::string clickPath = folder.Write("click.wav", CanonicalWav(Samples(64)));
  const std::string popPath = folder.Write("pop.wav", CanonicalWav(Samples(32, 100)));
};

// Playing before Enable, playing a number never loaded (0) and playing one past the loaded one (2)
// must all leave the backend's records empty.
TEST_F(SoundTest, NumberNeverLoadedPlaysNothing) {
  Sound sound(*audio);
  sound.Play(0, true);
  ASSERT_TRUE(sound.Enable(true));
  ASSERT_TRUE(sound.Load(1, clickPath));
  sound.Play(0, true);
  sound.Play(2, false);
  EXPECT_TRUE(audio->Plays().empty());
}

TEST_F(SoundTest, SwitchOffSilencesBothPathsAndOnAgainPlaysWithoutReloading) {
  // Runs once with the device available and once without; Enable(true) reports whether the device
  // was taken, and setting enabled directly silences both paths without unloading the sound.
  for (const bool device : {true, false}) {
    SCOPED_TRACE(device ? "device" : "simple player");
    audio->SetDeviceAvailable(device);
    audio->ClearPlays();
    Sound sound(*audio);
    EXPECT_EQ(sound.Enable(true), device);
    ASSERT_TRUE(sound.Load(0, clickPath));
    sound.enabled = false;
    sound.Play(0, true);
    EXPECT_TRUE(audio->Plays().empty());
    sound.enabled = true;
    const auto play = PlayOnce(sound, 0, false);
    EXPECT_EQ(play.path, device ? Path::Device : Path::Player);
    EXPECT_EQ(play.sound, clickPath);
    EXPECT_TRUE(play.started);
  }
}

// The expected flags trace the calls: the first play starts; the repeat without restart finds it
// still sounding and does not start; the pop starts alongside it; the restart starts again with
// its restart flag set (record 3); after FinishSounds the plain play starts afresh.
TEST_F(SoundTest, DeviceSoundGoesOnWithoutRestartAndStartsAgainWithIt) {
  Sound sound(*audio);
  ASSERT_TRUE(sound.Enable(true));
  ASSERT_TRUE(sound.Load(0, clickPath));
  ASSERT_TRUE(sound.Load(1, popPath));
  sound.Play(0, false);
  sound.Play(0, false);  // still sounding: heard once
  sound.Play(1, false);  // a different number sounds together with it
  sound.Play(0, true);   // from its beginning again
  audio->FinishSounds();
  sound.Play(0, false);  // played out: starts afresh
  EXPECT_EQ(Started(), (std::vector<bool>{true, false, true, true, true}));
  for (const auto& play : audio->Plays()) EXPECT_EQ(play.path, Path::Device);
  EXPECT_EQ(audio->Plays()[2].sound, popPath);
  EXPECT_TRUE(audio->Plays()[3].restart);
}

// Without a device one sound plays at a time: the pop without restart is recorded but not started
// while the click sounds, the pop with restart starts, and after FinishSounds the click starts
// again.
TEST_F(SoundTest, SimplePlayerSoundsOneThingAtATime) {
  audio->SetDeviceAvailable(false);
  Sound sound(*audio);
  EXPECT_FALSE(sound.Enable(true));
  ASSERT_TRUE(sound.Load(0, clickPath));
  ASSERT_TRUE(sound.Load(1, popPath));
  sound.Play(0, false);
  sound.Play(1, false);  // dropped while the click sounds
  sound.Play(1, true);   // cuts the click off
  audio->FinishSounds();
  sound.Play(0, false);
  EXPECT_EQ(Started(), (std::vector<bool>{true, false, true, true}));
  for (const auto& play : audio->Plays()) EXPECT_EQ(play.path, Path::Player);
}

// Enable(false) returns true and leaves the device closed even before any Enable(true); a repeated
// Enable(true) keeps it open, and each switch moves the next play of the same loaded sound to the
// matching path.
TEST_F(SoundTest, EnableTwiceChangesNothingAndOffMovesSoundsToThePlayer) {
  Sound sound(*audio);
  ASSERT_TRUE(sound.Load(0, clickPath));
  EXPECT_TRUE(sound.Enable(false));
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_TRUE(sound.Enable(true));
  EXPECT_TRUE(sound.Enable(true));
  EXPECT_TRUE(audio->DeviceOpen());
  EXPECT_EQ(PlayOnce(sound, 0, true).path, Path::Device);

  EXPECT_TRUE(sound.Enable(false));
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_EQ(PlayOnce(sound, 0, true).path, Path::Player);
  EXPECT_TRUE(sound.Enable(true));
  EXPECT_EQ(PlayOnce(sound, 0, true).path, Path::Device);
}

// Sounds loaded while the device is off play through the player; once Enable(true) opens it, both
// play there, and the device must hold exactly the sample bytes written into each file.
TEST_F(SoundTest, LoadsBeforeEnableGetTheirDeviceSoundsThen) {
  Sound sound(*audio);
  ASSERT_TRUE(sound.Load(0, clickPath));
  ASSERT_TRUE(sound.Load(1, popPath));
  EXPECT_EQ(PlayOnce(sound, 1, true).path, Path::Player);
  ASSERT_TRUE(sound.Enable(true));
  EXPECT_EQ(PlayOnce(sound, 0, true).path, Path::Device);
  EXPECT_EQ(PlayOnce(sound, 1, true).path, Path::Device);
  EXPECT_EQ(audio->DeviceSamples(clickPath), Samples(64));
  EXPECT_EQ(audio->DeviceSamples(popPath), Samples(32, 100));
}

// Leaving the inner scope destroys sound, after which the backend must report the device closed.
TEST_F(SoundTest, DestroyingTheHolderReleasesTheDevice) {
  {
    Sound sound(*audio);
    ASSERT_TRUE(sound.Enable(true));
    ASSERT_TRUE(sound.Load(0, clickPath));
  }
  EXPECT_FALSE(audio->DeviceOpen());
}

// Which path a file takes once loaded with the device on, and whether it sounds.
TEST_F(SoundTest, HeaderDecidesThePath) {
  std::vector<std::uint8_t> extraChunkFirst = CanonicalWav(Samples(16));
  const std::vector<std::uint8_t> listChunk = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
  // Offset 12 is just after the RIFF tag, its size and the WAVE tag, so the LIST chunk now comes
  // before the fmt chunk.
  extraChunkFirst.insert(extraChunkFirst.begin() + 12, listChunk.begin(), listChunk.end());
  std::vector<std::uint8_t> oneShort = CanonicalWav(Samples(40));
  // Dropping the last byte leaves 39 sample bytes while the header still claims 40.
  oneShort.pop_back();
  std::vector<std::uint8_t> trailing = CanonicalWav(Samples(40));
  trailing.insert(trailing.end(), {9, 9, 9, 9});
  std::vector<std::uint8_t> cutHeader = CanonicalWav({});
  // Thirty bytes end inside the format chunk, before the data tag that starts at byte 36.
  cutHeader.resize(30);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Path path;
    bool sounds;
  };
  // Only the exact image and the one with bytes after its samples reach the device; the rest fall
  // back to the player, and the last field says whether the backend reports the play as started.
  const std::vector<Case> cases = {
      {"exactly 44 + N bytes", CanonicalWav(Samples(40)), Path::Device, true},
      {"bytes after the samples", trailing, Path::Device, true},
      {"one byte short: the player plays what is there", oneShort, Path::Player, true},
      {"absurd data size", CanonicalWav(Samples(40), {}, 0xFFFFFFF0u), Path::Player, true},
      {"no samples", CanonicalWav({}), Path::Player, false},
      {"a chunk before the format", extraChunkFirst, Path::Player, true},
      {"24-bit samples", CanonicalWav(Samples(30), {.bits = 24}), Path::Player, false},
      {"header cut short", cutHeader, Path::Player, false},
      {"not a WAV file", std::vector<std::uint8_t>(100, 'x'), Path::Player, false},
      {"empty file", {}, Path::Player, false},
  };
  Sound sound(*audio);
  ASSERT_TRUE(sound.Enable(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same file and loads it into number 0, so each successful Load
    // replaces the previous case's entry.
    ASSERT_TRUE(sound.Load(0, folder.Write("case.wav", c.bytes)));
    // Ends whatever the previous case left sounding, so each case's play starts from silence.
    audio->FinishSounds();
    const auto play = PlayOnce(sound, 0, true);
    EXPECT_EQ(play.path, c.path);
    EXPECT_EQ(play.started, c.sounds);
  }
  // The device takes exactly the samples the header counts.
  const std::string trailingPath = folder.Write("trailing.wav", trailing);
  ASSERT_TRUE(sound.Load(0, trailingPath));
  // The four trailing bytes are left out: the device holds only the 40 samples the header counts.
  EXPECT_EQ(audio->DeviceSamples(trailingPath), Samples(40));
}

TEST_F(SoundTest, FailedLoadLeavesTheTableAlone) {
  Sound sound(*audio);
  ASSERT_TRUE(sound.Enable(true));
  // A missing file and a directory both fail, and number 0 stays unplayable.
  EXPECT_FALSE(sound.Load(0, folder.PathOf("missing.wav")));
  EXPECT_FALSE(sound.Load(0, folder.Path().string()));  // a folder, not a file
  sound.Play(0, true);
  EXPECT_TRUE(audio->Plays().empty());

  ASSERT_TRUE(sound.Load(0, clickPath));
  // A failed load over an existing entry keeps the click that was there.
  EXPECT_FALSE(sound.Load(0, folder.PathOf("missing.wav")));
  EXPECT_EQ(PlayOnce(sound, 0, true).sound, clickPath);
  ASSERT_TRUE(sound.Load(0, popPath));  // a good load replaces the entry
  EXPECT_EQ(PlayOnce(sound, 0, true).sound, popPath);
}

TEST_F(SoundTest, OversizedFileIsNotRead) {
  const auto path = folder.Path() / "huge.wav";
  folder.Write("huge.wav", CanonicalWav(Samples(64)));
  // resize_file pads the valid image with zero bytes up to one past MaxSoundFileBytes, so size is
  // what sets it apart from a file that loads.
  std::filesystem::resize_file(path, MaxSoundFileBytes + 1);
  Sound sound(*audio);
  EXPECT_FALSE(sound.Load(0, path.string()));
}

TEST_F(SoundTest, InterfaceSoundsComeFromTheWavFolder) {
  for (int number = 0; number < 3; ++number) {
    folder.Write("wav/i" + std::to_string(number) + ".wav", CanonicalWav(Samples(8 + number)));
  }
  // The sounds load from wav/i<number>.wav relative to the current directory, so the test moves
  // into the scratch folder only for the load and moves back before the checks run.
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  Sound sound(*audio);
  LoadInterfaceSounds(sound, GameFolder{});
  std::filesystem::current_path(home);
  for (int number = 0; number < 3; ++number) {
    // Each number from 0 to 2 must play on the device under the relative path it was loaded from.
    const auto play = PlayOnce(sound, number, false);
    EXPECT_EQ(play.path, Path::Device);
    EXPECT_EQ(play.sound, "wav/i" + std::to_string(number) + ".wav");
  }
}

}  // namespace

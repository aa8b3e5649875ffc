#pragma once
// Framed-screen tests: frame pictures made in memory (each piece half see-through),
// and the interface sounds recorded together with how many copies to the window had
// been made when each one started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/shared_images.h"
#include "platform/audio.h"
#include "platform/headless_audio.h"
#include "sound/sound.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

struct SoundPlay {
  int sound;
  bool restart;
  int presentsBefore;  // window copies made before the sound started
};

// Plays nothing: notes each sound with the window's copy count at that moment.
class SoundRecorder final : public platform::AudioBackend {
public:
  explicit SoundRecorder(const platform::HeadlessPlatform& machine, std::vector<SoundPlay>& plays)
      : machine_(machine), plays_(plays) {}
  std::unique_ptr<platform::AudioDevice> OpenDevice() override { return nullptr; }
  void PlayWav(const std::string& name, std::span<const std::uint8_t>, bool restart) override {
    plays_.push_back({name.back() - '0', restart, machine_.PresentCount()});
  }

private:
  const platform::HeadlessPlatform& machine_;
  std::vector<SoundPlay>& plays_;
};

class MenuTest : public HeadlessTest {
protected:
  // Frame pieces: opaque in these colours, see-through (keyed) elsewhere.
  static constexpr std::uint32_t kKey = 0x00FF00;
  static constexpr std::uint32_t kLeft = 0x0000A0, kTop = 0x0000B0, kRight = 0x0000C0, kBottom = 0x0000D0,
                                 kCorner = 0x0000E0, kSheet = 0x0000F0;

  void SetUp() override {
    HeadlessTest::SetUp();
    InterfaceSound.Enable(false);
    platform::InstallAudio(std::make_unique<SoundRecorder>(*machine, plays));
    InterfaceSound.enabled = true;
    for (int number = 0; number < 3; ++number) {
      // Without a device the bytes are only handed to the player, which here records the
      // name: its last character is the sound's number.
      InterfaceSound.Load(number, sounds_.Write("i" + std::to_string(number), "sound"));
    }
    InstallFramePictures();
  }
  void TearDown() override {
    BackgroundImages.clear();
    ButtonImages.clear();
    InterfaceSound = Sound();
    platform::InstallAudio(std::make_unique<platform::HeadlessAudio>());
    HeadlessTest::TearDown();
  }

  // A piece of width x height whose pixels are see-through where `clear` says so.
  static std::unique_ptr<Sprite> Piece(int width, int height, std::uint32_t colour,
                                       const std::function<bool(int, int)>& clear) {
    auto image = std::make_unique<Bitmap>();
    image->Allocate(width, height, colour);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (clear(x, y)) image->SetPixel(x, y, kKey);
    image->SetColorKey(kKey);
    auto sprite = std::make_unique<Sprite>();
    sprite->AddFrame(std::move(image));
    return sprite;
  }

  // Pieces 10 pixels thick, their outer half see-through; a 20 x 20 corner open at its
  // bottom right; a 60 x 40 confirmation sheet with a see-through 5-pixel border.
  static void InstallFramePictures() {
    BackgroundImages.resize(kBackgroundImageCount);
    BackgroundImages[0] = Piece(20, 20, kCorner, [](int x, int y) { return x >= 10 && y >= 10; });
    BackgroundImages[1] = Piece(10, 60, kLeft, [](int x, int) { return x < 5; });
    BackgroundImages[2] = Piece(100, 10, kTop, [](int, int y) { return y < 5; });
    BackgroundImages[3] = Piece(10, 60, kRight, [](int x, int) { return x >= 5; });
    BackgroundImages[4] = Piece(100, 10, kBottom, [](int, int y) { return y >= 5; });
    BackgroundImages[42] = Piece(60, 40, kSheet, [](int x, int y) { return x < 5 || y < 5 || x >= 55 || y >= 35; });
  }

  std::vector<SoundPlay> plays;

private:
  ScratchDir sounds_;
};

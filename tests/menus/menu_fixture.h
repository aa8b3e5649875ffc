#pragma once
// Framed-screen tests: frame pictures made in memory (each piece half see-through),
// and the interface sounds recorded together with how many copies to the window had
// been made when each one started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless_audio.h"
#include "shell/shared_images.h"
#include "shell/window.h"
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
  void SetVolume(int) override {}

private:
  const platform::HeadlessPlatform& machine_;
  std::vector<SoundPlay>& plays_;
};

class MenuTest : public HeadlessTest {
protected:
  // Frame pieces: opaque in these colours, see-through (keyed) elsewhere.
  static constexpr std::uint32_t Key = 0x00FF00;
  static constexpr std::uint32_t Left = 0x0000A0, Top = 0x0000B0, Right = 0x0000C0, Bottom = 0x0000D0,
                                 Corner = 0x0000E0, Sheet = 0x0000F0;

  void SetUp() override {
    HeadlessTest::SetUp();
    machine->UseAudio(std::make_unique<SoundRecorder>(*machine, plays));
  }

  // A piece of width x height whose pixels are see-through where `clear` says so.
  static std::unique_ptr<Sprite> Piece(int width, int height, std::uint32_t colour,
                                       const std::function<bool(int, int)>& clear) {
    auto image = std::make_unique<Bitmap>();
    image->Allocate(width, height, colour);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (clear(x, y)) image->SetPixel(x, y, Key);
    image->SetColorKey(Key);
    auto sprite = std::make_unique<Sprite>();
    sprite->AddFrame(std::move(image));
    return sprite;
  }

  // Gives the window the recorded interface sounds and the frame pictures.
  void Equip(Window& window) {
    for (int number = 0; number < 3; ++number) {
      // Without a device the bytes are only handed to the player, which here records the
      // name: its last character is the sound's number.
      window.interfaceSound.Load(number, sounds_.Write("i" + std::to_string(number), "sound"));
    }
    InstallFramePictures(window.sharedImages);
  }

  // Pieces 10 pixels thick, their outer half see-through; a 20 x 20 corner open at its
  // bottom right; a 60 x 40 confirmation sheet with a see-through 5-pixel border.
  static void InstallFramePictures(SharedImages& images) {
    auto& backgrounds = images.backgrounds;
    backgrounds.resize(SharedImages::BackgroundCount);
    backgrounds[0] = Piece(20, 20, Corner, [](int x, int y) { return x >= 10 && y >= 10; });
    backgrounds[1] = Piece(10, 60, Left, [](int x, int) { return x < 5; });
    backgrounds[2] = Piece(100, 10, Top, [](int, int y) { return y < 5; });
    backgrounds[3] = Piece(10, 60, Right, [](int x, int) { return x >= 5; });
    backgrounds[4] = Piece(100, 10, Bottom, [](int, int y) { return y >= 5; });
    backgrounds[42] = Piece(60, 40, Sheet, [](int x, int y) { return x < 5 || y < 5 || x >= 55 || y >= 35; });
  }

  std::vector<SoundPlay> plays;

private:
  ScratchDir sounds_;
};

#pragma once
// Sound through SDL2_mixer. Every device sound has a mixer channel of its own and the
// simple player one more. Without an audio device the game stays silent.

#include <memory>

#include "platform/audio.h"

namespace platform {

class SdlAudio final : public AudioBackend {
public:
  SdlAudio();
  ~SdlAudio() override;

  // Opens the mixer on first use and closes it when the last device is released.
  std::unique_ptr<AudioDevice> OpenDevice() override;
  // Sounds only while a device is open.
  void PlayWav(const std::string& name, std::span<const std::uint8_t> image, bool restart) override;
  void SetVolume(int percent) override;

  class Mixer;

private:
  std::shared_ptr<Mixer> mixer_;
};

}  // namespace platform

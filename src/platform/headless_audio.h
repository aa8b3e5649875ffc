#pragma once
// Audio for tests and tools: nothing sounds, every play is recorded. A sound that
// started counts as sounding until the test lets all sounds play out.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

class HeadlessAudio final : public AudioBackend {
public:
  enum class Path { Device, Player };

  struct PlayRecord {
    Path path = Path::Device;
    std::string sound;     // the device sound's name or the name given to the player
    bool restart = false;
    bool started = false;  // the sound began from its start (false: it went on, or was dropped)
    int volume = 100;      // percent, as set when it was asked for
  };

  HeadlessAudio();

  std::unique_ptr<AudioDevice> OpenDevice() override;
  void PlayWav(const std::string& name, std::span<const std::uint8_t> image, bool restart) override;
  void SetVolume(int percent) override;

  // Without a device OpenDevice fails, as on a machine with no sound card.
  void SetDeviceAvailable(bool available);
  bool DeviceOpen() const;
  // The latest plays, oldest first (only the last few thousand are kept).
  const std::deque<PlayRecord>& Plays() const;
  void ClearPlays();
  // Every sound that is sounding ends now.
  void FinishSounds();
  // The samples last given to the device sound of this name; empty when none.
  std::vector<std::uint8_t> DeviceSamples(const std::string& name) const;

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace platform

#pragma once
// Numbered sound effects. Each number plays through a device sound of its own while
// the device is on, otherwise through the one-voice simple player. Sound never
// reports a failure: a sound that can't be had is silent.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/game_folder.h"
#include "platform/audio.h"
#include "sound/sound_data.h"

class Sound {
public:
  struct WavInfoStruct {
    std::string name;                   // the path the sound was loaded from
    std::vector<std::uint8_t> image;    // the whole file, for the simple player
    std::unique_ptr<SoundData> buffer; // the device sound, while the device is on
  };

  // Sounds play through this backend, which must outlive the Sound.
  explicit Sound(platform::AudioBackend& audio) : audio_(audio) {}

  // Turns the buffered device on or off. Turning on makes device sounds for every
  // number already loaded; false when there is no device (sounds then go through
  // the simple player).
  bool Enable(bool on);
  // Reads the file and enters it under the number, replacing what was there.
  bool Load(int number, const std::string& path);
  // Fire and forget. With restart, a sound still sounding starts again from its beginning.
  void Play(int number, bool restart);

  bool enabled = true;  // the sound switch: when off, nothing plays

private:
  std::unique_ptr<SoundData> MakeDeviceSound(const std::string& path);

  platform::AudioBackend& audio_;
  std::unique_ptr<platform::AudioDevice> device_;  // held while the device is on
  std::map<int, WavInfoStruct> sounds_;            // declared after the device: destroyed first
};

// The interface sounds of the menus and the game screen, each under its number of
// asset::InterfaceSound. Turns the sound's device on first.
void LoadInterfaceSounds(Sound& sound, const GameFolder& folder);

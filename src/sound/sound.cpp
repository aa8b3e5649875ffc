/*
 * Keeps numbered sounds together with their file bytes for the simple player. While the audio
 * device is open, each sound also has a device sound of its own. Enable switches between the two
 * paths, and Play uses the device sound when there is one.
 */
#include "sound/sound.h"

#include "data/assets.h"
#include "data/game_folder.h"

bool Sound::Enable(bool on) {
  if (on == (device_ != nullptr)) return true;
  if (!on) {
    // Device sounds are released before the device they were made on.
    for (auto& [number, sound] : sounds_) sound.buffer.reset();
    device_.reset();
    return true;
  }
  device_ = audio_.OpenDevice();
  if (!device_) return false;
  for (auto& [number, sound] : sounds_) sound.buffer = MakeDeviceSound(sound.name);
  return true;
}

bool Sound::Load(int number, const std::string& path) {
  auto image = ReadSoundFile(path);
  if (!image) return false;
  WavInfoStruct& sound = sounds_[number];
  sound = {path, std::move(*image), nullptr};
  // The file is read once here and again by the device sound from the same path.
  if (device_) sound.buffer = MakeDeviceSound(path);
  return true;
}

void Sound::Play(int number, bool restart) {
  const auto found = sounds_.find(number);
  if (found == sounds_.end() || !enabled) return;
  WavInfoStruct& sound = found->second;
  if (device_ && sound.buffer) {
    sound.buffer->Play(restart);
  } else {
    audio_.PlayWav(sound.name, sound.image, restart);
  }
}

std::unique_ptr<SoundData> Sound::MakeDeviceSound(const std::string& path) {
  auto data = std::make_unique<SoundData>(*device_);
  if (!data->CreateBuffer(path)) return nullptr;
  data->Fill();
  return data;
}

void LoadInterfaceSounds(Sound& sound, const GameFolder& folder) {
  sound.Enable(true);
  for (int number = 0; number < static_cast<int>(asset::InterfaceSound::Count); ++number) {
    sound.Load(number, folder.File(asset::Path(asset::InterfaceSound{number})));
  }
}

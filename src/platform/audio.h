#pragma once
// The game's view of sound output: a buffered device that mixes many sounds, each
// on a voice of its own, and a one-voice player of whole WAV images from memory.
// Two backends implement it: SDL (SDL2_mixer) and headless (records what would sound).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The format block of a WAV file (16 bytes at offset 20 of a canonical file).
struct PcmFormat {
  std::uint16_t formatTag = 0;  // 1 integer PCM, 3 floating point
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint32_t averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// Reads a 16-byte little-endian format block.
PcmFormat ReadFormatBlock(std::span<const std::uint8_t, 16> block);

// Whether both backends can play samples of this format: integer 8, 16 or 32 bits or
// 32-bit float, 1 to 8 channels, 4 to 192 Hz, block alignment matching the rest.
bool IsPlayablePcm(const PcmFormat& format);

// The format and samples a RIFF WAVE image holds. A data chunk cut short by the end
// of the image yields the whole sample frames that are there.
struct WavImage {
  PcmFormat format;
  std::span<const std::uint8_t> samples;
};
std::optional<WavImage> ParseWavImage(std::span<const std::uint8_t> image);

// One sound held by the buffered device, with a voice of its own, so that different
// sounds play together. It must not outlive the device that made it.
class DeviceSound {
public:
  virtual ~DeviceSound() = default;
  // Copies the samples in (in the format given at creation); false leaves it silent.
  virtual bool SetSamples(std::span<const std::uint8_t> samples) = 0;
  // Starts the sound once. While it is still sounding, restart begins it again from
  // the start; otherwise it goes on and the request changes nothing.
  virtual void Play(bool restart) = 0;
  virtual bool IsPlaying() const = 0;
};

// The buffered device while it is open; destroying it releases the device.
class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  // A sound of `size` sample bytes in `format`; null when the device refuses it.
  // `name` identifies the sound in the headless record.
  virtual std::unique_ptr<DeviceSound> CreateSound(const std::string& name, const PcmFormat& format,
                                                   std::uint32_t size) = 0;
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  // Null when there is no device to be had; the game then stays silent on that path.
  virtual std::unique_ptr<AudioDevice> OpenDevice() = 0;
  // The simple player: one voice, fed the whole WAV image, which is copied before
  // the call returns. A request with restart false is dropped while the player is
  // sounding; with restart true it cuts the current sound off. Images it cannot
  // play are dropped without a sound.
  virtual void PlayWav(const std::string& name, std::span<const std::uint8_t> image, bool restart) = 0;
  // The loudness of every sound that starts from now on, in percent of the sounds'
  // own (0 to 100; values beyond are held to it).
  virtual void SetVolume(int percent) = 0;
};

}  // namespace platform

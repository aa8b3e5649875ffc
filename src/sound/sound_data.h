#pragma once
// A sound held by the buffered device, made from a WAV file with the canonical
// 44-byte header. Sound makes one per loaded number while the device is on.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio.h"

// Sound files beyond this size are refused rather than read.
inline constexpr std::uintmax_t MaxSoundFileBytes = 16u << 20;

// The whole file, or nothing when it can't be read or is too large.
std::optional<std::vector<std::uint8_t>> ReadSoundFile(const std::string& path);

class SoundData {
public:
  explicit SoundData(platform::AudioDevice& device);

  // Reads the file and its header; false unless it holds all the samples the header claims.
  bool Open(const std::string& path);
  void Close();
  // Open, then make the device sound for the file's format and data size.
  bool CreateBuffer(const std::string& path);
  // Copies the samples into the device sound; false leaves it silent.
  bool Fill();
  // Copies samples from the read position; a short read is padded with silence but
  // only the samples are counted.
  std::uint32_t Read(std::span<std::uint8_t> destination);
  void Rewind();
  // The data size while a file is open, else 0.
  std::uint32_t DataSize() const;
  void Play(bool restart);

private:
  static constexpr std::uint32_t HeaderBytes = 44;

  std::vector<std::uint8_t> view_;  // the whole file; empty when closed
  platform::PcmFormat format_;
  std::uint32_t readPosition_ = HeaderBytes;
  std::uint32_t dataSize_ = 0;
  std::unique_ptr<platform::DeviceSound> buffer_;
  platform::AudioDevice& device_;
};

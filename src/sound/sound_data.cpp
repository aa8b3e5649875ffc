/*
 * Reads a WAV file whole and checks that it holds as many sample bytes as its header's data size.
 * It then copies the samples into a sound made on the audio device. CreateBuffer must come before
 * Fill and Play.
 */
#include "sound/sound_data.h"

#include <algorithm>

#include "data/regular_file.h"

std::optional<std::vector<std::uint8_t>> ReadSoundFile(const std::string& path) {
  const FileContents file = ReadRegularFile(path, MaxSoundFileBytes);
  if (!file.outcome) return std::nullopt;
  return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

SoundData::SoundData(platform::AudioDevice& device) : device_(device) {}

bool SoundData::Open(const std::string& path) {
  Close();
  auto bytes = ReadSoundFile(path);
  if (!bytes || bytes->size() < HeaderBytes) return false;
  // The data size is the little-endian 32-bit field at offset 40, the last one of the 44-byte
  // header.
  const std::uint8_t* size = bytes->data() + 40;
  const std::uint32_t dataSize = size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24;
  // The header is trusted only as far as the file bears it out.
  if (bytes->size() - HeaderBytes < dataSize) return false;
  // Only a file that passed the size check is kept. Its size is at least 44, so the check's
  // subtraction cannot wrap: a 1044-byte file allows a data size of up to 1000.
  view_ = std::move(*bytes);
  // The 16 bytes from offset 20 are read as the PCM format.
  format_ = platform::ReadFormatBlock(std::span(view_).subspan(20).first<16>());
  readPosition_ = HeaderBytes;
  dataSize_ = dataSize;
  return true;
}

void SoundData::Close() {
  view_.clear();
  view_.shrink_to_fit();
  dataSize_ = 0;
}

bool SoundData::CreateBuffer(const std::string& path) {
  if (!Open(path)) return false;
  buffer_ = device_.CreateSound(path, format_, dataSize_);
  return buffer_ != nullptr;
}

bool SoundData::Fill() {
  if (!buffer_) return false;
  Rewind();
  // The buffer is exactly the data size, so after the rewind the read fills it with no padding.
  std::vector<std::uint8_t> samples(dataSize_);
  Read(samples);
  return buffer_->SetSamples(samples);
}

std::uint32_t SoundData::Read(std::span<std::uint8_t> destination) {
  const std::uint32_t end = HeaderBytes + dataSize_;
  if (view_.empty() || readPosition_ >= end) return 0;
  const std::uint32_t count = static_cast<std::uint32_t>(std::min<std::size_t>(end - readPosition_, destination.size()));
  std::copy_n(view_.begin() + readPosition_, count, destination.begin());
  // Eight-bit samples are unsigned with their midpoint at 128, while wider samples are silent at
  // 0.
  const std::uint8_t silence = format_.bitsPerSample == 8 ? 128 : 0;
  std::fill(destination.begin() + count, destination.end(), silence);
  readPosition_ += count;
  return count;
}

void SoundData::Rewind() { readPosition_ = HeaderBytes; }

std::uint32_t SoundData::DataSize() const { return dataSize_; }

void SoundData::Play(bool restart) {
  if (buffer_) buffer_->Play(restart);
}

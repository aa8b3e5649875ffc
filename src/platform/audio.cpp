/*
 * Reads a RIFF WAVE image held in memory. ParseWavImage walks the chunks from offset 12 and keeps
 * the latest "fmt " block, read by ReadFormatBlock. At the first "data" chunk it checks that
 * format with IsPlayablePcm and returns the samples, trimmed to whole frames. Every tag read is
 * bounded by HasTag against the image's end.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstring>


namespace platform {
namespace {

// Little-endian, low byte first: the bytes 0x34, 0x12 read as 0x1234.
std::uint16_t Le16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(Le16(bytes)) | static_cast<std::uint32_t>(Le16(bytes + 2)) << 16;
}

// Returns false, with no read, when fewer than four bytes remain at offset.
bool HasTag(std::span<const std::uint8_t> image, std::size_t offset, const char* tag) {
  return offset + 4 <= image.size() && std::memcmp(image.data() + offset, tag, 4) == 0;
}

}  // namespace

PcmFormat ReadFormatBlock(std::span<const std::uint8_t, 16> block) {
  const std::uint8_t* b = block.data();
  return {Le16(b), Le16(b + 2), Le32(b + 4), Le32(b + 8), Le16(b + 12), Le16(b + 14)};
}

// Rates run from 4000 to 192000 per second. blockAlign must be the bytes of one frame: 2 channels
// of 16 bits give 4. averageBytesPerSecond is not looked at.
bool IsPlayablePcm(const PcmFormat& format) {
  const bool integer = format.formatTag == 1 &&
                       (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 32);
  const bool floating = format.formatTag == 3 && format.bitsPerSample == 32;
  return (integer || floating) && format.channels >= 1 && format.channels <= 8 &&
         format.samplesPerSecond >= 4000 && format.samplesPerSecond <= 192000 &&
         format.blockAlign == format.channels * format.bitsPerSample / 8;
}

std::optional<WavImage> ParseWavImage(std::span<const std::uint8_t> image) {
  if (!HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE")) return std::nullopt;
  std::optional<PcmFormat> format;
  std::size_t chunk = 12;
  // A trailing fragment shorter than a chunk header ends the walk with no result.
  while (chunk + 8 <= image.size()) {
    const std::size_t body = chunk + 8;
    const std::uint32_t size = Le32(image.data() + chunk + 4);
    // A size claiming more than the image holds is cut to what is there.
    const std::size_t present = std::min<std::size_t>(size, image.size() - body);
    // A "fmt " chunk shorter than 16 bytes is passed over, leaving any earlier format in place. A
    // later full one replaces an earlier one.
    if (HasTag(image, chunk, "fmt ") && present >= 16) {
      format = ReadFormatBlock(image.subspan(body).first<16>());
    } else if (HasTag(image, chunk, "data")) {
      // A data chunk before any format, or after an unplayable one, fails the whole image with no
      // further search. Passing IsPlayablePcm makes blockAlign at least 1 below.
      if (!format || !IsPlayablePcm(*format)) return std::nullopt;
      // For example, 1003 bytes with blockAlign 4 keep 1000 bytes, which is 250 frames.
      const std::size_t whole = present - present % format->blockAlign;
      if (whole == 0) return std::nullopt;
      return WavImage{*format, image.subspan(body, whole)};
    }
    // A chunk of size 5 moves the walk to body + 6.
    chunk = body + size + (size & 1);  // chunks are padded to even lengths
  }
  return std::nullopt;
}

}  // namespace platform

#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

constexpr int PlayerChannel = 0;
// A sound whose samples would grow beyond this in the mixer's format is refused
// rather than allocated (a tiny sample rate in a damaged file would multiply it).
constexpr std::uint64_t MaxMixedBytes = 64u << 20;

// Only for formats IsPlayablePcm accepts.
SDL_AudioFormat SdlFormat(const PcmFormat& format) {
  if (format.formatTag == 3) return AUDIO_F32LSB;
  if (format.bitsPerSample == 8) return AUDIO_U8;
  return format.bitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
}

// Samples in the mixer's own format, ready for any channel.
class MixSound {
public:
  explicit MixSound(std::vector<Uint8> samples)
      : samples_(std::move(samples)),
        chunk_(Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size()))) {}
  // Freeing the chunk halts every channel that plays it, before the samples go.
  ~MixSound() {
    if (chunk_) Mix_FreeChunk(chunk_);
  }
  MixSound(const MixSound&) = delete;
  MixSound& operator=(const MixSound&) = delete;

  Mix_Chunk* Chunk() const { return chunk_; }

private:
  std::vector<Uint8> samples_;
  Mix_Chunk* chunk_;
};

// Silences standard error while the audio driver is probed: on a machine without a
// sound card the audio libraries print their complaints there, and the game is
// meant to go silent without a word.
class QuietStderr {
public:
#if defined(__unix__)
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_;
#endif
};

}  // namespace

// The open mixer, shared by every device and sound handed out.
class SdlAudio::Mixer {
public:
  bool Acquire() {
    if (users_ == 0 && !OpenMixer()) return false;
    ++users_;
    return true;
  }

  void Release() {
    if (--users_ > 0) return;
    playerSound_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }

  int TakeChannel() {
    const auto free = std::find(channelInUse_.begin(), channelInUse_.end(), false);
    const int channel = static_cast<int>(free - channelInUse_.begin());
    if (free == channelInUse_.end()) {
      channelInUse_.push_back(true);
      Mix_AllocateChannels(static_cast<int>(channelInUse_.size()));
    } else {
      *free = true;
    }
    return channel;
  }

  void GiveBack(int channel) {
    if (channel < static_cast<int>(channelInUse_.size())) channelInUse_[channel] = false;
  }

  bool CanConvert(const PcmFormat& format, std::uint32_t size) const {
    SDL_AudioCVT cvt;
    return size > 0 && BuildConversion(format, cvt) &&
           static_cast<std::uint64_t>(size) * cvt.len_mult <= MaxMixedBytes;
  }

  // The samples in the mixer's format; null when they can't be converted.
  std::unique_ptr<MixSound> Convert(const PcmFormat& format, std::span<const std::uint8_t> samples) const {
    SDL_AudioCVT cvt;
    if (!BuildConversion(format, cvt)) return nullptr;
    const std::size_t length = samples.size() - samples.size() % format.blockAlign;
    if (length == 0 || static_cast<std::uint64_t>(length) * cvt.len_mult > MaxMixedBytes) return nullptr;
    std::vector<Uint8> buffer(length * cvt.len_mult);
    std::copy_n(samples.begin(), length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    buffer.resize(cvt.len_cvt);
    auto sound = std::make_unique<MixSound>(std::move(buffer));
    return sound->Chunk() ? std::move(sound) : nullptr;
  }

  void PlayImage(std::span<const std::uint8_t> image, bool restart) {
    if (users_ == 0 || (!restart && Mix_Playing(PlayerChannel))) return;
    const auto wav = ParseWavImage(image);
    if (!wav) return;
    auto sound = Convert(wav->format, wav->samples);
    if (!sound) return;
    playerSound_ = std::move(sound);  // the previous sound stops as it is freed
    Play(PlayerChannel, playerSound_->Chunk());
  }

  // Each channel takes the volume as its sound starts: one that is sounding goes on as it began.
  void Play(int channel, Mix_Chunk* chunk) const {
    Mix_Volume(channel, volume_ * MIX_MAX_VOLUME / 100);
    Mix_PlayChannel(channel, chunk, 0);
  }

  void SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }

private:
  bool OpenMixer() {
    QuietStderr quiet;
    if (!subsystemUp_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // A failed open leaves the subsystem up: shutting it down waits for the ALSA
    // driver's device watcher to wake, a tenth of a second that every start on a
    // machine without sound would spend before its first frame.
    subsystemUp_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    Mix_QuerySpec(&rate_, &format_, &channels_);
    channelInUse_.assign(1, true);  // the simple player's
    Mix_AllocateChannels(1);
    return true;
  }

  bool BuildConversion(const PcmFormat& format, SDL_AudioCVT& cvt) const {
    return IsPlayablePcm(format) &&
           SDL_BuildAudioCVT(&cvt, SdlFormat(format), static_cast<Uint8>(format.channels),
                             static_cast<int>(format.samplesPerSecond), format_,
                             static_cast<Uint8>(channels_), rate_) >= 0;
  }

  int users_ = 0;
  int volume_ = 100;
  bool subsystemUp_ = false;
  int rate_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::vector<bool> channelInUse_;
  std::unique_ptr<MixSound> playerSound_;
};

namespace {

class SdlDeviceSound final : public DeviceSound {
public:
  SdlDeviceSound(std::shared_ptr<SdlAudio::Mixer> mixer, const PcmFormat& format)
      : mixer_(std::move(mixer)), format_(format), channel_(mixer_->TakeChannel()) {}
  ~SdlDeviceSound() override {
    sound_.reset();
    mixer_->GiveBack(channel_);
  }

  bool SetSamples(std::span<const std::uint8_t> samples) override {
    sound_ = mixer_->Convert(format_, samples);
    return sound_ != nullptr;
  }

  void Play(bool restart) override {
    if (!sound_ || (!restart && IsPlaying())) return;
    mixer_->Play(channel_, sound_->Chunk());
  }

  bool IsPlaying() const override { return Mix_Playing(channel_) != 0; }

private:
  std::shared_ptr<SdlAudio::Mixer> mixer_;
  PcmFormat format_;
  int channel_;
  std::unique_ptr<MixSound> sound_;
};

class SdlDevice final : public AudioDevice {
public:
  explicit SdlDevice(std::shared_ptr<SdlAudio::Mixer> mixer) : mixer_(std::move(mixer)) {}
  ~SdlDevice() override { mixer_->Release(); }

  std::unique_ptr<DeviceSound> CreateSound(const std::string&, const PcmFormat& format,
                                           std::uint32_t size) override {
    if (!mixer_->CanConvert(format, size)) return nullptr;
    return std::make_unique<SdlDeviceSound>(mixer_, format);
  }

private:
  std::shared_ptr<SdlAudio::Mixer> mixer_;
};

}  // namespace

SdlAudio::SdlAudio() : mixer_(std::make_shared<Mixer>()) {}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<AudioDevice> SdlAudio::OpenDevice() {
  if (!mixer_->Acquire()) return nullptr;
  return std::make_unique<SdlDevice>(mixer_);
}

void SdlAudio::SetVolume(int percent) { mixer_->SetVolume(percent); }

void SdlAudio::PlayWav(const std::string&, std::span<const std::uint8_t> image, bool restart) {
  mixer_->PlayImage(image, restart);
}

}  // namespace platform

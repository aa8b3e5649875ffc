/*
 * Records audio instead of sounding it. One shared State holds the play log, the volume, the count
 * of open devices and a play-out counter. Each HeadlessDevice and HeadlessSound holds a shared_ptr
 * to that State, and PlayWav and FinishSounds work on the same one. A sound, or the player, is
 * sounding while the counter value stored when it started is still the current one. FinishSounds
 * therefore ends every one of them at once by raising the counter.
 */
#include "platform/headless_audio.h"

#include <algorithm>
#include <utility>

namespace platform {

// Shared with the devices and sounds handed out, which may outlive the backend.
struct HeadlessAudio::State {
  // The log's cap. Record drops the oldest entry once the log grows past it.
  static constexpr std::size_t KeptPlays = 4096;

  bool deviceAvailable = true;
  int devicesOpen = 0;
  // A sound is sounding while the play-out count it started under is the current one.
  int playOuts = 0;
  int volume = 100;
  bool playerStarted = false;
  int playerPlayOut = 0;
  std::deque<PlayRecord> plays;
  // Keyed by sound name, so sounds sharing a name share one entry, and the latest SetSamples wins.
  std::map<std::string, std::vector<std::uint8_t>> deviceSamples;

  void Record(PlayRecord record) {
    plays.push_back(std::move(record));
    if (plays.size() > KeptPlays) plays.pop_front();
  }
  // Whatever the counter reads, nothing that never started counts as sounding.
  bool Sounding(bool started, int playOut) const { return started && playOut == playOuts; }
};

namespace {

class HeadlessSound final : public DeviceSound {
public:
  HeadlessSound(std::shared_ptr<HeadlessAudio::State> state, std::string name)
      : state_(std::move(state)), name_(std::move(name)) {}

  bool SetSamples(std::span<const std::uint8_t> samples) override {
    state_->deviceSamples[name_].assign(samples.begin(), samples.end());
    return true;
  }

  void Play(bool restart) override {
    // With restart false, a sound still sounding goes on and only the request is logged. The
    // volume logged is the one in force now.
    const bool start = restart || !IsPlaying();
    state_->Record({HeadlessAudio::Path::Device, name_, restart, start, state_->volume});
    if (!start) return;
    started_ = true;
    // Storing the current count keeps IsPlaying true until the next FinishSounds.
    playOut_ = state_->playOuts;
  }

  bool IsPlaying() const override { return state_->Sounding(started_, playOut_); }

private:
  std::shared_ptr<HeadlessAudio::State> state_;
  std::string name_;
  bool started_ = false;
  int playOut_ = 0;
};

class HeadlessDevice final : public AudioDevice {
public:
  explicit HeadlessDevice(std::shared_ptr<HeadlessAudio::State> state) : state_(std::move(state)) {
    // DeviceOpen is true while any device object is alive. This constructor and the destructor
    // keep the count.
    ++state_->devicesOpen;
  }
  ~HeadlessDevice() override { --state_->devicesOpen; }

  std::unique_ptr<DeviceSound> CreateSound(const std::string& name, const PcmFormat& format,
                                           std::uint32_t size) override {
    // Refuses an empty size or a format IsPlayablePcm rejects, returning null as a refusing device
    // would.
    if (size == 0 || !IsPlayablePcm(format)) return nullptr;
    return std::make_unique<HeadlessSound>(state_, name);
  }

private:
  std::shared_ptr<HeadlessAudio::State> state_;
};

}  // namespace

HeadlessAudio::HeadlessAudio() : state_(std::make_shared<State>()) {}

std::unique_ptr<AudioDevice> HeadlessAudio::OpenDevice() {
  if (!state_->deviceAvailable) return nullptr;
  return std::make_unique<HeadlessDevice>(state_);
}

void HeadlessAudio::PlayWav(const std::string& name, std::span<const std::uint8_t> image, bool restart) {
  const bool busy = state_->Sounding(state_->playerStarted, state_->playerPlayOut);
  // An image ParseWavImage rejects is logged as not started, even with restart true, and leaves
  // the current player sound sounding.
  const bool start = (restart || !busy) && ParseWavImage(image).has_value();
  state_->Record({Path::Player, name, restart, start, state_->volume});
  if (!start) return;
  state_->playerStarted = true;
  state_->playerPlayOut = state_->playOuts;
}

// Held to the range: 150 becomes 100, and -5 becomes 0.
void HeadlessAudio::SetVolume(int percent) { state_->volume = std::clamp(percent, 0, 100); }

void HeadlessAudio::SetDeviceAvailable(bool available) { state_->deviceAvailable = available; }

bool HeadlessAudio::DeviceOpen() const { return state_->devicesOpen > 0; }

const std::deque<HeadlessAudio::PlayRecord>& HeadlessAudio::Plays() const { return state_->plays; }

void HeadlessAudio::ClearPlays() { state_->plays.clear(); }

void HeadlessAudio::FinishSounds() { ++state_->playOuts; }

std::vector<std::uint8_t> HeadlessAudio::DeviceSamples(const std::string& name) const {
  const auto found = state_->deviceSamples.find(name);
  return found == state_->deviceSamples.end() ? std::vector<std::uint8_t>{} : found->second;
}

}  // namespace platform

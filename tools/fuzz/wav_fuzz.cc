// Damaged or hostile sound files, through both ways a sound is played: the device
// sound made from the file's header, and the simple player handed the whole image.
// SDL's dummy driver stands in for a sound card so the real conversions run.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "scratch_file.h"
#include "sound/sound_data.h"

namespace {

platform::SdlAudio* backend;
platform::AudioDevice* device;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  backend = new platform::SdlAudio;
  device = backend->OpenDevice().release();
  if (!device) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  backend->PlayWav("fuzz", image, true);

  SoundData sound(*device);
  if (sound.CreateBuffer(WriteScratchFile(data, size, ".wav"))) {
    sound.Fill();
    std::uint8_t block[100];
    while (sound.Read(block) == sizeof block) {
    }
  }
  return 0;
}

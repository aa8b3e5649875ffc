#include <memory>

#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_platform.h"
#include "app/main_window.h"

int main() {
  platform::Install(std::make_unique<platform::SdlPlatform>());
  platform::InstallAudio(std::make_unique<platform::SdlAudio>());
  static MainWindow window;
  return RunBlotrix(window);
}

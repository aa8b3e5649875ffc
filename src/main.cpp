/*
 * Installs the SDL platform and audio back ends, then runs the game in one static main window.
 */
#include <memory>

#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_platform.h"
#include "shell/main_window.h"

int main() {
  platform::Install(std::make_unique<platform::SdlPlatform>());
  platform::InstallAudio(std::make_unique<platform::SdlAudio>());
  static OMainWindow window;
  return RunBlotrix(window);
}

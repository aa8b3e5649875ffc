#include <memory>

#include "platform/sdl_platform.h"
#include "shell/main_window.h"

int main() {
  auto sdl = std::make_unique<platform::SdlPlatform>();
  platform::Install(std::move(sdl));
  static OMainWindow window;
  return RunBlotrix(window);
}

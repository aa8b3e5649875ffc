#include "platform/platform.h"

#include "platform/headless_platform.h"

namespace platform {
namespace {
std::unique_ptr<Platform>& Slot() {
  static std::unique_ptr<Platform> platform;
  return platform;
}
}  // namespace

Platform& Current() {
  // Code that runs without an installed backend (tools, plain unit tests) gets a headless one.
  if (!Slot()) Slot() = std::make_unique<HeadlessPlatform>();
  return *Slot();
}

void Install(std::unique_ptr<Platform> platform) { Slot() = std::move(platform); }

}  // namespace platform

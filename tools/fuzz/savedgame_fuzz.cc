// A saved game from outside: the text of blotrix.dat, stored the way the game stores
// it, is restored into the real field (the generated pictures and parameters of the
// game directory it runs in), played for a few ticks, then saved and restored again.
// With SAVEDGAME_SEEDS=DIR it first writes there games saved in the middle of a few
// levels, to start the search from.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "gamescreen/field_screen.h"
#include "platform/headless_platform.h"
#include "shell/window.h"

namespace {

constexpr int TickMs = 30;

class FuzzField : public FieldScreen {
public:
  using FieldScreen::FieldScreen;

  // Lets the demo's steering play the level for a while, then keeps what it left as
  // the game in progress.
  void PlayAsGame(int level, int ticks) {
    demoRunning = true;
    field_->PlayLevel(level, TheField().Lives(), true);
    FollowField();
    for (int i = 0; i < ticks; ++i) OnTick(TickMs);
    field_->StopDemo();
    demoRunning = false;
  }
};

std::unique_ptr<platform::HeadlessPlatform> machine;
std::unique_ptr<Window> window;
std::unique_ptr<FuzzField> field;

std::string ScratchPath() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/blotrix-fuzz-" + std::to_string(getpid()) + ".dat";
}

// Levels of every range and kind of object, each caught a few seconds in.
void WriteSeeds(const std::string& dir) {
  for (const int level : {1, 12, 36, 47, 58, 70, 88, 100}) {
    field->PlayAsGame(level, 150);
    field->SaveState();
    std::string text;
    if (LoadEncryptedFile(field->dataFilePath, text, DataFileKey)) {
      std::ofstream(dir + "/level" + std::to_string(level) + ".txt", std::ios::binary) << text;
    }
  }
}

void Tick(int count) {
  for (int i = 0; i < count; ++i) {
    field->OnTick(TickMs);
    machine->Advance(TickMs / 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  machine = std::make_unique<platform::HeadlessPlatform>();
  machine->CreateWindow("fuzz", 800, 580);
  window = std::make_unique<Window>(*machine);
  window->SetTickInterval(TickMs);
  field = std::make_unique<FuzzField>(*window);
  // Never the player's file of the game directory, not even at the first load.
  field->dataFilePath = ScratchPath();
  field->LoadConfig();
  field->Build();
  if (const char* seeds = std::getenv("SAVEDGAME_SEEDS")) WriteSeeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!SaveEncryptedFile(field->dataFilePath, text, DataFileKey)) return 0;
  field->demoRunning = false;
  field->LoadState();
  field->Resume();
  field->OnLButtonDown(300, 300);  // launches a small blot waiting on the eraser
  Tick(5);
  field->SaveState();
  field->LoadState();
  return 0;
}

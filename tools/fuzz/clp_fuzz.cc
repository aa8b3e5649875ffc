// Damaged or hostile picture files: loading, copying, animating and drawing every
// frame, alone and as a sprite moving on a screen, must stay inside the memory the
// file was given and clear of undefined behaviour.
#include <cstdint>
#include <memory>

#include "gfx/bitmap.h"
#include "gfx/sprite.h"
#include "platform/headless_platform.h"
#include "scratch_file.h"
#include "shell/screen.h"
#include "shell/window.h"

namespace {

void DrawFrames(const Sprite& sprite, Bitmap& canvas) {
  for (const auto& frame : sprite.frames) {
    canvas.Draw(frame.get(), frame->xOffset, frame->yOffset);
    if (frame->HasTransparency()) canvas.DrawBlended(frame.get(), frame->xOffset + 0.5, frame->yOffset + 0.5);
  }
  for (const auto& sequence : sprite.sequences) DrawFrames(*sequence, canvas);
}

void Animate(Sprite& sprite) {
  for (int sequence = 0; sequence < sprite.sequenceCount || sequence == 0; ++sequence) {
    sprite.SetFrame(0, sequence);
    for (int step = 0; step < 8; ++step) sprite.Animate(sprite.frameDelay);
  }
}

// The sprite on a screen of the headless backend, redrawn as it animates and moves
// across the screen's edge.
void PlayOnScreen(const Sprite& sprite) {
  static Window* window = [] {
    auto* machine = new platform::HeadlessPlatform;
    machine->CreateWindow("fuzz", 160, 120);
    return new Window(*machine);
  }();
  Screen screen(*window, 0, 0, 160, 120);
  window->MakeCurrent(nullptr);  // the screen of the previous input is gone
  screen.Show();
  auto copy = std::make_unique<Sprite>(&sprite);
  Sprite* placed = copy.get();
  if (!screen.AddSprite(copy)) return;
  for (const double x : {10.0, 150.0, -40.0}) {
    placed->x = x;
    placed->y = x / 2;
    screen.OnTick(100);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile(data, size, ".clp");
  Sprite sprite;
  if (!sprite.Load(path)) return 0;
  Sprite copy(&sprite);
  Animate(copy);
  Bitmap canvas(64, 48);
  DrawFrames(sprite, canvas);
  PlayOnScreen(sprite);
  return 0;
}

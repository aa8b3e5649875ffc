// Damaged or hostile picture files: loading, copying, animating and drawing every
// frame, alone and as a sprite moving on a screen, must stay inside the memory the
// file was given and clear of undefined behaviour.
#include <cstdint>
#include <memory>

#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "platform/headless_platform.h"
#include "scratch_file.h"
#include "shell/engine.h"
#include "shell/window.h"

namespace {

void DrawFrames(const OClip& clip, OBitmap& canvas) {
  for (const auto& frame : clip.frames) {
    canvas.Draw(frame.get(), frame->xOffset, frame->yOffset);
    if (frame->HasTransparency()) canvas.DrawBlended(frame.get(), frame->xOffset + 0.5, frame->yOffset + 0.5);
  }
  for (const auto& sequence : clip.sequences) DrawFrames(*sequence, canvas);
}

void Animate(OClip& clip) {
  for (int sequence = 0; sequence < clip.sequenceCount || sequence == 0; ++sequence) {
    clip.SetFrame(0, sequence);
    for (int step = 0; step < 8; ++step) clip.Animate(clip.frameDelay);
  }
}

// The clip on a screen of the headless backend, redrawn as it animates and moves
// across the screen's edge.
void PlayOnScreen(const OClip& clip) {
  static OWindow* window = [] {
    platform::Install(std::make_unique<platform::HeadlessPlatform>());
    platform::Current().CreateWindow("fuzz", 160, 120);
    return new OWindow;
  }();
  OEngine screen(*window, 0, 0, 160, 120);
  CurrentScreen = nullptr;  // the screen of the previous input is gone
  screen.Show(&CurrentScreen);
  auto sprite = std::make_unique<OClip>(&clip);
  OClip* placed = sprite.get();
  if (!screen.AddClip(sprite)) return;
  for (const double x : {10.0, 150.0, -40.0}) {
    placed->x = x;
    placed->y = x / 2;
    screen.OnTick(100);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile(data, size, ".clp");
  OClip clip;
  if (!clip.Load(path)) return 0;
  OClip copy(&clip);
  Animate(copy);
  OBitmap canvas(64, 48);
  DrawFrames(clip, canvas);
  PlayOnScreen(clip);
  return 0;
}

// Damaged or hostile picture files: loading, copying, animating and drawing every
// frame must stay inside the memory the file was given.
#include <cstdint>
#include <unistd.h>

#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "scratch_file.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile(data, size, ".clp");
  OClip clip;
  if (!clip.Load(path)) return 0;
  OClip copy(&clip);
  Animate(copy);
  OBitmap canvas(64, 48);
  DrawFrames(clip, canvas);
  return 0;
}

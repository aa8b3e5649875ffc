// Drawing costs of the screen machinery: full and dirty-rectangle redraws, and the
// two composition loops in megapixels per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "gfx/bitmap.h"
#include "gfx/sprite.h"
#include "platform/headless_platform.h"
#include "shell/screen.h"
#include "shell/window.h"

namespace {

// The headless platform and a window on it. The platform is declared first, so it exists before
// the window is built on it, and the constructor body then opens the 800 by 580 platform window.
struct Setup {
  Setup() {
    machine.CreateWindow("bench", 800, 580);
    window.SetTickInterval(30);
  }
  platform::HeadlessPlatform machine;
  Window window{machine};
};

// A one-frame square sprite filled with a single colour that differs from its white colour key.
std::unique_ptr<Sprite> MakeSprite(int size, bool blended) {
  auto image = std::make_unique<Bitmap>();
  image->Allocate(size, size, 0x3366CC);
  image->SetColorKey(0xFFFFFF);
  if (blended) {
    image->CreateTransparency();
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) image->AlphaRow(y)[x] = static_cast<std::uint8_t>((x * 8) & 0xFF);
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->AddFrame(std::move(image));
  sprite->blended = blended;
  return sprite;
}

void FullRedraw(benchmark::State& state) {
  Setup setup;
  Screen screen(setup.window, 0, 0, 800, 580);
  for (int i = 0; i < 40; ++i) {
    auto sprite = MakeSprite(30, false);
    // The strides 37 and 53, taken modulo 770 and 550, spread the 30-pixel sprites inside 800 by
    // 580; i = 21 gives x = 777 % 770 = 7.
    sprite->x = (i * 37) % 770;
    sprite->y = (i * 53) % 550;
    screen.Adopt(sprite);
  }
  screen.Show();
  // Each iteration redraws the whole screen, and one item is counted per redraw.
  for (auto _ : state) screen.Redraw();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

void DirtyRedraw40MovingSprites(benchmark::State& state) {
  Setup setup;
  Screen screen(setup.window, 0, 0, 800, 580);
  screen.redrawMode = Screen::RedrawDirtyRects;
  std::vector<Sprite*> sprites;
  for (int i = 0; i < 40; ++i) {
    // Every fourth sprite is blended, so the dirty redraw mixes both drawing paths.
    auto sprite = MakeSprite(30, i % 4 == 0);
    sprite->x = (i * 37) % 740 + 20;
    sprite->y = (i * 53) % 520 + 20;
    // vx and vy each lie in -1..1: i = 0 gives (-1, 0), i = 1 gives (0, 1), and i = 2 gives (1,
    // -1).
    sprite->vx = (i % 3) - 1;
    sprite->vy = ((i + 1) % 3) - 1;
    sprites.push_back(screen.Adopt(sprite));
  }
  screen.Show();
  // One dirty redraw before timing, so the timed loop starts from a drawn screen.
  screen.RedrawDirty();
  int step = 0;
  for (auto _ : state) {
    // The direction flips every 50 steps: steps 0 to 49 move forward and 50 to 99 move back, so
    // each sprite travels at most 100 pixels and returns.
    const double direction = (step++ / 50) % 2 ? -1.0 : 1.0;
    for (Sprite* sprite : sprites) {
      sprite->x += sprite->vx * 2 * direction;
      sprite->y += sprite->vy * 2 * direction;
    }
    screen.RedrawDirty();
  }
}
BENCHMARK(DirtyRedraw40MovingSprites)->Unit(benchmark::kMicrosecond);

void DrawThroughput(benchmark::State& state) {
  // Arg 0 draws an unkeyed source, and Arg 1 draws one keyed on black.
  const bool keyed = state.range(0);
  Bitmap dst(800, 580);
  Bitmap src(256, 256);
  if (keyed) src.SetColorKey(0x000000);
  for (auto _ : state) dst.Draw(&src, 100, 100);
  // A rate counter: 256 x 256 pixels per iteration, in millions per second.
  state.counters["MPixels/s"] =
      benchmark::Counter(256.0 * 256.0 * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(DrawThroughput)->Arg(0)->Arg(1);

void DrawBlendedThroughput(benchmark::State& state) {
  Bitmap dst(800, 580);
  Bitmap src(256, 256);
  src.CreateTransparency();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) src.AlphaRow(y)[x] = static_cast<std::uint8_t>(x);
  // The fractional position is timed as it stands, not rounded by the bench.
  for (auto _ : state) dst.DrawBlended(&src, 100.3, 100.6);
  state.counters["MPixels/s"] =
      benchmark::Counter(256.0 * 256.0 * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(DrawBlendedThroughput);

}  // namespace

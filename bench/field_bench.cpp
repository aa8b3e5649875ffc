// The cost of one frame tick of the game field: thirty steps of the rules alone on a
// full level with three small blots in play, hostile small blots and eyed blots,
// fixed and moving; the same tick with the screen that shows it; and the drawn tick
// of a restored game holding as many objects as a saved game may bring back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/field.h"
#include "gamescreen/field_pictures.h"
#include "gamescreen/field_screen.h"
#include "gfx/clp_writer.h"
#include "platform/headless_platform.h"
#include "shell/window.h"

namespace {

// The eraser steered to stay where it stands.
Field::Input Still(const Field& field) {
  const Eraser* eraser = field.FirstEraser();
  if (!eraser) return {};
  return {static_cast<int>(eraser->x + eraser->FrameWidth() * 0.5), static_cast<int>(eraser->y)};
}

// Opens the level's play: the small blot leaves the eraser and a TripleBlot caught in
// the next step adds two.
void Serve(Field& field) {
  field.Launch();
  const Eraser& eraser = *field.FirstEraser();
  auto bonus = std::make_unique<Bonus>();
  bonus->id = 1'000'000;
  bonus->Resize(field.Measures().bonus);
  bonus->kind = BonusKind::TripleBlot;
  bonus->released = true;
  bonus->Place(eraser.x + eraser.FrameWidth() / 2 - 10, eraser.y - 15);
  field.Bonuses().push_back(std::move(bonus));
  field.Step(Still(field));
}

std::size_t Bodies(const Field& field) {
  return field.Cells().size() + field.EyedBlots().size() + field.Erasers().size() + field.SmallBlots().size() +
         field.HostileBlots().size() + field.MovingEyedBlots().size() + field.Bonuses().size();
}

// The field screen with its field open to the bench, as a test of play would arrange it.
class BenchScreen : public FieldScreen {
public:
  using FieldScreen::FieldScreen;
  void Serve() {
    ::Serve(*field_);
    FollowField();
  }
};

// Stand-in pictures of the sizes the game's own have.
void WritePicture(const std::string& name, int sequences, int frames, int width, int height, int widthStep = 0) {
  ClpWriter writer;
  for (int s = 0; s < sequences; ++s) {
    Bitmap image;
    image.Allocate(width + s * widthStep, height, 0x336699 + s);
    const int index = writer.AddImage(image);
    writer.NewSequence();
    for (int f = 0; f < frames; ++f) writer.AddFrame({.image = index});
  }
  writer.Save(std::filesystem::path("clp") / name);
}

// Twelve full rows of blots of all colours, three of each kind of mover among them.
std::string FullMap() {
  std::string map;
  for (int k = 0; k < 12 * 17; ++k) map += static_cast<char>('1' + (k * 7 + k / 17) % 8);
  for (const int k : {20, 90, 160}) map[k] = 'x';
  for (const int k : {40, 110, 180}) map[k] = 'y';
  for (const int k : {60, 130, 200}) map[k] = 'z';
  return map;
}

struct GameDirectory {
  GameDirectory() : path(std::filesystem::temp_directory_path() / "blotrix-field-bench") {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "clp");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
    WritePicture("clp01.clp", 9, 8, 30, 30);
    WritePicture("clp10.clp", 1, 8, 34, 34);
    WritePicture("clp03.clp", 9, 1, 12, 12);
    WritePicture("clp07.clp", 9, 8, 24, 24);
    WritePicture("clp06.clp", 1, 2, 30, 30);
    WritePicture("clp08.clp", 5, 4, 40, 20, 10);
    WritePicture("clp05.clp", 17, 1, 20, 20);
    WritePicture("clp04.clp", 1, 1, 300, 60);
    WritePicture("clp09.clp", 1, 1, 200, 50);
    WritePicture("clp11.clp", 1, 1, 250, 30);
    WritePicture("clp12.clp", 1, 1, 260, 70);
    WritePicture("clp02.clp", 10, 1, 30, 40);
    WritePicture("num.clp", 10, 1, 12, 16);
    const std::string config = R"(
hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }
hitterKBD = { mass = 40  coeff = 1  minspeed = 0  maxspeed = 0.7 }
bullet = { mass = 1  coeff = 1  minspeed = 0.3  maxspeed = 0.6 }
ball = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }
x = { mass = 1  coeff = 1  minspeed = 0.2  maxspeed = 0.4 }
y = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }
z = { mass = 2  coeff = 1  minspeed = 0.15  maxspeed = 0.3 }
gametype = 1
novicelevelbegin = 1
novicelevelend = 1
level#1 = { map = ")" + FullMap() + "\" }\n";
    SaveEncryptedFile(std::string(ConfigFileName), config, ConfigFileKey);
  }
  ~GameDirectory() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path path, previous;
};

// Times one tick of the rules alone on a field that Serve made ready, after two
// ticks as the drawn one has.
void CoreFullLevelTick(benchmark::State& state) {
  GameDirectory directory;
  ConfigTree config;
  GameParams params;
  LoadGameConfig(GameFolder{}, config, params);
  const BodyMeasures measures = MeasureBodies(LoadFieldPictures(GameFolder{}));
  std::size_t smallBlots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Field field(config, params, measures);
    field.Seed(1);
    Serve(field);
    for (int tick = 0; tick < 2; ++tick) field.Advance(Still(field), 30);
    field.TakeEvents();
    smallBlots = field.SmallBlots().size();
    const Field::Input input = Still(field);
    state.ResumeTiming();
    field.Advance(input, 30);
    benchmark::DoNotOptimize(field.TakeEvents());
  }
  state.counters["small_blots"] = static_cast<double>(smallBlots);
}
BENCHMARK(CoreFullLevelTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Times one drawn tick of a field screen that prepare made ready, leaving out the
// first ticks, which draw everything for the first time; the counter records what
// count saw.
void TimeOneTick(benchmark::State& state, const std::function<void(BenchScreen&)>& prepare,
                 const std::function<std::size_t(const Field&)>& count, const char* counter) {
  platform::HeadlessPlatform machine;
  machine.CreateWindow("bench", 800, 580);
  Window window(machine);
  window.SetTickInterval(30);
  std::size_t counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<BenchScreen>(window);
    screen->LoadConfig();
    prepare(*screen);
    screen->Show();
    screen->OnTick(30);
    screen->OnTick(30);
    counted = count(screen->TheField());
    state.ResumeTiming();
    screen->OnTick(30);
    state.PauseTiming();
    window.MakeCurrent(nullptr);
    screen.reset();
    state.ResumeTiming();
  }
  state.counters[counter] = static_cast<double>(counted);
}

void FullLevelTick(benchmark::State& state) {
  GameDirectory directory;
  TimeOneTick(state, [](BenchScreen& screen) { screen.Serve(); },
              [](const Field& field) { return field.SmallBlots().size(); }, "small_blots");
}
BENCHMARK(FullLevelTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A saved game beyond the caps a restored game is held to: every cell of twenty
// rows of seventeen filled, and more than the cap of every other kind, spread over
// the clipboard and moving.
std::string CrowdedSavedGame() {
  constexpr int Cells = 20 * 17 + 10, OfAKind = 60;
  ConfigTree tree;
  tree.SetString("Game.Scores.Table", "");
  tree.SetInt("Game.Options.Autosave", 1);
  tree.SetInt("grp33.globals.lives", 3);
  tree.SetInt("grp33.globals.levelnum", 2);
  for (int i = 0; i < Cells; ++i) {
    const std::string stem = "grp33.level.ball" + std::to_string(i) + ".";
    const int row = i / 17, column = i % 17;
    tree.SetDouble(stem + "x", Field::FieldLeft + column * Field::CellSize + (row % 2) * Field::CellSize / 2);
    tree.SetDouble(stem + "y", Field::FieldTop + row * 31);
    tree.SetInt(stem + "color", 1 + i % 8);
  }
  for (int i = 0; i < OfAKind; ++i) {
    const double x = Field::FieldLeft + 20 + i * 97 % 560, y = Field::FieldTop + 20 + i * 61 % 500;
    const double vx = 0.1 + i % 5 * 0.08, vy = 0.45 - i % 4 * 0.1;
    for (const char* group : {"wallballs", "bullets", "hinderbullets", "hinders", "goodies", "hitters"}) {
      const std::string stem = "grp33." + std::string(group) + ".ball" + std::to_string(i) + ".";
      tree.SetDouble(stem + "x", x);
      tree.SetDouble(stem + "y", y);
      tree.SetDouble(stem + "Vx", vx);
      tree.SetDouble(stem + "Vy", vy);
      tree.SetInt(stem + "type", i % BonusKindCount);
      tree.SetInt(stem + "activated", 1);
      tree.SetInt(stem + "color", 1 + i % 7);
      tree.SetInt(stem + "x2", Field::FieldLeft + Field::FieldWidth);
      tree.SetInt(stem + "y2", Field::FieldTop + Field::FieldHeight);
    }
  }
  return tree.Write();
}

void RestoredAtTheCapsTick(benchmark::State& state) {
  GameDirectory directory;
  SaveEncryptedFile(std::string(DataFileName), CrowdedSavedGame(), DataFileKey);
  TimeOneTick(
      state,
      [](BenchScreen& screen) {
        screen.LoadState();
        screen.Resume();
      },
      [](const Field& field) { return Bodies(field); }, "objects");
}
BENCHMARK(RestoredAtTheCapsTick)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

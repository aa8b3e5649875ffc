// The game in progress through blotrix.dat and through the demo's snapshot: what
// comes back, what a save must not touch, first runs, and saved values the field
// must not trust.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "data/save_lock.h"
#include "data/saved_state.h"
#include "game/flow_fixture.h"

namespace {

// The number a display shows: each digit is the sequence of its figure.
int ShownNumber(const NumberDisplay& display) {
  int number = 0;
  for (const Sprite* digit : display.Digits()) number = number * 10 + digit->sequenceIndex;
  return number;
}

const std::string Settings = R"(
gametype = 1
lives = 3
scoreplus = 100
widenstep = 20
widenmax = 50
massstep = 2
massmin = 1
massmax = 100
speedstep = 0.1
maxspeedup = 1.0
minslowdown = 0.1
goodymassincperiod = 500
goodyspeedupperiod = 500
goodybiggerperiod = 500
goodyadhesionperiod = 500
goodyzerrox2period = 500
novicelevelbegin = 1
novicelevelend = 3
level#1 = { map = "1234-5678x12-y34z5612" plus100 = 2 pluslive = 1 }
level#2 = { map = "11" }
level#3 = { map = "22" }
)";

// One object as the tests compare it: where it is, how it moves, how it looks, and
// its kind's own numbers.
struct Seen {
  std::string kind;
  double x, y, z, vx, vy;
  int look;
  std::vector<double> more;
};

// Everything a saved game keeps.
struct Picture {
  std::vector<Seen> objects;
  std::map<BonusKind, int> timers;
  std::map<int, int> zeroids;
  int lives, nextLevel, multiplier, score, level, hidden;
  bool adhesion, waiting;
};

Picture Take(FlowField& f) {
  Picture p{};
  const auto add = [&p](const char* kind, const Sprite& o, int look, std::vector<double> more = {}) {
    p.objects.push_back({kind, o.x, o.y, o.z, o.vx, o.vy, look, std::move(more)});
  };
  for (const Blot* cell : f.cells_) {
    if (cell->stub) {
      p.objects.push_back({"empty cell", 0, 0, 0, 0, 0, 0, {}});
    } else {
      add("blot", *cell, cell->GetColour());
    }
  }
  for (const EyedBlot* eyed : f.eyedBlots_) add("eyed blot", *eyed, 0);
  for (const SmallBlot* b : f.smallBlots_) add("small blot", *b, b->GetColour(), {b->params.minspeed, b->params.maxspeed});
  for (const HostileBlot* h : f.hostileBlots_) add("hostile", *h, h->GetColour());
  for (const MovingEyedBlot* h : f.movingEyedBlots_) add("moving eyed blot", *h, 0);
  for (const Eraser* e : f.erasers_) {
    // Its velocity is not kept: the eraser steers anew.
    p.objects.push_back({"eraser", e->x, e->y, e->z, 0, 0, e->sequenceIndex,
                         {e->params.mass, double(e->leftLimit), double(e->rightLimit), double(e->highestY),
                          double(e->lowestY)}});
  }
  for (const Bonus* g : f.bonuses_) add(g->released ? "falling bonus" : "hidden bonus", *g, int(g->Kind()));
  p.timers = f.EffectTimers;
  p.zeroids = f.ZeroidCells;
  p.lives = f.lives_;
  p.nextLevel = f.nextLevel_;
  p.multiplier = f.multiplier_;
  p.score = f.Score;
  p.level = f.Level;
  p.adhesion = f.adhesion_;
  p.waiting = f.waitingForLaunch_;
  for (const Blot* cell : f.cells_) p.hidden += cell->bonus ? 1 : 0;
  return p;
}

void ExpectSame(const Picture& got, const Picture& want) {
  ASSERT_EQ(got.objects.size(), want.objects.size());
  for (std::size_t i = 0; i < got.objects.size(); ++i) {
    const Seen &a = got.objects[i], &b = want.objects[i];
    SCOPED_TRACE(b.kind + " " + std::to_string(i));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.look, b.look);
    for (const auto& [u, v] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}, {a.vx, b.vx}, {a.vy, b.vy}}) {
      EXPECT_NEAR(u, v, 1e-6);
    }
    ASSERT_EQ(a.more.size(), b.more.size());
    for (std::size_t k = 0; k < a.more.size(); ++k) EXPECT_NEAR(a.more[k], b.more[k], 1e-6);
  }
  EXPECT_EQ(got.timers, want.timers);
  EXPECT_EQ(got.zeroids, want.zeroids);
  EXPECT_EQ(got.lives, want.lives);
  EXPECT_EQ(got.nextLevel, want.nextLevel);
  EXPECT_EQ(got.multiplier, want.multiplier);
  EXPECT_EQ(got.score, want.score);
  EXPECT_EQ(got.level, want.level);
  EXPECT_EQ(got.hidden, want.hidden);
  EXPECT_EQ(got.adhesion, want.adhesion);
  EXPECT_EQ(got.waiting, want.waiting);
}

class SaveTest : public FlowTest {
protected:
  // A field as start-up leaves it before the saved data is read.
  FlowField& Fresh() { return Begin(Settings); }

  // The next run: a new field that reads blotrix.dat.
  FlowField& Restart() {
    FlowField& f = Fresh();
    f.LoadState();
    return f;
  }

  // Level 1 some way into play: the small blot in flight, a bonus falling, four
  // effects running, two blots turned crimson, a score and a life lost.
  static FlowField& MidLevel(FlowField& f) {
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.attachedTo = nullptr;
    f.waitingForLaunch_ = false;
    smallBlot.x = 300;
    smallBlot.y = 400;
    smallBlot.vx = 0.2;
    smallBlot.vy = -0.35;
    f.MainEraser().x = 250;
    f.MoveObjects(7);
    f.DropBonus(BonusKind::minus100, 200, 300);
    for (const BonusKind type : {BonusKind::massinc, BonusKind::speedup, BonusKind::bigger, BonusKind::widen,
                                 BonusKind::zerrox2, BonusKind::adhesion}) {
      f.ApplyBonus(type, f.MainEraser());
    }
    for (int step = 0; step < 25; ++step) f.RunEffectTimers(1);
    f.Score = 1234;
    f.Level = 1;
    f.lives_ = 2;
    return f;
  }

  static void SaveGame(FlowField& f) { EXPECT_TRUE(f.SaveState()); }
};

TEST_F(SaveTest, AGameSavedInTheMiddleOfALevelComesBackTheSameAndPaused) {
  FlowField& f = MidLevel(Fresh());
  ASSERT_EQ(f.ZeroidCells.size(), 2u);
  ASSERT_EQ(f.EffectTimers.size(), 5u);
  ASSERT_EQ(f.eyedBlots_.size() + f.movingEyedBlots_.size() + f.hostileBlots_.size(), 3u);
  const Picture before = Take(f);
  ASSERT_EQ(before.hidden, 3);
  SaveGame(f);

  FlowField& g = Restart();
  ExpectSame(Take(g), before);
  EXPECT_TRUE(g.Paused);
  EXPECT_TRUE(g.Autosave);
  EXPECT_EQ(g.GetGameState(), Playing);
  // What is in play is on the screen; empty cells and hidden bonuses are not.
  for (const Blot* cell : g.cells_) EXPECT_EQ(OnScreen(cell), cell->stub ? 0 : 1);
  for (const Bonus* bonus : g.bonuses_) EXPECT_EQ(OnScreen(bonus), bonus->released ? 1 : 0);
  for (const Sprite* o : {static_cast<Sprite*>(g.smallBlots_.front()), static_cast<Sprite*>(g.erasers_.front()),
                         static_cast<Sprite*>(g.movingEyedBlots_.front())}) {
    EXPECT_EQ(OnScreen(o), 1);
  }
  // The eraser steers from where it stands.
  EXPECT_EQ(g.targetX_, int(g.MainEraser().x + g.MainEraser().FrameWidth() * 0.5));
  EXPECT_EQ(g.targetY_, int(g.MainEraser().y));
  // Losing the points of the level loses none of the saved score.
  g.ApplyBonus(BonusKind::zerro, g.MainEraser());
  EXPECT_EQ(g.Score, 1234);
}

TEST_F(SaveTest, ASmallBlotRestingOnTheEraserLeavesItAtTheSameSpeed) {
  FlowField& f = Fresh();
  f.MainEraser().x = 200;
  SmallBlot& resting = *f.smallBlots_.front();
  resting.x = 215;
  resting.launchVx = 0.24, resting.launchVy = -0.18;
  SaveGame(f);
  resting.Launch();
  const double vx = resting.vx, vy = resting.vy;

  FlowField& g = Restart();
  SmallBlot& restored = *g.smallBlots_.front();
  EXPECT_EQ(restored.attachedTo, &g.MainEraser());
  EXPECT_TRUE(g.waitingForLaunch_);
  restored.Launch();
  EXPECT_NEAR(restored.vx, vx, 1e-6);
  EXPECT_NEAR(restored.vy, vy, 1e-6);
  EXPECT_NEAR(std::hypot(vx, vy), 0.3, 1e-9);
}

TEST_F(SaveTest, AnEffectCaughtBeforeTheLaunchStillEndsAfterARestart) {
  FlowField& f = Fresh();
  f.ApplyBonus(BonusKind::massinc, f.MainEraser());
  ASSERT_EQ(f.EffectTimers.at(BonusKind::massinc), 0);  // timers wait for the launch
  SaveGame(f);

  FlowField& g = Restart();
  EXPECT_TRUE(g.EffectTimers.contains(BonusKind::massinc));
  EXPECT_DOUBLE_EQ(g.MainEraser().params.mass, g.params_.eraser.mass + 2);
}

TEST_F(SaveTest, ALifeBeingLostAtSavingIsGivenBackWithASmallBlotOnTheEraser) {
  FlowField& f = Fresh();
  SmallBlot* lost = f.smallBlots_.front();
  f.smallBlots_.clear();
  f.RemoveSprite(lost);  // gone through the bottom
  f.MainEraser().x = 180;
  f.LoseLife();
  ASSERT_NE(f.MainEraser().frameIndex, 0);
  ASSERT_EQ(f.lives_, 2);
  SaveGame(f);

  FlowField& g = Restart();
  EXPECT_EQ(g.lives_, 3);
  EXPECT_EQ(g.MainEraser().frameIndex, 0);
  EXPECT_DOUBLE_EQ(g.MainEraser().x, 180);
  ASSERT_EQ(g.smallBlots_.size(), 1u);
  EXPECT_EQ(g.smallBlots_.front()->attachedTo, &g.MainEraser());
  EXPECT_TRUE(g.waitingForLaunch_);
  EXPECT_EQ(OnScreen(g.smallBlots_.front()), 1);
}

// However the run ends, the next start never brings back an older game: the one on
// the field comes back, or a new one once the player left it behind or it ended.
// Options and the top ten are kept either way.
TEST_F(SaveTest, TheNextStartResumesTheGameOnTheFieldUnlessItWasLeftOrEnded) {
  const struct {
    const char* how;
    std::function<void(FlowField&)> end;
    bool resumes;
  } cases[] = {
      {"closed while playing", [](FlowField&) {}, true},
      {"left without keeping it", [](FlowField& f) { f.GameAbandoned = true; }, false},
      {"lives exhausted", [](FlowField& f) { f.gameState_ = LivesExhausted; }, false},
      {"game over shown", [](FlowField& f) { f.GameOverPending = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SaveGame(MidLevel(Fresh()));  // a game kept by an earlier run
    FlowField& f = Restart();
    f.Resume();
    f.Score = 99;
    f.lives_ = 1;
    f.smallBlots_.front()->attachedTo = nullptr;
    f.waitingForLaunch_ = false;
    f.smallBlots_.front()->x = 111;
    f.SoundOn = false;
    f.GameRuledBy = 1;
    f.Scores.AddEntry("1.1.2026\tname\t0\t50");
    f.Pause();
    const Picture playedOn = Take(f);
    c.end(f);
    EXPECT_TRUE(f.SaveState());

    FlowField& g = Restart();
    if (c.resumes) {
      ExpectSame(Take(g), playedOn);
    } else {
      EXPECT_EQ(g.Score, 0);
      EXPECT_FALSE(g.Paused) << "a new game runs; a kept one comes back paused";
      EXPECT_EQ(g.lives_, 3);
      EXPECT_TRUE(g.EffectTimers.empty());
    }
    EXPECT_FALSE(g.SoundOn);
    EXPECT_EQ(g.GameRuledBy, 1);
    EXPECT_EQ(g.Scores.Entries().size(), 1u);
  }
}

TEST_F(SaveTest, ASaveFailingBeforeItsRenameLeavesTheLastGame) {
  FlowField& f = MidLevel(Fresh());
  const Picture saved = Take(f);
  SaveGame(f);
  std::filesystem::create_directory(std::string(DataFileName) + ".tmp");
  f.Score = 5;
  f.smallBlots_.front()->x = 111;
  EXPECT_FALSE(f.SaveState());
  std::filesystem::remove(std::string(DataFileName) + ".tmp");

  ExpectSame(Take(Restart()), saved);
}

TEST_F(SaveTest, AMissingDamagedOrForeignDataFileStartsANewGame) {
  SaveGame(MidLevel(Fresh()));
  std::string plain;
  ASSERT_TRUE(LoadEncryptedFile(std::string(DataFileName), plain, DataFileKey));
  const std::string bytes = [] {
    std::ifstream in(std::string(DataFileName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"damaged",
       [&] {
         std::string broken = bytes;
         broken[broken.size() / 3] ^= 1;
         std::ofstream(std::string(DataFileName), std::ios::binary) << broken;
       }},
      {"foreign", [&] { ASSERT_TRUE(SaveEncryptedFile(std::string(DataFileName), plain, "NotOurKey")); }},
      {"missing", [&] { std::filesystem::remove(std::string(DataFileName)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    FlowField& g = Restart();
    EXPECT_TRUE(g.SoundOn);
    EXPECT_FALSE(g.Autosave);
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(g.Level, 0);
    EXPECT_EQ(g.GameRuledBy, 0);
    EXPECT_EQ(g.Score, 0);
    EXPECT_TRUE(g.Scores.Entries().empty());
    // A new game on the first level, with a small blot waiting on the eraser.
    EXPECT_EQ(g.PlayedLevel(), 1);
    EXPECT_EQ(g.lives_, 3);
    EXPECT_TRUE(g.EffectTimers.empty());
    EXPECT_TRUE(g.waitingForLaunch_);
  }
}

TEST_F(SaveTest, TheDemoGivesBackTheGameItInterrupted) {
  FlowField& f = MidLevel(Fresh());
  f.Pause();
  const Picture before = Take(f);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    f.StartDemo();
    EXPECT_TRUE(f.DemoRunning);
    EXPECT_EQ(f.Score, 0);
    f.ApplyBonus(BonusKind::massdec, f.MainEraser());  // an effect of the demo's own
    const int demoLevel = f.PlayedLevel();
    f.StopDemo();
    EXPECT_FALSE(f.DemoRunning);
    EXPECT_TRUE(f.Paused);
    ExpectSame(Take(f), before);
    EXPECT_EQ(ShownNumber(*f.panelLevel_), f.PlayedLevel()) << "the demo played level " << demoLevel;
    EXPECT_EQ(f.levelBanner_, nullptr);
    EXPECT_EQ(f.startHint_, nullptr);
    const int score = f.Score;
    f.ApplyBonus(BonusKind::zerro, f.MainEraser());
    EXPECT_EQ(f.Score, score);
  }
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

// ---- Saved values the field must not trust ----

class ForeignSaveTest : public SaveTest {
protected:
  // A data file holding the options needed to resume and the given saved-game keys.
  static void WriteSave(const std::string& game) {
    const std::string text = "Game.Scores.Table = \"\"\nGame.Options.Autosave = 1\n" + game;
    ASSERT_TRUE(SaveEncryptedFile(std::string(DataFileName), text, DataFileKey));
  }
};

TEST_F(ForeignSaveTest, ObjectValuesOutOfRangeAreKeptToWhatTheFieldCanHold) {
  WriteSave(R"(grp33 = {
  level = {
    ball0 = { x = 1e300  y = -1e300  z = 1e300  stub = 0  color = 99 }
    ball1 = { x = 100  y = 100  z = -1  stub = 0  color = 3 }
    ball2 = { x = 1e300  y = -1e300  z = -5e200  stub = 0  color = 8 }
  }
  hitters = { ball0 = { x = 300  y = 500  z = -10  size = 99  x1 = 9e99  y1 = -5  x2 = -9e99  y2 = 1e9  weight = 0 } }
  bullets = { ball0 = { x = 5  y = 5  Vx = 1e300  Vy = -1e300  maxV = -1  minV = 5  color = 12 } }
  hinderbullets = { ball0 = { x = 5  y = 5  color = -3 } }
  goodies = {
    ball0 = { type = 40  activated = 1 }
    ball1 = { type = 3 }
    ball2 = { type = 3 }
    ball3 = { type = 3 }
  }
  goodytiming = { goody3 = 50  goody5 = -100000 }
  zerroved = { ball1 = 2  ball2 = 4 }
  globals = { lives = -4  levelnum = 2147483647  pointsbyball = 0 }
}
)");
  FlowField& g = Restart();
  // A blot of no colour becomes an empty cell; the others keep their indices.
  ASSERT_EQ(g.cells_.size(), 3u);
  EXPECT_TRUE(g.cells_[0]->stub);
  const Blot& far = *g.cells_[2];
  EXPECT_DOUBLE_EQ(far.x, 2000);
  EXPECT_DOUBLE_EQ(far.y, -2000);
  EXPECT_DOUBLE_EQ(far.z, -1000);
  // Crimson without a running zeroid effect: the blot has its colour back; the
  // blot that was never crimson keeps its own.
  EXPECT_EQ(far.GetColour(), 4);
  EXPECT_EQ(g.cells_[1]->GetColour(), 3);
  EXPECT_TRUE(g.ZeroidCells.empty());
  EXPECT_EQ(g.multiplier_, 1);

  const Eraser& eraser = g.MainEraser();
  EXPECT_EQ(eraser.sequenceIndex, 4);
  EXPECT_EQ(eraser.leftLimit, Field::FieldLeft + Field::FieldWidth);
  EXPECT_EQ(eraser.rightLimit, eraser.leftLimit);
  EXPECT_EQ(eraser.lowestY, Field::FieldTop + Field::FieldHeight);
  EXPECT_EQ(eraser.highestY, Field::FieldTop);
  EXPECT_DOUBLE_EQ(eraser.params.mass, g.params_.eraser.mass);

  const SmallBlot& smallBlot = *g.smallBlots_.front();
  EXPECT_DOUBLE_EQ(smallBlot.vx, 100);
  EXPECT_DOUBLE_EQ(smallBlot.vy, -100);
  EXPECT_DOUBLE_EQ(smallBlot.params.minspeed, g.params_.smallBlot.minspeed);
  EXPECT_DOUBLE_EQ(smallBlot.params.maxspeed, g.params_.smallBlot.maxspeed);
  EXPECT_EQ(smallBlot.GetColour(), White);
  EXPECT_TRUE(g.hostileBlots_.empty());

  // Only bonus kinds that exist, and no more hidden ones than blots to hold them.
  ASSERT_EQ(g.bonuses_.size(), 3u);
  int hidden = 0;
  for (const Blot* cell : g.cells_) hidden += cell->bonus ? 1 : 0;
  EXPECT_EQ(hidden, 2);
  // Only timed effects run, and none from before its start.
  EXPECT_EQ(g.EffectTimers, (std::map<BonusKind, int>{{BonusKind::massinc, 1}}));
  EXPECT_EQ(g.lives_, 0);
  EXPECT_EQ(g.GetGameState(), Playing);
  EXPECT_EQ(g.nextLevel_, 1'000'000);
}

// A timer saved at the end of the range of int is long past its period: the effect
// ends at the next step rather than count it on past that end.
TEST_F(ForeignSaveTest, ATimerAtTheEndOfTheRangeEndsItsEffectAtTheNextStep) {
  WriteSave(R"(grp33 = {
  level = { ball0 = { stub = 1 } }
  hitters = { ball0 = { x = 300  y = 500  size = 2  x1 = 40  y1 = 490  x2 = 635  y2 = 505  weight = 12 } }
  goodytiming = { goody5 = 2147483647 }
}
)");
  FlowField& g = Restart();
  ASSERT_EQ(g.MainEraser().params.mass, 12);
  g.RunEffectTimers(1);
  EXPECT_EQ(g.MainEraser().params.mass, g.params_.eraser.mass);
  EXPECT_TRUE(g.EffectTimers.empty());
}

TEST_F(ForeignSaveTest, ObjectCountsAreBoundedAndAGameGetsItsEraserAndSmallBlot) {
  std::string cells;
  for (int i = 0; i < 1500; ++i) cells += "grp33.level.ball" + std::to_string(i) + ".stub = 1\n";
  for (int i = 0; i < 100; ++i) cells += "grp33.hinders.ball" + std::to_string(i) + ".x = 100\n";
  WriteSave(cells);
  FlowField& g = Restart();
  EXPECT_EQ(g.cells_.size(), 340u) << "the clipboard's grid";
  EXPECT_EQ(g.movingEyedBlots_.size(), 24u) << "movers, each tested against every cell";
  ASSERT_EQ(g.erasers_.size(), 1u);
  ASSERT_EQ(g.smallBlots_.size(), 1u);
  EXPECT_EQ(g.smallBlots_.front()->attachedTo, &g.MainEraser());
  EXPECT_EQ(OnScreen(&g.MainEraser()), 1);
}

// ---- The data file as players, other programs and attackers leave it ----

namespace fs = std::filesystem;

class SaveFileTest : public SaveTest {
protected:
  static std::string Data() { return std::string(DataFileName); }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The file of a game kept by an earlier run (a score of 1234), as bytes.
  std::string KeepAGame() {
    for (const char* suffix : {"", ".damaged", ".tmp", ".lock"}) fs::remove_all(Data() + suffix);
    SaveGame(MidLevel(Fresh()));
    return Bytes(Data());
  }

  // The messages shown since the given count.
  std::vector<std::string> MessagesSince(std::size_t count) const {
    const auto& all = machine->Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
  }
};

TEST_F(SaveFileTest, EverySituationAtTheStartKeepsTheLastGoodSaveAndTellsThePlayer) {
  const std::string damagedNote =
      "blotrix.dat was damaged.\nIt was kept as blotrix.dat.damaged,\nand a new one is started.";
  const struct {
    const char* what;
    std::function<void(const std::string& good)> make;
    std::string told;  // the message at the start, if any
    bool resumes;      // the kept game comes back
    bool writes;       // the save at the end writes blotrix.dat
    std::function<void(const std::string& good)> check;  // what else is on disk afterwards
  } cases[] = {
      {"absent", [](const std::string&) { fs::remove(Data()); }, "", false, true, nullptr},
      {"damaged",
       [](const std::string& good) {
         std::string broken = good;
         broken[broken.size() / 3] ^= 1;
         std::ofstream(Data(), std::ios::binary) << broken;
       },
       damagedNote, false, true,
       [](const std::string& good) { EXPECT_EQ(Bytes(Data() + ".damaged").size(), good.size()); }},
      {"a folder",
       [](const std::string&) {
         fs::remove(Data());
         fs::create_directory(Data());
       },
       damagedNote, false, true, [](const std::string&) { EXPECT_TRUE(fs::is_directory(Data() + ".damaged")); }},
      {"a FIFO",
       [](const std::string&) {
         fs::remove(Data());
         ASSERT_EQ(::mkfifo(Data().c_str(), 0600), 0);
       },
       damagedNote, false, true, [](const std::string&) { EXPECT_TRUE(fs::is_fifo(Data() + ".damaged")); }},
      {"unreadable: a link to itself",
       [](const std::string&) {
         fs::remove(Data());
         fs::create_symlink(Data(), Data());
       },
       "blotrix.dat could not be read:\nToo many levels of symbolic links.\n"
       "The game goes on, but nothing will be saved until the next start.",
       false, false, [](const std::string&) { EXPECT_TRUE(fs::is_symlink(Data())); }},
      {"a link to a good file elsewhere",
       [](const std::string&) {
         fs::create_directory("elsewhere");
         fs::rename(Data(), "elsewhere/kept.dat");
         fs::create_symlink("elsewhere/kept.dat", Data());
       },
       "", true, true,
       [](const std::string& good) {
         EXPECT_EQ(Bytes("elsewhere/kept.dat"), good) << "a link is replaced, never written through";
         fs::remove_all("elsewhere");
       }},
      {"a stale temporary", [](const std::string&) { std::ofstream(Data() + ".tmp") << "half a save"; }, "", true,
       true, nullptr},
      {"a temporary linked to another file",
       [](const std::string&) {
         std::ofstream("victim") << "not the game's";
         fs::create_symlink("victim", Data() + ".tmp");
       },
       "", true, true, [](const std::string&) { EXPECT_EQ(Bytes("victim"), "not the game's"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string good = KeepAGame();
    c.make(good);
    const std::size_t shown = machine->Messages().size();
    FlowField& g = Restart();
    EXPECT_EQ(MessagesSince(shown), c.told.empty() ? std::vector<std::string>{} : std::vector{c.told});
    EXPECT_EQ(g.Score, c.resumes ? 1234 : 0);
    g.Score = 77;
    EXPECT_TRUE(g.SaveState());
    EXPECT_EQ(MessagesSince(shown).size(), c.told.empty() ? 0u : 1u) << "the save itself went well";
    std::string text;
    EXPECT_EQ(static_cast<bool>(LoadEncryptedFile(Data(), text, DataFileKey)), c.writes);
    if (c.writes) {
      EXPECT_FALSE(fs::is_symlink(Data()));
      EXPECT_EQ(fs::status(Data()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_FALSE(fs::exists(fs::symlink_status(Data() + ".tmp")));
    }
    if (c.check) c.check(good);
  }
}

// A full disk is a writer that stops: the file size limit makes every write past it fail.
class FullDisk {
public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A folder the player may not write (the game's folder is the current one). Root
// writes anyway, so as root the save runs as nobody until the folder is writable again.
class ReadOnlyFolder {
public:
  ReadOnlyFolder() {
    fs::permissions(".", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);
    if (::geteuid() == 0) {
      EXPECT_EQ(::seteuid(Nobody), 0) << "the test cannot act as nobody";
    }
  }
  ~ReadOnlyFolder() {
    if (::getuid() == 0) ::seteuid(0);
    fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
  }

private:
  static constexpr uid_t Nobody = 65534;
};

TEST_F(SaveFileTest, ASaveThatFailsNamesFileAndReasonAndLeavesTheLastGoodSave) {
  const struct {
    const char* what;
    std::function<void(FlowField&)> save;
    const char* reason;
  } cases[] = {
      {"a folder in place of the temporary",
       [](FlowField& f) {
         fs::create_directory(Data() + ".tmp");
         EXPECT_FALSE(f.SaveState());
         fs::remove(Data() + ".tmp");
       },
       "Is a directory"},
      {"a full disk",
       [](FlowField& f) {
         const FullDisk full;
         EXPECT_FALSE(f.SaveState());
       },
       "File too large"},
      {"a folder the player may not write",
       [](FlowField& f) {
         const ReadOnlyFolder readOnly;
         EXPECT_FALSE(f.SaveState());
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string good = KeepAGame();
    FlowField& f = Restart();
    f.Score = 77;
    const std::size_t shown = machine->Messages().size();
    c.save(f);
    EXPECT_EQ(MessagesSince(shown),
              std::vector<std::string>{std::string("The game could not be saved to blotrix.dat:\n") + c.reason + "."});
    EXPECT_EQ(Bytes(Data()), good);
    EXPECT_FALSE(fs::exists(Data() + ".tmp"));
  }
}

TEST_F(SaveFileTest, ASecondCopyOfTheGameIsToldAndEndsWithoutWriting) {
  const std::string good = KeepAGame();
  const SaveLock first(Data());
  ASSERT_EQ(first.state(), SaveLock::State::Held);
  const std::size_t shown = machine->Messages().size();
  try {
    Restart();
    FAIL() << "the second copy went on";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.code, 1);
  }
  EXPECT_EQ(MessagesSince(shown), std::vector<std::string>{"Blotrix is already running."});
  EXPECT_EQ(Bytes(Data()), good);
}

}  // namespace

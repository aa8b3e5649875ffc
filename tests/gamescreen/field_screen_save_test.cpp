// The kept game in blotrix.dat through the field screen: what comes back at the next
// start, what a save must not touch, first runs, cleared levels, the demo, and the
// data file as players, other programs and attackers leave it.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "data/save_lock.h"
#include "gamescreen/field_screen_fixture.h"

namespace {

const std::string Settings = R"(
gametype = 1
lives = 3
widenstep = 20
widenmax = 50
massstep = 2
massmin = 1
massmax = 100
speedstep = 0.1
maxspeedup = 1.0
goodymassincperiod = 500
goodyspeedupperiod = 500
goodybiggerperiod = 500
goodyadhesionperiod = 500
goodyzerrox2period = 500
novicelevelbegin = 1
novicelevelend = 3
delaybeforenext = 100
level#1 = { map = "1234-5678x12-y34z5612" plus100 = 2 pluslive = 1 }
level#2 = { map = "11" }
level#3 = { map = "22" }
)";

// Everything a saved game keeps, as its keys have it; the eraser's velocity is not
// kept: it steers anew.
std::string Take(const FieldScreen& f) {
  ConfigTree tree;
  f.TheField().WriteGame(tree, "");
  for (std::size_t i = 0; i < f.TheField().Erasers().size(); ++i) {
    for (const char* key : {".Vx", ".Vy"}) tree.SetDouble("hitters.ball" + std::to_string(i) + key, 0);
  }
  return tree.Write();
}

// The eraser held where it stands.
Field::Input Still(const Field& f) {
  const Eraser& eraser = *f.FirstEraser();
  return {static_cast<int>(eraser.x + eraser.FrameWidth() * 0.5), static_cast<int>(eraser.y)};
}

class KeptGameTest : public FieldScreenTest {
protected:
  // A field screen as start-up leaves it before the saved data is read.
  ArrangedFieldScreen& Fresh() { return Load(field_files::AllBlocks + Settings); }

  // The next run: a new field screen that reads blotrix.dat.
  ArrangedFieldScreen& Restart() {
    ArrangedFieldScreen& f = Fresh();
    f.LoadState();
    return f;
  }

  // The code a next run ends the process with; none when it goes on.
  std::optional<int> RestartEndCode() {
    try {
      Restart();
    } catch (const ProcessEnded& ended) {
      return ended.code;
    }
    return std::nullopt;
  }

  // Level 1 some way into play: the small blot in flight, effects caught, a score and
  // a life lost.
  static ArrangedFieldScreen& MidLevel(ArrangedFieldScreen& f) {
    Field& game = f.Arrange();
    game.Launch();
    SmallBlot& smallBlot = *game.SmallBlots().front();
    smallBlot.Place(300, 400);
    smallBlot.SetVelocity(0.2, -0.35);
    const Eraser& eraser = *game.FirstEraser();
    int id = 1'000'000;
    for (const BonusKind kind : {BonusKind::Heaviness, BonusKind::SpeedUp, BonusKind::Stretch, BonusKind::FreedomIncrease,
                                 BonusKind::ZeroidX2, BonusKind::Sticking, BonusKind::SuddenDeath}) {
      auto bonus = std::make_unique<Bonus>();
      bonus->id = ++id;
      bonus->Resize(game.Measures().bonus);
      bonus->kind = kind;
      bonus->released = true;
      bonus->Place(eraser.x + eraser.FrameWidth() / 2 - 10, eraser.y - 15);
      game.Bonuses().push_back(std::move(bonus));
    }
    for (int step = 0; step < 25; ++step) game.Step(Still(game));
    game.SetScore(1234);
    f.Skill = 1;
    f.Score = 1234;
    return f;
  }

  static void SaveGame(FieldScreen& f) { EXPECT_TRUE(f.SaveState()); }
};

TEST_F(KeptGameTest, AGameSavedInTheMiddleOfALevelComesBackTheSameAndPaused) {
  ArrangedFieldScreen& f = MidLevel(Fresh());
  ASSERT_TRUE(f.TheField().ZeroidsRunning());
  ASSERT_EQ(f.TheField().Effects().size(), 5u);
  const std::string before = Take(f);
  SaveGame(f);

  ArrangedFieldScreen& g = Restart();
  EXPECT_EQ(Take(g), before);
  EXPECT_TRUE(g.Paused);
  EXPECT_TRUE(g.ResumeKeptGame);
  EXPECT_EQ(g.Score, 1234);
  EXPECT_EQ(g.Skill, 1);
  EXPECT_EQ(g.GetGameState(), Playing);
  // What is in play is on the screen; empty cells and hidden bonuses are not.
  for (const auto& cell : g.TheField().Cells()) {
    if (!cell->stub) {
      EXPECT_NE(ShownAt(*cell), nullptr);
    }
  }
  for (const auto& bonus : g.TheField().Bonuses()) EXPECT_EQ(ShownAt(*bonus) != nullptr, bonus->released);
  EXPECT_NE(ShownAt(*g.TheField().SmallBlots().front()), nullptr);
  EXPECT_NE(ShownAt(*g.TheField().MovingEyedBlots().front()), nullptr);
  EXPECT_NE(ShownAt(*g.TheField().FirstEraser()), nullptr);
}

// Each cleared level is kept at once; the end of the range removes the kept game.
TEST_F(KeptGameTest, EachClearedLevelKeepsTheGameAndTheEndOfTheRangeRemovesIt) {
  ArrangedFieldScreen& f = Load(field_files::AllBlocks +
                                "delaybeforenext = 100\nnovicelevelbegin = 1\nnovicelevelend = 1\n"
                                "expertlevelbegin = 2\nexpertlevelend = 2\nmasterlevelbegin = 3\nmasterlevelend = 3\n"
                                "level#1 = { map = \"8\" }\nlevel#2 = { map = \"8\" }\nlevel#3 = { map = \"8\" }\n");
  f.NewGame();
  const auto saved = [] {
    std::string text;
    EXPECT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
    ConfigTree tree;
    tree.Parse(text);
    return tree;
  };
  for (int tick = 0; tick < 6; ++tick) f.OnTick(30);
  ASSERT_EQ(f.TheField().LevelNumber(), 2);
  EXPECT_EQ(saved().GetInt("grp33.globals.levelnum", 0), 3) << "kept at the start of the second level";
  for (int tick = 0; tick < 30 && f.GetGameState() == Playing; ++tick) f.OnTick(30);
  ASSERT_NE(f.GetGameState(), Playing);
  for (int tick = 0; tick < 3; ++tick) f.OnTick(30);
  EXPECT_FALSE(saved().HasBlock("grp33."));
}

// However the run ends, the next start never brings back an older game: the one on
// the field comes back, or a new one once the player left it behind or it ended.
// Options and the top ten are kept either way.
TEST_F(KeptGameTest, TheNextStartResumesTheGameOnTheFieldUnlessItWasLeftOrEnded) {
  const struct {
    const char* how;
    std::function<void(ArrangedFieldScreen&)> end;
    bool resumes;
  } cases[] = {
      {"closed while playing", [](ArrangedFieldScreen&) {}, true},
      {"left without keeping it", [](ArrangedFieldScreen& f) { f.gameAbandoned = true; }, false},
      {"lives exhausted", [](ArrangedFieldScreen& f) {
         Field& game = f.Arrange();  // the last small blot of the last life goes
         game.PlayLevel(1, 0, false);
         game.Launch();
         game.SmallBlots().front()->y = 600;
         game.Step(Still(game));
         ASSERT_EQ(game.State(), LivesExhausted);
       }, false},
      {"game over shown", [](ArrangedFieldScreen& f) { f.EndGame(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SaveGame(MidLevel(Fresh()));  // a game kept by an earlier run
    ArrangedFieldScreen& f = Restart();
    f.Resume();
    f.Arrange().SetScore(99);
    f.Score = 99;
    f.Arrange().Launch();
    f.Arrange().SmallBlots().front()->x = 111;
    f.SoundOn = false;
    f.GameRuledBy = 1;
    f.scores.AddEntry("1.1.2026\tname\t0\t50");
    f.Pause();
    const std::string playedOn = Take(f);
    c.end(f);
    EXPECT_TRUE(f.SaveState());

    ArrangedFieldScreen& g = Restart();
    if (c.resumes) {
      EXPECT_EQ(Take(g), playedOn);
    } else {
      EXPECT_EQ(g.Score, 0);
      EXPECT_FALSE(g.Paused) << "a new game runs; a kept one comes back paused";
      EXPECT_EQ(g.TheField().Lives(), 3);
      EXPECT_TRUE(g.TheField().Effects().empty());
    }
    EXPECT_FALSE(g.SoundOn);
    EXPECT_EQ(g.GameRuledBy, 1);
    EXPECT_EQ(g.scores.Entries().size(), 1u);
  }
}

// A level set's top ten is its own, by the set's file name, and the game's own stays
// as it was through a game on a set.
TEST_F(KeptGameTest, ALevelSetKeepsATopTenOfItsOwn) {
  const auto names = [](const ScoreTable& table) {
    std::string listed;
    for (const auto& [score, entry] : table.Entries()) listed += entry.name + " ";
    return listed;
  };
  const auto startOn = [&](const std::string& set) -> ArrangedFieldScreen& {
    ArrangedFieldScreen& f = Fresh();
    f.levelSetFile = set;
    f.LoadState();
    return f;
  };
  ArrangedFieldScreen& own = Restart();
  own.scores.AddEntry("1.1.2026\tAnn\t0\t50");
  SaveGame(own);
  ArrangedFieldScreen& hearts = startOn("/sets/hearts.levels");
  EXPECT_EQ(names(hearts.scores), "");
  hearts.scores.AddEntry("2.1.2026\tBen\t0\t70");
  SaveGame(hearts);
  EXPECT_EQ(names(startOn("elsewhere/hearts.levels").scores), "Ben ");
  EXPECT_EQ(names(startOn("flowers.levels").scores), "");
  EXPECT_EQ(names(Restart().scores), "Ann ");

  // Recordings are of the game's own entries: one of the same date, name and score on a
  // set is not its game.
  const ScoreEntry entry{"1.1.2026", "Ann", "0"};
  std::filesystem::create_directory("replays");
  std::ofstream("replays/" + EntryReplayName(entry, 50)) << "recorded";
  EXPECT_TRUE(Restart().HasRecordingOf(entry, 50));
  EXPECT_FALSE(startOn("hearts.levels").HasRecordingOf(entry, 50));
}

TEST_F(KeptGameTest, ASaveFailingBeforeItsRenameLeavesTheLastGame) {
  ArrangedFieldScreen& f = MidLevel(Fresh());
  const std::string saved = Take(f);
  SaveGame(f);
  std::filesystem::create_directory(std::string(DataFileName) + ".tmp");
  f.Arrange().SetScore(5);
  f.Arrange().SmallBlots().front()->x = 111;
  EXPECT_FALSE(f.SaveState());
  std::filesystem::remove(std::string(DataFileName) + ".tmp");

  EXPECT_EQ(Take(Restart()), saved);
}

TEST_F(KeptGameTest, AMissingDamagedOrForeignDataFileStartsANewGame) {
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
    ArrangedFieldScreen& g = Restart();
    EXPECT_TRUE(g.SoundOn);
    EXPECT_FALSE(g.ResumeKeptGame);
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(g.Skill, 0);
    EXPECT_EQ(g.GameRuledBy, 0);
    EXPECT_EQ(g.Score, 0);
    EXPECT_TRUE(g.scores.Entries().empty());
    // A new game on the first level, with a small blot waiting on the eraser.
    EXPECT_EQ(g.TheField().LevelNumber(), 1);
    EXPECT_EQ(g.TheField().Lives(), 3);
    EXPECT_TRUE(g.TheField().Effects().empty());
    EXPECT_TRUE(g.TheField().WaitingForLaunch());
  }
}

TEST_F(KeptGameTest, TheDemoGivesBackTheGameItInterruptedPausedAndSavesNothing) {
  ArrangedFieldScreen& f = MidLevel(Fresh());
  f.Pause();
  const std::string before = Take(f);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    f.StartDemo();
    EXPECT_TRUE(f.demoRunning);
    EXPECT_EQ(f.Score, 0);
    for (int tick = 0; tick < 5; ++tick) f.OnTick(30);
    f.StopDemo();
    EXPECT_FALSE(f.demoRunning);
    EXPECT_TRUE(f.Paused);
    EXPECT_EQ(Take(f), before);
    EXPECT_EQ(f.Score, 1234);
    EXPECT_EQ(LevelBanner(), nullptr);
    EXPECT_EQ(StartHint(), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

// ---- The data file as players, other programs and attackers leave it ----

namespace fs = std::filesystem;

class SaveFileTest : public KeptGameTest {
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
    ArrangedFieldScreen& g = Restart();
    EXPECT_EQ(MessagesSince(shown), c.told.empty() ? std::vector<std::string>{} : std::vector{c.told});
    EXPECT_EQ(g.Score, c.resumes ? 1234 : 0);
    g.Arrange().SetScore(77);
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
    std::function<void(ArrangedFieldScreen&)> save;
    const char* reason;
  } cases[] = {
      {"a folder in place of the temporary",
       [](ArrangedFieldScreen& f) {
         fs::create_directory(Data() + ".tmp");
         EXPECT_FALSE(f.SaveState());
         fs::remove(Data() + ".tmp");
       },
       "Is a directory"},
      {"a full disk",
       [](ArrangedFieldScreen& f) {
         const FullDisk full;
         EXPECT_FALSE(f.SaveState());
       },
       "File too large"},
      {"a folder the player may not write",
       [](ArrangedFieldScreen& f) {
         const ReadOnlyFolder readOnly;
         EXPECT_FALSE(f.SaveState());
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string good = KeepAGame();
    ArrangedFieldScreen& f = Restart();
    f.Arrange().SetScore(77);
    f.Score = 77;
    const std::size_t shown = machine->Messages().size();
    c.save(f);
    EXPECT_EQ(MessagesSince(shown),
              std::vector<std::string>{std::string("The game could not be saved to blotrix.dat:\n") + c.reason + "."});
    EXPECT_EQ(Bytes(Data()), good);
    EXPECT_FALSE(fs::exists(Data() + ".tmp"));
  }
}

// A lock file that is a symlink cannot be locked: a copy that ran on anyway could write
// over another's game.
TEST_F(SaveFileTest, ALockThatCannotBeTakenInAWritableFolderEndsTheStartWithoutWriting) {
  const std::string good = KeepAGame();
  fs::remove(Data() + ".lock");
  fs::create_symlink("elsewhere", Data() + ".lock");
  const std::size_t shown = machine->Messages().size();
  EXPECT_EQ(RestartEndCode(), 1) << "the start went on without the lock";
  EXPECT_EQ(MessagesSince(shown), std::vector<std::string>{"blotrix.dat.lock could not be taken:\nToo many levels "
                                                           "of symbolic links.\nBlotrix may already be running."});
  EXPECT_EQ(Bytes(Data()), good);
}

TEST_F(SaveFileTest, LoadingAgainInTheSameRunKeepsItsOwnLock) {
  KeepAGame();
  ArrangedFieldScreen& f = Restart();
  f.LoadState();
  EXPECT_EQ(SaveLock(Data()).state(), SaveLock::State::HeldElsewhere) << "the run still holds the lock";
}

TEST_F(SaveFileTest, ASecondCopyOfTheGameIsToldAndEndsWithoutWriting) {
  const std::string good = KeepAGame();
  const SaveLock first(Data());
  ASSERT_EQ(first.state(), SaveLock::State::Held);
  const std::size_t shown = machine->Messages().size();
  EXPECT_EQ(RestartEndCode(), 1) << "the second copy went on";
  EXPECT_EQ(MessagesSince(shown), std::vector<std::string>{"Blotrix is already running."});
  EXPECT_EQ(Bytes(Data()), good);
}

}  // namespace

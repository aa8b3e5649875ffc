#include "app/main_window.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "data/save_lock.h"
#include "data/saved_state.h"
#include "data/score_table.h"
#include "gamescreen/editor_screen.h"
#include "menus/game_over_screen.h"
#include "menus/intro_screen.h"
#include "shell/notice.h"
#include "shell/start_failure.h"
#include "support/game_dir.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Records the elapsed time of every tick; each pointer event costs 20 ms of clock.
class TickProbe : public Window {
public:
  explicit TickProbe(platform::HeadlessPlatform& machine) : Window(machine), machine_(machine) {}
  bool OnCreate() override { return true; }
  void OnTick(int elapsed) override {
    ticks.push_back(elapsed);
    if (ticks.size() == 3) RequestClose();
  }
  void OnMouseMove(int, int) override { machine_.Advance(20); }
  std::vector<int> ticks;

private:
  platform::HeadlessPlatform& machine_;
};

using MainWindowTest = StartUpTest;

TEST_F(MainWindowTest, ABurstOfEventsDelaysOneTickThatCarriesTheWholeGap) {
  TickProbe window(*machine);
  ASSERT_TRUE(window.Create("probe", 100, 100));
  window.SetTickInterval(30);
  for (int i = 0; i < 5; ++i) machine->PushMouse(platform::EventType::MouseMove, i, i);
  EXPECT_EQ(window.Run(), 0);
  // 100 ms of events, then ticks on the 30 ms schedule: the sleeps end at the deadline.
  EXPECT_EQ(window.ticks, (std::vector<int>{100, 30, 30}));
}

TEST_F(MainWindowTest, TheClockDifferenceSurvivesAWrap) {
  TickProbe window(*machine);
  ASSERT_TRUE(window.Create("probe", 100, 100));
  window.SetTickInterval(30);
  machine->SetTime(0xFFFFFFF0u);
  EXPECT_EQ(window.Run(), 0);
  EXPECT_EQ(window.ticks, (std::vector<int>{30, 30, 30}));
}

// A screen that records the keys it receives.
class KeyScreen : public Screen {
public:
  using Screen::Screen;
  int OnKeyDown(int key, int modifiers) override {
    keys.push_back(key);
    return Screen::OnKeyDown(key, modifiers);
  }
  std::vector<int> keys;
};

TEST_F(MainWindowTest, F3MinimisesAndStillReachesTheScreen) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  KeyScreen screen(window, 0, 0, 800, 580);
  screen.Show();
  window.OnKeyDown(platform::KeyF3, 0);
  EXPECT_TRUE(machine->Minimised());
  EXPECT_EQ(screen.keys, std::vector<int>{platform::KeyF3});
}

// A screen that records the keys and wheel steps it receives.
class InputScreen : public KeyScreen {
public:
  using KeyScreen::KeyScreen;
  void OnMouseWheel(int steps) override { wheel.push_back(steps); }
  std::vector<int> wheel;
};

TEST_F(MainWindowTest, EveryKeyButAltAndF10ReachesTheScreenAndSoDoesTheWheel) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  InputScreen screen(window, 0, 0, 800, 580);
  screen.Show();
  const int unnamed = platform::KeyFirstUnnamed + 54;
  for (int key : {int{platform::KeyAlt}, int{platform::KeyF10}, unnamed, int{platform::KeyPadStart}}) {
    machine->PushKey(key);
  }
  platform::Event wheel{platform::EventType::MouseWheel};
  wheel.key = -2;
  machine->Push(wheel);
  while (machine->PendingEvents() > 0) window.Pump();
  EXPECT_EQ(screen.keys, (std::vector<int>{unnamed, platform::KeyPadStart}));
  EXPECT_EQ(screen.wheel, std::vector<int>{-2});
}

TEST_F(MainWindowTest, PaintRedrawsTheStackFromTheBottomUp) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  Screen lower(window, 0, 0, 800, 580);
  lower.backgroundColor = 0x0000FF;
  Screen upper(window, 100, 100, 200, 200);
  upper.backgroundColor = 0xFF0000;
  lower.Show();
  upper.Show();
  lower.backgroundColor = 0x00FF00;  // only a fresh redraw can show this
  upper.backgroundColor = 0xFFFF00;
  window.OnPaint();
  EXPECT_EQ(machine->WindowPixel(10, 10), 0x00FF00u);
  EXPECT_EQ(machine->WindowPixel(150, 150), 0xFFFF00u) << "the upper screen is painted last";
}

TEST_F(MainWindowTest, ClipboardTextIsCutToTheMaximum) {
  MainWindow window{*machine};
  machine->SetClipboard(std::string(250, 'q'));
  char buffer[101];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  window.ReadClipboardText(buffer, 100);
  EXPECT_EQ(std::string(buffer), std::string(100, 'q'));
  machine->SetClipboard("");
  buffer[0] = '#';
  window.ReadClipboardText(buffer, 100);
  EXPECT_EQ(buffer[0], '#') << "no text leaves the buffer alone";
}

TEST_F(MainWindowTest, StartsWithTheIntroThenShowsTheGameFieldCentred) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  EXPECT_EQ(machine->Title(), "Blotrix");
  EXPECT_EQ(machine->WindowLeft(), (1280 - 400) / 2);
  EXPECT_EQ(machine->WindowTop(), (1024 - 400) / 2);
  EXPECT_EQ(window.ClientWidth(), 400);
  ASSERT_NE(window.Intro(), nullptr);
  EXPECT_EQ(window.CurrentScreen(), window.Intro());
  EXPECT_EQ(window.sharedImages.backgrounds.size(), 45u) << "the shared pictures load while the intro shows";
  EXPECT_EQ(window.sharedImages.buttons.size(), 24u);

  window.OnKeyDown(platform::KeySpace, 0);
  EXPECT_EQ(window.CurrentScreen(), window.GameField());
  EXPECT_EQ(machine->WindowLeft(), (1280 - 800) / 2);
  EXPECT_EQ(machine->WindowTop(), (1024 - 580) / 2);
  EXPECT_EQ(window.ClientWidth(), 800);
  EXPECT_NE(window.Intro(), nullptr) << "kept until the next tick";
  window.OnTick(30);
  EXPECT_EQ(window.Intro(), nullptr);
}

TEST_F(MainWindowTest, AMissingPictureEndsStartUpWithCode255) {
  std::filesystem::remove("clp/but5.clp");
  MainWindow window{*machine};
  EXPECT_EQ(RunBlotrix(window), 255);
  EXPECT_EQ(machine->Messages(), std::vector<std::string>{"Error: file clp/but5.clp not found!"});
  // The buttons load after the intro is on the screen: the player saw it, not an empty
  // window. A real window shows what was presented only once it is flushed.
  EXPECT_EQ(machine->FlushCount(), 1) << "the intro was flushed to the screen before the loads";
  EXPECT_EQ(machine->WindowWidth(), 400);
  EXPECT_EQ(machine->WindowPixel(20, 20), 0x204080u) << "the intro's picture";
  EXPECT_FALSE(machine->Visible()) << "the window closed after the message";
  EXPECT_EQ(window.CurrentScreen(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

// The window manager's close, a signal and the end of the session all arrive as a
// close request: the game in progress is kept.
TEST_F(MainWindowTest, ACloseRequestKeepsTheGameAndQuitsWithCodeZero) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  ASSERT_NE(window.CurrentScreen(), nullptr);
  window.SetTickInterval(30);
  machine->Push({platform::EventType::CloseRequest});
  EXPECT_EQ(window.Run(), 0);
  EXPECT_EQ(window.CurrentScreen(), nullptr);
  std::string text;
  ASSERT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
  ConfigTree saved;
  saved.Parse(text);
  EXPECT_TRUE(saved.HasBlock("grp33.globals"));
  EXPECT_EQ(saved.GetInt("Game.Options.Autosave", 0), 1);
}

// Editing and trying a level is no game of the player's: their file stays byte for byte.
TEST_F(MainWindowTest, AnEditingRunNeverWritesThePlayersFile) {
  {
    MainWindow window{*machine};
    ASSERT_TRUE(window.Create("Blotrix", 800, 580));
    machine->Push({platform::EventType::CloseRequest});
    ASSERT_EQ(window.Run(), 0);
  }
  const std::string before = ReadBytes(std::string(DataFileName));
  ASSERT_FALSE(before.empty());
  MainWindow window{*machine};
  window.editOnly = "mine.levels";
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  window.SetTickInterval(30);
  EditorScreen* editor = window.Editor();
  ASSERT_EQ(window.CurrentScreen(), editor);
  editor->OnKeyDown('T', 0);
  ASSERT_TRUE(editor->TestPlaying());
  for (int tick = 0; tick < 20; ++tick) editor->OnTick(30);
  editor->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_FALSE(editor->TestPlaying());
  editor->OnKeyDown(platform::KeyEscape, 0);
  EXPECT_EQ(window.Run(), 0);
  EXPECT_EQ(ReadBytes(std::string(DataFileName)), before);
  EXPECT_FALSE(std::filesystem::exists("mine.levels")) << "nothing was changed to be saved";
}

TEST_F(MainWindowTest, AFailedLastSaveIsShownAndEndsWithCodeOne) {
  MainWindow window{*machine};
  std::filesystem::create_directory(std::string(DataFileName) + ".tmp");
  machine->Push({platform::EventType::CloseRequest});
  EXPECT_EQ(RunBlotrix(window), 1);
  ASSERT_FALSE(machine->Messages().empty());
  EXPECT_EQ(machine->Messages().back(), "The game could not be saved to blotrix.dat:\nIs a directory.");
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

// A start that fails before the saved data is read must not write it: the player's
// top ten and kept game stay as they were, even while another copy holds the lock.
TEST_F(MainWindowTest, AConfigurationTheGameRefusesEndsWithCode255AndLeavesThePlayersFileAlone) {
  const std::string file(DataFileName);
  ASSERT_TRUE(SaveEncryptedFile(file, "Game = { Options = { Score = 4200 PlayerName = \"Anna\" } "
                                      "Scores = { Table = \"2026-01-02\\tAnna\\t101\\t4200\\n\" } }\n",
                                DataFileKey));
  const std::string before = ReadBytes(file);
  field_files::WriteConfig(R"(
    hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }
    hitterKBD = { mass = 40  minspeed = 0  maxspeed = 0.7 }
    level#1 = { map = "123" }
  )");
  for (const bool otherCopy : {false, true}) {
    SCOPED_TRACE(otherCopy);
    std::unique_ptr<SaveLock> held;
    if (otherCopy) held = std::make_unique<SaveLock>(file);
    MainWindow window{*machine};
    EXPECT_EQ(RunBlotrix(window), 255);
    EXPECT_EQ(machine->Messages().back(), "error in config file \n wrong parameter name hitterKBD");
    EXPECT_EQ(ReadBytes(file), before);
  }
}

// A limit on the size of files the player may write makes the kernel signal the
// writer; the game must hear it as a failed save, not die with the game just played.
TEST_F(MainWindowTest, AFileSizeLimitMakesTheLastSaveFailRatherThanEndTheGame) {
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{100, 100};  // bytes: below any save of the game
    ::setrlimit(RLIMIT_FSIZE, &limit);
    MainWindow window{*machine};
    machine->Push({platform::EventType::CloseRequest});
    const int code = RunBlotrix(window);
    const bool told = !machine->Messages().empty() &&
                      machine->Messages().back() == "The game could not be saved to blotrix.dat:\nFile too large.";
    std::_Exit(code == 1 && told ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "exit 1 with the message expected";
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

TEST_F(MainWindowTest, AWindowThatCannotBeOpenedIsSaidAndEndsWithCodeOne) {
  MainWindow window{*machine};
  machine->RefuseWindows();
  EXPECT_EQ(RunBlotrix(window), 1);
  ASSERT_FALSE(machine->Messages().empty());
  EXPECT_EQ(machine->Messages().back(), "Error: Can't create window");
  EXPECT_FALSE(std::filesystem::exists(std::string(DataFileName)));
}

TEST_F(MainWindowTest, TheEndStopsTheDemoAndSavesBeforeTheScreensGo) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  window.OnKeyDown(platform::KeySpace, 0);  // past the intro
  ASSERT_NE(window.GameField(), nullptr);
  window.GameField()->StartDemo();
  window.OnDestroy();
  EXPECT_EQ(window.GameField(), nullptr);
  EXPECT_TRUE(window.sharedImages.buttons.empty());
  EXPECT_TRUE(window.sharedImages.backgrounds.empty());
  std::string text;
  ASSERT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
  ConfigTree saved;
  saved.Parse(text);
  EXPECT_EQ(saved.GetInt("Game.Options.Paused", 0), 1) << "the game came back from the demo, paused, before saving";
}

// Closed at the name prompt, by the window manager or a signal, the game still enters
// the score: under the name typed, or the one the box offered.
TEST_F(MainWindowTest, TheEndAtTheNamePromptEntersTheScore) {
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "offered");
    std::filesystem::remove(std::string(DataFileName));
    MainWindow window{*machine};
    ASSERT_TRUE(window.Create("Blotrix", 800, 580));
    window.OnKeyDown(platform::KeySpace, 0);  // past the intro
    GameScreen& game = *window.GameField();
    game.Score = 132;
    game.menus.gameOver->Show();
    if (typed) {
      for (const char c : std::string("Kim")) window.OnChar(c, 0);
    }
    machine->Push({platform::EventType::CloseRequest});
    EXPECT_EQ(window.Run(), 0);

    std::string text;
    ASSERT_TRUE(LoadEncryptedFile(std::string(DataFileName), text, DataFileKey));
    ConfigTree saved;
    saved.Parse(text);
    ScoreTable table;
    table.FromText(saved.GetString(std::string(ScoresTableKey), ""));
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries().begin()->first, 132);
    EXPECT_EQ(table.Entries().begin()->second.name, typed ? "Kim" : GameOverScreen::AnonymousName);
  }
}

// The window goes back where the player left it on a screen of the same size; on
// another (one where the game keeps its first scale) it is centred.
TEST_F(MainWindowTest, TheWindowReopensWhereItStoodOnTheSameScreen) {
  {
    MainWindow window{*machine};
    ASSERT_TRUE(window.Create("Blotrix", 800, 580));
    window.OnKeyDown(platform::KeySpace, 0);  // past the intro
    window.PlaceWindow(100, 60, 0, 0);
    machine->Push({platform::EventType::CloseRequest});
    EXPECT_EQ(window.Run(), 0);
  }
  const struct {
    int screenWidth, screenHeight, left, top;
  } cases[] = {{1280, 1024, 100, 60}, {1024, 768, (1024 - 800) / 2, (768 - 580) / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    machine->SetScreenSize(c.screenWidth, c.screenHeight);
    MainWindow window{*machine};
    ASSERT_TRUE(window.Create("Blotrix", 800, 580));
    EXPECT_EQ(machine->WindowLeft(), (c.screenWidth - 400) / 2) << "the intro is centred";
    window.OnKeyDown(platform::KeySpace, 0);
    EXPECT_EQ(machine->WindowLeft(), c.left);
    EXPECT_EQ(machine->WindowTop(), c.top);
  }
}

// M turns the sound off and on from any screen and says so for a moment; a name being
// typed keeps its letter.
TEST_F(MainWindowTest, MTurnsTheSoundOffAndOnAnywhereButInANameAndSaysSo) {
  MainWindow window{*machine};
  ASSERT_TRUE(window.Create("Blotrix", 800, 580));
  window.OnKeyDown(platform::KeySpace, 0);  // past the intro
  GameScreen& game = *window.GameField();
  ASSERT_TRUE(game.SoundOn);
  window.OnKeyDown('M', 0);
  EXPECT_FALSE(game.SoundOn);
  EXPECT_FALSE(window.interfaceSound.enabled);
  ASSERT_NE(ShownNotice(game), nullptr);
  // Ticks of play: the notice goes, and nothing else with it.
  for (int elapsed = 0; elapsed <= NoticeLife; elapsed += 30) window.OnTick(30);
  EXPECT_EQ(ShownNotice(game), nullptr) << "gone after a moment";

  game.menus.help->Show();
  window.OnKeyDown('M', 0);
  EXPECT_TRUE(game.SoundOn);
  EXPECT_TRUE(window.interfaceSound.enabled);
  EXPECT_NE(ShownNotice(*game.menus.help), nullptr) << "on the screen in front";
  window.OnKeyDown('M', platform::ModCtrl);
  EXPECT_TRUE(game.SoundOn) << "not with a modifier";
  game.menus.help->Close(0);

  game.Score = 132;
  game.menus.gameOver->Show();
  ASSERT_TRUE(window.CurrentScreen()->Typing());
  window.OnKeyDown('M', 0);
  EXPECT_TRUE(game.SoundOn);
}

}  // namespace

/*
 * Checks how the game picks its data folder, the player's save file and its level sets from the
 * program's folder, the command line, the user's data home and home, and what it tells the player
 * when a place cannot be found or made. FilePlacesTest builds scratch trees and calls the deciding
 * functions directly. StartElsewhereTest runs RunBlotrix from a fresh working folder with a chosen
 * FilePlaces, then checks the exit code, the messages and where files landed. File modes are
 * compared through stat, masked to the permission bits.
 */
#include "app/file_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "data/saved_state.h"
#include "support/game_dir.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Keeps only the 0777 bits of st_mode, so the file type bits drop out and 0700 or 0600 can be
// compared directly.
unsigned Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

class FilePlacesTest : public ::testing::Test {
protected:
  // An installed tree: the program in bin/, its data in share/blotrix/.
  fs::path Installed() const {
    // The empty .keep gives usr/bin a presence in the tree, to serve as the program's folder.
    folder_.Write("usr/bin/.keep", "");
    // blotrix.cfg is what makes a folder count as the game folder, as the cases below rely on.
    folder_.Write("usr/share/blotrix/blotrix.cfg", "cfg");
    return folder_.Path() / "usr";
  }

  ScratchDir folder_;
};

TEST_F(FilePlacesTest, TheGameFolderIsTheRequestedOneOrFoundFromTheProgram) {
  const fs::path usr = Installed();
  folder_.Write("build/game/blotrix.cfg", "cfg");
  folder_.Write("empty/.keep", "");
  const fs::path built = folder_.Path() / "build/game", empty = folder_.Path() / "empty";
  struct Case {
    const char* name;
    fs::path program;
    std::string requested;
    std::optional<fs::path> found;
  };
  // Found beside the program first; from usr/bin the shared folder is usr/share/blotrix. A
  // requested folder wins over both, and one without blotrix.cfg yields nothing at all instead of
  // a fallback.
  const std::vector<Case> cases{
      {"beside the program", built, "", built},
      {"installed", usr / "bin", "", usr / "share/blotrix"},
      {"requested", empty, built.string(), built},
      {"requested over the one beside the program", built, (usr / "share/blotrix").string(), usr / "share/blotrix"},
      {"nowhere", empty, "", std::nullopt},
      {"requested without blotrix.cfg", built, empty.string(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindGameFolder(c.program, c.requested), c.found) << c.name;
  }
}

TEST_F(FilePlacesTest, ThePerUserFileFollowsTheDataHomeThenTheHome) {
  struct Case {
    UserFolders user;
    fs::path file;
  };
  // The data home, when absolute, gets blotrix/blotrix.dat. Otherwise the home gets
  // .local/share/blotrix/blotrix.dat. With neither, the path is empty.
  const std::vector<Case> cases{
      {{"/x/data", "/home/ann"}, "/x/data/blotrix/blotrix.dat"},
      {{"", "/home/ann"}, "/home/ann/.local/share/blotrix/blotrix.dat"},
      // A relative data home is not valid and is passed over.
      {{"rel/data", "/home/ann"}, "/home/ann/.local/share/blotrix/blotrix.dat"},
      {{"/x/data", ""}, "/x/data/blotrix/blotrix.dat"},
      {{"", ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PerUserFile(c.user), c.file) << c.user.dataHome << " | " << c.user.home;
  }
}

TEST_F(FilePlacesTest, TheFirstStartMakesPrivateFoldersAndTakesOverAnOldFileOnce) {
  const fs::path usr = Installed();
  const fs::path game = usr / "share/blotrix";
  // An older save lying in the game folder, for the first start to take over.
  folder_.Write("usr/share/blotrix/blotrix.dat", "old save");
  // No data home, so the per-user file goes under this home's .local/share.
  const UserFolders user{"", folder_.PathOf("home")};
  folder_.Write("home/.keep", "");

  const FilePlaces first = DecideFilePlaces({}, usr / "bin", user);
  EXPECT_EQ(first.notice, "");
  EXPECT_EQ(first.gameFolder, game);
  const fs::path file = folder_.Path() / "home/.local/share/blotrix/blotrix.dat";
  EXPECT_EQ(first.playerFile, file.string());
  // Every folder the start made, the levels folder included, is owner-only.
  for (const char* made :
       {"home/.local", "home/.local/share", "home/.local/share/blotrix", "home/.local/share/blotrix/levels"}) {
    EXPECT_EQ(Mode(folder_.Path() / made), 0700u) << made;
  }
  // The old save's bytes arrive in the new file with owner-only read and write, and the original
  // stays in the game folder.
  EXPECT_EQ(ReadBytes(file), "old save");
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(ReadBytes(game / "blotrix.dat"), "old save") << "copied, not moved";

  // Once the folder is there, the old file is the old file: a player who removed
  // theirs starts afresh.
  fs::remove(file);
  // Once the per-user folder exists, a missing file is not refilled from the old save.
  EXPECT_EQ(DecideFilePlaces({}, usr / "bin", user).notice, "");
  EXPECT_FALSE(fs::exists(file));
}

// A name alone is looked for in the current folder first, then among the player's sets.
TEST_F(FilePlacesTest, ALevelSetNamedAloneIsOneOfThePlayersSets) {
  const fs::path usr = Installed();
  const UserFolders user{folder_.PathOf("data"), ""};
  LaunchOptions options;
  options.levelSet = "hearts.levels";
  // A bare name with nothing of that name in the working folder resolves into the levels folder
  // under the data home.
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", user).levelSet,
            (folder_.Path() / "data/blotrix/levels/hearts.levels").string());
  options.levelSet = "sets/hearts.levels";
  // A path with a folder part is kept as written.
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", user).levelSet, "sets/hearts.levels");
  const fs::path here = fs::current_path();
  // Moved into the scratch folder so the bare name exists in the working folder. The working
  // folder is restored right after, so later tests are not run from here.
  fs::current_path(folder_.Path());
  folder_.Write("hearts.levels", "");
  EXPECT_EQ(LevelSetPath("hearts.levels", LevelsFolder(user)), "hearts.levels");
  fs::current_path(here);
  // The set to edit is found the same way; a new one gets a name no set has.
  options.editSet = "hearts.levels";
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", user).editSet,
            (folder_.Path() / "data/blotrix/levels/hearts.levels").string());
  options.editSet = "";
  // With no set named, a new set is named new.levels, and new-2.levels once new.levels exists.
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", user).editSet,
            (folder_.Path() / "data/blotrix/levels/new.levels").string());
  folder_.Write("data/blotrix/levels/new.levels", "");
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", user).editSet,
            (folder_.Path() / "data/blotrix/levels/new-2.levels").string());
}

TEST_F(FilePlacesTest, ANamedSaveFileIsTakenAsItIs) {
  const fs::path usr = Installed();
  folder_.Write("usr/share/blotrix/blotrix.dat", "old save");
  const UserFolders user{"", folder_.PathOf("home")};
  LaunchOptions options;
  options.saveFile = folder_.PathOf("mine.dat");
  const FilePlaces places = DecideFilePlaces(options, usr / "bin", user);
  EXPECT_EQ(places.playerFile, options.saveFile);
  EXPECT_EQ(places.notice, "");
  // Neither the home folders nor the named file are created at decision time.
  EXPECT_FALSE(fs::exists(folder_.Path() / "home")) << "the per-user folder is left alone";
  EXPECT_FALSE(fs::exists(options.saveFile)) << "nothing is taken over into a named file";
}

TEST_F(FilePlacesTest, ANamedSaveFileInAFolderThatCannotHoldItIsToldAtOnce) {
  const fs::path usr = Installed();
  folder_.Write("plain", "");
  // A folder that does not exist and a plain file used as a folder give the two system reasons
  // shown in the notice.
  for (const auto& [folder, reason] : {std::pair{std::string("missing"), "No such file or directory"},
                                       {"plain", "Not a directory"}}) {
    LaunchOptions options;
    options.saveFile = folder_.PathOf(folder + "/mine.dat");
    const FilePlaces places = DecideFilePlaces(options, usr / "bin", {});
    EXPECT_EQ(places.notice, "Cannot keep your saved games in " + folder_.PathOf(folder) + " (" + reason +
                                 ").\nYou can play, but nothing will be kept.");
    // The data folder is still found, so the game can start without saving.
    EXPECT_FALSE(places.gameFolder.empty()) << "the game still plays";
  }
}

TEST_F(FilePlacesTest, WhatCannotBeFoundOrMadeIsToldToThePlayer) {
  const fs::path usr = Installed();
  // A home under a plain file cannot be made, not even by root.
  folder_.Write("plain", "");
  // The home lies under a plain file, so making its folders fails with Not a directory whatever
  // the user's rights.
  const FilePlaces unwritable = DecideFilePlaces({}, usr / "bin", {"", folder_.PathOf("plain/home")});
  EXPECT_EQ(unwritable.notice, "Cannot make the folder " + folder_.PathOf("plain/home/.local/share/blotrix") +
                                   " for your saved games (Not a directory).\nYou can play, but nothing will be kept.");
  EXPECT_FALSE(unwritable.gameFolder.empty());
  // The file path is still given, so a save is attempted and its failure reported then.
  EXPECT_FALSE(unwritable.playerFile.empty()) << "saving is still tried, and a failure reported then";

  const FilePlaces homeless = DecideFilePlaces({}, usr / "bin", {"", ""});
  EXPECT_EQ(homeless.playerFile, "");
  EXPECT_NE(homeless.notice.find("no home folder"), std::string::npos) << homeless.notice;

  // A program folder with no blotrix.cfg in it or in a share tree leaves no game folder, and the
  // notice points to --data DIR.
  const FilePlaces lost = DecideFilePlaces({}, folder_.Path(), {"", folder_.PathOf("home")});
  EXPECT_TRUE(lost.gameFolder.empty());
  EXPECT_NE(lost.notice.find("--data DIR"), std::string::npos) << lost.notice;
  LaunchOptions options;
  options.dataFolder = folder_.PathOf("plain");
  EXPECT_EQ(DecideFilePlaces(options, usr / "bin", {}).notice, "There is no blotrix.cfg in " + options.dataFolder + ".");
}

// The real start-up from another working folder: the game reads its data from the
// game folder, keeps the player's file where it was told, and leaves the working
// folder alone.
class StartElsewhereTest : public StartUpTest {
protected:
  void SetUp() override {
    // The base set-up runs first; the working folder it leaves is taken as the game folder before
    // moving into an empty subfolder, so any file written by relative path would show up there.
    StartUpTest::SetUp();
    game_ = fs::current_path();
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
  }
  // Starts the game, passes the intro and closes the window as the window manager would.
  int Play(MainWindow& window, const FilePlaces& places) {
    // Space passes the intro, then the close request ends the run as a window manager close would;
    // RunBlotrix's exit code is returned.
    machine->PushKey(platform::KeySpace, ' ');
    machine->Push({platform::EventType::CloseRequest});
    return RunBlotrix(window, places);
  }

  fs::path game_;
};

TEST_F(StartElsewhereTest, TheGamePlaysFromItsFolderAndSavesWhereItWasTold) {
  MainWindow window{*machine};
  const fs::path file = game_ / "player/blotrix.dat";
  fs::create_directory(game_ / "player");
  // The FilePlaces fields here are the game folder, the player's file, the notice and the level
  // set, in that order.
  EXPECT_EQ(Play(window, {game_, file.string(), "", ""}), 0);
  EXPECT_TRUE(machine->Messages().empty());
  EXPECT_GT(machine->WindowIcon().width, 0) << "the icon's picture came from the game folder";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(Mode(file), 0600u);
  // The working folder was empty at SetUp, so any file left in it came from this run.
  EXPECT_TRUE(fs::is_empty(fs::current_path())) << "nothing lands in the working folder";
  EXPECT_FALSE(fs::exists(game_ / DataFileName)) << "nothing lands in the game folder";
}

TEST_F(StartElsewhereTest, AnUnwritableHomeIsToldAndTheGameStillPlays) {
  MainWindow window{*machine};
  const std::string notice = "Cannot make the folder ... You can play, but nothing will be kept.";
  EXPECT_EQ(Play(window, {game_, (game_ / "blotrix.cfg/blotrix.dat").string(), notice, ""}), 0);
  // The notice given to RunBlotrix is shown once, prefixed with "Blotrix: ", and play goes on.
  EXPECT_EQ(machine->Messages(), std::vector<std::string>{"Blotrix: " + notice});
  EXPECT_EQ(window.ClientWidth(), 800) << "the game field took the intro's place";
}

TEST_F(StartElsewhereTest, NoGameFolderEndsWithCode255) {
  MainWindow window{*machine};
  // An empty game folder ends the start with 255 after its notice is shown.
  EXPECT_EQ(RunBlotrix(window, {{}, "", "Cannot find the game's data", ""}), 255);
  EXPECT_EQ(machine->Messages(), std::vector<std::string>{"Blotrix: Cannot find the game's data"});
}

}  // namespace

namespace {

// The kept game and the top ten of the player's file, as text.
std::string KeptGameAndTopTen(const fs::path& file) {
  std::string text;
  EXPECT_TRUE(LoadEncryptedFile(file.string(), text, DataFileKey));
  ConfigTree tree;
  tree.Parse(text);
  std::string kept;
  // Every kept-game key with its stored text, followed by the scores table, so two calls compare
  // equal only if the kept game and the top ten are both unchanged.
  for (const std::string& key : tree.KeysIn(SavedGamePrefix)) kept += key + "=" + *tree.StoredText(key) + "\n";
  return kept + tree.GetString(ScoresTableKey);
}

const std::string ThreeLevels =
    "format = 1\nlevel#1 = { map = \"1 2 1 2\" }\nlevel#2 = { map = \"3 3\" }\nlevel#3 = { map = \"4\" }\n";

}  // namespace

TEST_F(StartElsewhereTest, AGameOnALevelSetLeavesTheKeptGameAsItWas) {
  const fs::path file = game_ / "player/blotrix.dat";
  fs::create_directory(game_ / "player");
  {
    MainWindow window{*machine};
    ASSERT_EQ(Play(window, {game_, file.string(), "", ""}), 0);
  }
  const std::string before = KeptGameAndTopTen(file);
  // The first plain run kept a game under the grp33. keys.
  ASSERT_NE(before.find("grp33."), std::string::npos) << "a game is kept";
  // Written into the working folder; the absolute path is given below.
  std::ofstream("three.levels") << ThreeLevels;
  MainWindow window{*machine};
  EXPECT_EQ(Play(window, {game_, file.string(), "", fs::absolute("three.levels").string()}), 0);
  EXPECT_TRUE(machine->Messages().empty());
  EXPECT_EQ(KeptGameAndTopTen(file), before);
}

TEST_F(StartElsewhereTest, ALevelSetThatDoesNotReadEndsTheStartNamingItsLine) {
  std::string bad = ThreeLevels;
  // "1 2 1 2" is 7 characters, so this replaces exactly level 1's map with one that holds "q".
  bad.replace(bad.find("1 2 1 2"), 7, "1 2 q");
  std::ofstream("bad.levels") << bad;
  MainWindow window{*machine};
  EXPECT_EQ(Play(window, {game_, "", "", fs::absolute("bad.levels").string()}), 255);
  ASSERT_EQ(machine->Messages().size(), 1u);
  EXPECT_NE(machine->Messages()[0].find("bad.levels:2: level 1: the map holds \"q\""), std::string::npos)
      << machine->Messages()[0];
}

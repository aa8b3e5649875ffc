/*
 * Tests the command-line parser and the texts around it: which action and options each argument
 * list gives, and the error message for each kind of misuse. It also checks the help and usage
 * texts, the manual page in the source tree and the version line. A last test makes sure no source
 * file spells a version number in a string.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// The list holds only the arguments, without the program's name, as the empty list for a plain
// start shows.
CommandLine Parse(std::vector<const char*> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLineTest, NoArgumentsPlaysWithTheFoundFolders) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, LaunchAction::Play);
  // An empty string means the option was not given.
  EXPECT_EQ(line.options.dataFolder, "");
  EXPECT_EQ(line.options.saveFile, "");
}

TEST(CommandLineTest, ValuesComeAsTheNextArgumentOrAfterAnEqualsSign) {
  const CommandLine apart = Parse({"--data", "/opt/game", "--save", "my file.dat"});
  EXPECT_EQ(apart.action, LaunchAction::Play);
  EXPECT_EQ(apart.options.dataFolder, "/opt/game");
  EXPECT_EQ(apart.options.saveFile, "my file.dat");
  // Only the first '=' splits: the rest belongs to the value.
  const CommandLine joined = Parse({"--save=a=b.dat", "--data=d"});
  EXPECT_EQ(joined.options.saveFile, "a=b.dat");
  EXPECT_EQ(joined.options.dataFolder, "d");
  // The last of a repeated option counts.
  EXPECT_EQ(Parse({"--data", "one", "--data", "two"}).options.dataFolder, "two");
  // --verify takes the replay file as its value and changes the action, while --replay only sets
  // the file to watch and leaves the action at Play.
  const CommandLine verify = Parse({"--verify", "last.replay", "--data", "d"});
  EXPECT_EQ(verify.action, LaunchAction::Verify);
  EXPECT_EQ(verify.options.replayFile, "last.replay");
  const CommandLine watch = Parse({"--replay=last.replay"});
  EXPECT_EQ(watch.action, LaunchAction::Play);
  EXPECT_EQ(watch.options.watchFile, "last.replay");
  EXPECT_EQ(Parse({"--levels=mine.levels"}).options.levelSet, "mine.levels");
  // A value given but empty is a misuse, not a missing option.
  EXPECT_EQ(Parse({"--levels", ""}).action, LaunchAction::Misuse);
  // The set to edit may be left out: then a new one.
  EXPECT_EQ(Parse({"--edit", "mine.levels"}).options.editSet, "mine.levels");
  EXPECT_EQ(Parse({"--edit=mine.levels"}).options.editSet, "mine.levels");
  // editSet is optional: --edit with no value gives an empty set name, and no --edit at all leaves
  // it without a value. An option that follows is not taken as its value.
  EXPECT_EQ(Parse({"--edit"}).options.editSet, "");
  const CommandLine editThenData = Parse({"--edit", "--data", "d"});
  EXPECT_EQ(editThenData.options.editSet, "");
  EXPECT_EQ(editThenData.options.dataFolder, "d");
  EXPECT_FALSE(Parse({}).options.editSet.has_value());
}

TEST(CommandLineTest, TheDisplayOptionsAskForThisRunOnly) {
  const CommandLine none = Parse({});
  EXPECT_FALSE(none.options.scale.has_value());
  EXPECT_FALSE(none.options.fullscreen.has_value());
  const CommandLine scaled = Parse({"--scale", "2", "--fullscreen"});
  EXPECT_EQ(scaled.options.scale, 2.0);
  EXPECT_EQ(scaled.options.fullscreen, true);
  EXPECT_EQ(Parse({"--scale=1.5"}).options.scale, 1.5);
  // Of --fullscreen and --window, the later one decides.
  EXPECT_EQ(Parse({"--fullscreen", "--window"}).options.fullscreen, false);
  EXPECT_EQ(Parse({"--window", "--fullscreen"}).options.fullscreen, true);
}

TEST(CommandLineTest, HelpWinsOverVersionAndPlay) {
  EXPECT_EQ(Parse({"--help"}).action, LaunchAction::Help);
  EXPECT_EQ(Parse({"--version"}).action, LaunchAction::Version);
  EXPECT_EQ(Parse({"--help", "--version"}).action, LaunchAction::Help);
  EXPECT_EQ(Parse({"--version", "--help"}).action, LaunchAction::Help);
  // Version still wins over Play when other options come first.
  EXPECT_EQ(Parse({"--data", "d", "--version"}).action, LaunchAction::Version);
}

TEST(CommandLineTest, MisuseSaysWhatWasWrong) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  // Each case must give Misuse and exactly this message, and the message is printed when the
  // action check fails.
  const std::vector<Case> cases{
      {{"--bogus"}, "unrecognised option '--bogus'"},
      {{"--bogus=1"}, "unrecognised option '--bogus=1'"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--dat", "d"}, "unrecognised option '--dat'"},
      {{"--data"}, "option '--data' needs a value"},
      {{"--data="}, "bad value '' for option '--data'"},
      {{"--save", ""}, "bad value '' for option '--save'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--scale", "0.5"}, "bad value '0.5' for option '--scale'"},
      {{"--scale", "2x"}, "bad value '2x' for option '--scale'"},
      {{"--scale=inf"}, "bad value 'inf' for option '--scale'"},
      {{"--scale", "-2"}, "bad value '-2' for option '--scale'"},
      {{"--fullscreen=1"}, "option '--fullscreen' takes no value"},
      {{"--verify"}, "option '--verify' needs a value"},
      {{"--verify="}, "bad value '' for option '--verify'"},
      // A misuse anywhere ends the parse, even after a request for help.
      {{"--help", "--bogus"}, "unrecognised option '--bogus'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, LaunchAction::Misuse) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

// What the player can press, in the words of --help and of the manual page alike.
const char* const Keys[] = {"Escape", "Pause", "F1", "F2", "F3", "F11", "Alt+Enter", "Ctrl+Plus", "Ctrl+0",
                             "Tab", "Shift+Tab", "Space", "Enter", "d-pad", "left stick", "Start", "M"};

TEST(CommandLineTest, HelpListsEveryOptionTheKeysTheFilesAndTheExitStatus) {
  // Each fragment must appear somewhere in the help text, and a missing one is printed.
  const std::string help = HelpText();
  for (const char* text : {"--data DIR", "--save FILE", "--scale S", "--fullscreen", "--window", "--help",
                           "--version", "--verify FILE", "--levels FILE", "blotrix/levels/", "replays/last.replay", "Page Up", "Gamepad", "~/.local/share/blotrix/blotrix.dat",
                           "../share/blotrix", "Exit status", "0 the game ended normally", "; 1 the game",
                           "; 2 a bad", "; 255 its data"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
  for (const char* key : Keys) EXPECT_NE(help.find(key), std::string::npos) << key;
  // The usage after a misuse is the same option list, without the rest.
  EXPECT_NE(help.find(UsageText().substr(UsageText().find("Options:"))), std::string::npos);
}

TEST(CommandLineTest, TheManualPageNamesTheKeysOfTheHelpAndEveryExitStatus) {
  // The page is read from the source tree named by BLOTRIX_SOURCE_DIR at build time. An unreadable
  // file gives an empty string, which the assertion stops at so that the checks below cannot pass
  // on nothing.
  std::ifstream file(BLOTRIX_SOURCE_DIR "/packaging/blotrix.6.in");
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(page.empty());
  for (const char* key : Keys) EXPECT_NE(page.find(key), std::string::npos) << key;
  EXPECT_NE(page.find(".SS Gamepad"), std::string::npos);
  // Everything from the exit-status heading on is searched, and each code must stand on its own
  // line after a .B request. Without the heading, find gives npos and substr throws, which fails
  // the test.
  const std::string status = page.substr(page.find(".SH EXIT STATUS"));
  for (const char* code : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "\n.B 255\n"}) {
    EXPECT_NE(status.find(code), std::string::npos) << code;
  }
}

TEST(CommandLineTest, VersionIsOneLineWithTheNumber) {
  // The line must be three dot-separated numbers after the name, end with a newline, and equal the
  // build's BLOTRIX_VERSION exactly.
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("blotrix [0-9]+\\.[0-9]+\\.[0-9]+\n")));
  EXPECT_EQ(VersionText(), "blotrix " BLOTRIX_VERSION "\n");
}

// The version is kept once, in the build's project line; no text of the program spells
// a number of its own (the intro once said "Version 1.0" of a 1.0.0).
TEST(CommandLineTest, NoSourceSpellsAVersionNumberOfItsOwn) {
  // Matches a double quote followed on the same line, with no other quote between, by Version or
  // version, an optional colon, spaces, then digits, a dot and a digit, as in a string literal
  // holding "Version 2.1".
  const std::regex spelled(R"("[^"\n]*[Vv]ersion:? *[0-9]+\.[0-9])");
  // Every regular file under src is read whole, whatever its extension.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BLOTRIX_SOURCE_DIR "/src")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(std::regex_search(text, spelled)) << entry.path();
  }
}

}  // namespace

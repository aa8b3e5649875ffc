#pragma once
// The program's command line, GNU style: long options only, each value either as the
// next argument or after "=". A new option is one row of the table in command_line.cpp
// and, when it carries a value, one field of LaunchOptions.
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How the player asked the game to start.
struct LaunchOptions {
  std::string dataFolder;  // --data: where clp/, wav/ and blotrix.cfg are; empty: found beside the program
  std::string saveFile;    // --save: the player's file; empty: the per-user place
  // --scale, --fullscreen and --window ask for this run only; without them the saved
  // choice holds.
  std::optional<double> scale;
  std::optional<bool> fullscreen;
  std::string replayFile;  // --verify: the recorded game to check
  std::string watchFile;   // --replay: the recorded game to watch
  std::string levelSet;    // --levels: a level set to play in place of the game's own levels
  // --edit: the level set to edit; an empty name asks for a new set.
  std::optional<std::string> editSet;
};

enum class LaunchAction {
  Play,     // start the game
  Help,     // print the help and leave with 0
  Version,  // print the version and leave with 0
  Verify,   // check a recorded game without a window and leave with 0 or 1
  Misuse,   // print what was wrong and the usage on stderr and leave with 2
};

struct CommandLine {
  LaunchAction action = LaunchAction::Play;
  LaunchOptions options;
  std::string error;  // Misuse: what was wrong, for the player
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// The full help: usage, options, keys and files.
std::string HelpText();
// The short usage that follows a misuse.
std::string UsageText();
std::string VersionText();

// Exit code of a misused command line, as GNU programs have it.
inline constexpr int MisuseExitCode = 2;

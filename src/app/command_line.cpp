/*
 * Turns the program's arguments into a CommandLine by matching each one against a constant table
 * of options. Each row pairs an option's name, its value placeholder and help text with a function
 * that writes the value into the line and reports whether the value was acceptable.
 * ParseCommandLine walks the arguments once and stops at the first fault with a Misuse line that
 * keeps only the error. Requests for help or the version are remembered across the walk and
 * settled at the end. The help's option list is built from the same table, so the listing and the
 * parsing cannot drift apart.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

struct Option {
  std::string_view name;       // with its leading "--"
  std::string_view valueName;  // empty: the option takes no value; in brackets: it may
  // The text printed after the padded name column in OptionList.
  std::string_view help;
  // Takes the option's value into the command line; false when the value is bad.
  bool (*apply)(CommandLine& line, std::string_view value);
};

// An empty folder or file name would silently mean the current folder.
bool NonEmpty(std::string& field, std::string_view value) {
  // The field takes the value even when it is empty; the false result then turns the argument into
  // a Misuse.
  field = value;
  return !value.empty();
}

// A whole or decimal number of at least 1; the game lowers one that does not fit the screen.
bool ReadScale(std::optional<double>& field, std::string_view value) {
  double scale = 0;
  // Only a number covering the whole text counts: "1.5x" fails the end check, "0.5" fails the
  // lower bound, and "1e3" passes as 1000.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(scale) || scale < 1) return false;
  field = scale;
  return true;
}

// Rows are listed in the help in this order, and they are looked up by exact name.
constexpr std::array OptionTable{
    Option{"--data", "DIR", "read the pictures, sounds and blotrix.cfg from DIR",
           [](CommandLine& line, std::string_view value) { return NonEmpty(line.options.dataFolder, value); }},
    Option{"--save", "FILE", "keep the options, top tens and the game in progress in FILE",
           [](CommandLine& line, std::string_view value) { return NonEmpty(line.options.saveFile, value); }},
    Option{"--scale", "S", "the game S times as large (1.5, 2...), as the screen allows",
           [](CommandLine& line, std::string_view value) { return ReadScale(line.options.scale, value); }},
    Option{"--fullscreen", "", "fill the screen",
           [](CommandLine& line, std::string_view) {
             line.options.fullscreen = true;
             return true;
           }},
    Option{"--window", "", "show the game in a window",
           [](CommandLine& line, std::string_view) {
             line.options.fullscreen = false;
             return true;
           }},
    Option{"--levels", "FILE", "play the level set in FILE (a name alone: from your levels folder)",
           [](CommandLine& line, std::string_view value) { return NonEmpty(line.options.levelSet, value); }},
    Option{"--edit", "[FILE]", "edit the level set in FILE (a name alone: in your levels folder), or a new one",
           [](CommandLine& line, std::string_view value) {
             // With no value this stores an empty name rather than none, which still counts as
             // asking to edit.
             line.options.editSet = std::string(value);
             return true;
           }},
    Option{"--verify", "FILE", "play the recorded game in FILE without a window and check it",
           [](CommandLine& line, std::string_view value) {
             // The action is set even when the value is then refused, but a refusal returns a
             // Misuse line anyway.
             line.action = LaunchAction::Verify;
             return NonEmpty(line.options.replayFile, value);
           }},
    Option{"--replay", "FILE", "watch the recorded game in FILE; nothing of yours is read or changed",
           [](CommandLine& line, std::string_view value) { return NonEmpty(line.options.watchFile, value); }},
    Option{"--help", "", "show this help and leave",
           [](CommandLine& line, std::string_view) {
             // A later option may overwrite the action, which is why ParseCommandLine also
             // remembers the help request on its own.
             line.action = LaunchAction::Help;
             return true;
           }},
    Option{"--version", "", "show the version and leave",
           [](CommandLine& line, std::string_view) {
             line.action = LaunchAction::Version;
             return true;
           }},
};

const Option* FindOption(std::string_view name) {
  // The match is exact on the name, so an abbreviation such as "--dat" is not found.
  const auto found = std::ranges::find(OptionTable, name, &Option::name);
  // The pointer is into the static table, so it stays valid for the whole run.
  return found == OptionTable.end() ? nullptr : &*found;
}

// A fresh line: every option taken before the fault is dropped.
CommandLine Misuse(std::string error) {
  CommandLine line;
  line.action = LaunchAction::Misuse;
  line.error = std::move(error);
  return line;
}

std::string OptionList() {
  std::string text = "Options:\n";
  for (const Option& option : OptionTable) {
    std::string head = "  ";
    head += option.name;
    // This builds, for example, "  --data DIR".
    if (!option.valueName.empty()) (head += ' ') += option.valueName;
    // The head is padded to 20 columns, but always with at least two spaces after it: "
    // --fullscreen" (14) becomes 20, and a head of 19 becomes 21.
    head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
    (text += head) += option.help;
    text += '\n';
  }
  return text;
}

}  // namespace

// The span must not include the program's name; every argument must be an option.
CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  bool help = false, version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Only the first '=' splits, so "--data=a=b" gives the value "a=b".
    const std::size_t equals = argument.find('=');
    // Short options such as "-h" and bare words are refused alike.
    if (!argument.starts_with("--")) return Misuse("unexpected argument '" + std::string(argument) + "'");
    // With no '=', substr(0, npos) is the whole argument.
    const Option* option = FindOption(argument.substr(0, equals));
    if (!option) return Misuse("unrecognised option '" + std::string(argument) + "'");
    std::optional<std::string_view> value;
    // "--data=" gives a present but empty value, which NonEmpty refuses instead of taking the next
    // argument.
    if (equals != std::string_view::npos) value = argument.substr(equals + 1);
    if (option->valueName.empty()) {
      if (value) return Misuse("option '" + std::string(option->name) + "' takes no value");
    } else if (!value && option->valueName.starts_with('[')) {
      // An optional value is the next argument unless that is an option itself.
      if (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) value = arguments[++i];
    } else if (!value) {
      if (i + 1 == arguments.size()) return Misuse("option '" + std::string(option->name) + "' needs a value");
      // The next argument is taken even when it starts with "--": "--data --help" makes "--help"
      // the folder.
      value = arguments[++i];
    }
    // Flags, and an optional value that was left out, pass an empty value.
    if (!option->apply(line, value.value_or(""))) {
      return Misuse("bad value '" + std::string(*value) + "' for option '" + std::string(option->name) + "'");
    }
    // Kept apart from line.action, so "--help --verify f" still ends as Help even though --verify
    // overwrote the action.
    help = help || line.action == LaunchAction::Help;
    version = version || line.action == LaunchAction::Version;
  }
  // Asking for help wins over asking for the version, whatever their order.
  if (help) line.action = LaunchAction::Help;
  else if (version) line.action = LaunchAction::Version;
  // Reached only when no argument was a misuse.
  return line;
}

// The usage shares the option list with the full help.
std::string UsageText() { return "Usage: blotrix [OPTION]...\n" + OptionList(); }

std::string HelpText() {
  return "Usage: blotrix [OPTION]...\n"
         "Keep a small blot bouncing over a clipboard of coloured blots with your eraser.\n"
         "\n" +
         OptionList() +
         "\n"
         "Keys:\n"
         "  mouse             move the eraser; a click launches the small blot\n"
         "  arrows, Space     move the eraser and launch, with keyboard control (Options)\n"
         "  Escape, Pause     pause; a click on the clipboard or a key goes on\n"
         "  Page Up/Down      pick the level, in custom skill\n"
         "  F1                help\n"
         "  F2                options: skill, control, sound, volume, display, colours,\n"
         "                    game speed, calm screens\n"
         "  M                 sound off and on, anywhere but where a name is typed\n"
         "  F3                minimise\n"
         "  F11, Alt+Enter    fullscreen, or back to the window\n"
         "  Ctrl+Plus/Minus   a larger or smaller window; Ctrl+0 the size that suits the screen\n"
         "\n"
         "In the menus, and beside the clipboard while paused:\n"
         "  Tab, Shift+Tab    move between buttons and boxes\n"
         "  arrows            choose within a group; change a setting\n"
         "  Page Up/Down      turn the options' pages\n"
         "  Space             press a button or tick a box\n"
         "  Enter, Escape     accept, cancel\n"
         "\n"
         "Gamepad (one that steers switches the game to keyboard control):\n"
         "  d-pad/left stick  steer the eraser; in a menu, move between buttons and boxes\n"
         "  A                 launch the small blot and go on; in a menu, press\n"
         "  Start, B          pause; B in a menu goes back\n"
         "\n"
         "Level editor (--edit):\n"
         "  mouse             left button paints, right button erases; the palette picks\n"
         "  arrows, Space, Del move the cursor, paint, erase; Shift+arrows paint along\n"
         "  0-8, X, Y, Z      pick a blot colour, hostile, eyed or moving eyed blot\n"
         "  Page Up/Down      the level before or after; with Shift, move the level\n"
         "  A, C, D           add, copy, delete a level; M centres it in play or not\n"
         "  B, +, -           pick a bonus kind, and count how many the level hides\n"
         "  Ctrl+T, Ctrl+A    type the set's title, its author; Enter ends\n"
         "  Ctrl+Z, Ctrl+Y    undo, redo; Ctrl+S saves\n"
         "  F5, T             play the level; Escape comes back to the editor\n"
         "\n"
         "Recorded games:\n"
         "  Every finished game is written to replays/last.replay beside the player's file;\n"
         "  --verify plays one back and says whether it is the game that was recorded.\n"
         "\n"
         "Files:\n"
         "  $XDG_DATA_HOME/blotrix/blotrix.dat (by default ~/.local/share/blotrix/blotrix.dat)\n"
         "                    options, top tens and the game in progress\n"
         "  $XDG_DATA_HOME/blotrix/levels/\n"
         "                    level sets of your own, for --levels and --edit; a game on one\n"
         "                    counts in the set's own top ten and is not kept\n"
         "  clp/, wav/, blotrix.cfg\n"
         "                    the game's data: beside the program, or in ../share/blotrix from it\n"
         "\n"
         "Exit status:\n"
         "  0 the game ended normally; 1 the game could not be saved, is already running\n"
         "  or found no display; 2 a bad command line; 255 its data could not be read\n"
         "  With --verify: 0 the recording is the game it claims; 1 it is not, or is damaged\n";
}

// BLOTRIX_VERSION is joined to the literals at compile time, so it must itself be a string
// literal.
std::string VersionText() { return "blotrix " BLOTRIX_VERSION "\n"; }

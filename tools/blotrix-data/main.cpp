// blotrix-data: for level makers and the curious. Prints the plaintext tree of an
// encrypted data file, packs a plaintext tree into one, or checks that a file loads.
// The key follows the file name (*.cfg or *.dat) unless --key gives it. "levels
// export" writes the game's own levels as a level set, for a maker to start from.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/atomic_file.h"
#include "data/keys.h"
#include "game/game_params.h"
#include "game/level_set_file.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitBadFile = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "usage: blotrix-data unpack FILE [--key TEXT]\n"
    "       blotrix-data pack TEXTFILE OUTFILE [--key TEXT]\n"
    "       blotrix-data check FILE [--key TEXT]\n"
    "       blotrix-data levels export FILE [--config CFG]\n"
    "The key is chosen by the name (*.cfg or *.dat) unless --key gives it.\n"
    "levels export writes the levels of CFG (blotrix.cfg of the current folder) as a level set.\n";

struct Command {
  std::string verb;
  std::vector<std::string> files;
  std::optional<std::string> key;
  std::string config = std::string(ConfigFileName);
};

std::optional<Command> ReadArguments(int argc, char** argv) {
  Command command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--key" && i + 1 < argc && !command.key)
      command.key = argv[++i];
    else if (arg == "--config" && i + 1 < argc)
      command.config = argv[++i];
    else if (arg.starts_with("-"))
      return std::nullopt;
    else if (command.verb.empty())
      command.verb = arg;
    else
      command.files.push_back(arg);
  }
  if (command.verb == "levels") {
    if (command.files.size() != 2 || command.files[0] != "export") return std::nullopt;
    return command;
  }
  const std::size_t wanted = command.verb == "pack" ? 2 : 1;
  const bool known = command.verb == "pack" || command.verb == "unpack" || command.verb == "check";
  if (!known || command.files.size() != wanted) return std::nullopt;
  return command;
}

std::optional<std::string> KeyFor(const Command& command, const std::string& containerName) {
  if (command.key) return command.key;
  if (containerName.ends_with(".cfg")) return std::string(ConfigFileKey);
  if (containerName.ends_with(".dat")) return std::string(DataFileKey);
  return std::nullopt;
}

int Fail(const std::string& file, const std::string& what) {
  std::cerr << "blotrix-data: " << file << ": " << what << '\n';
  return ExitBadFile;
}

bool CanOpen(const std::string& file) { return static_cast<bool>(std::ifstream(file)); }

// Loads a container, saying why it did not load.
int Load(const std::string& file, const std::string& key, std::string& text) {
  if (!CanOpen(file)) return Fail(file, "missing (cannot open the file)");
  if (!LoadEncryptedFile(file, text, key))
    return Fail(file, "rejected (damaged, too large, or made with another key)");
  return ExitOk;
}

int Unpack(const std::string& file, const std::string& key) {
  std::string text;
  const int result = Load(file, key, text);
  if (result == ExitOk) std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  return result;
}

int Check(const std::string& file, const std::string& key) {
  std::string text;
  const int result = Load(file, key, text);
  if (result == ExitOk) std::cout << file << ": loads, " << text.size() << " bytes of text\n";
  return result;
}

// A configuration packs even when the game would refuse its parameters, as a level
// maker may be halfway through; the game's own reader says what it would refuse.
void WarnOfRefusedParameters(const std::string& textFile, ConfigTree& tree) {
  GameParams params;
  try {
    ReadGameParams(tree, params);
  } catch (const FileException& error) {
    std::string why = error.what();
    std::replace(why.begin(), why.end(), '\n', '/');
    std::cerr << "blotrix-data: " << textFile << ": warning: the game will not start with it: " << why << '\n';
  }
}

// Refuses a tree the game would read only in part, so a typo in a level cannot slip
// silently into a packed file. What it packs is for others to read, as the umask allows.
int Pack(const std::string& textFile, const std::string& outFile, const std::string& key) {
  std::ifstream in(textFile, std::ios::binary);
  if (!in) return Fail(textFile, "missing (cannot open the file)");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ConfigTree tree;
  ConfigTree::Lines lines;
  if (tree.Parse(text, lines) != 0) {
    return Fail(textFile + ":" + std::to_string(lines.errorLine), "rejected (syntax error: " + lines.error + ")");
  }
  if (key == ConfigFileKey) WarnOfRefusedParameters(textFile, tree);
  if (!SaveEncryptedFile(outFile, text, key, FileReaders::Everyone)) return Fail(outFile, "cannot be written");
  return ExitOk;
}

int ExportLevels(const std::string& configFile, const std::string& outFile) {
  std::string text;
  if (const int result = Load(configFile, std::string(ConfigFileKey), text); result != ExitOk) return result;
  ConfigTree config;
  config.Parse(text);
  const LevelSetFile set = LevelsOf(config, "Blotrix", "The Blotrix makers");
  if (set.count == 0) return Fail(configFile, "holds no levels");
  if (!ReplaceFileAtomically(outFile, WriteLevelSet(set))) return Fail(outFile, "cannot be written");
  std::cout << outFile << ": " << set.count << " levels\n";
  return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Command> command = ReadArguments(argc, argv);
  if (!command) {
    std::cerr << Usage;
    return ExitUsage;
  }
  if (command->verb == "levels") return ExportLevels(command->config, command->files[1]);
  const std::string& container = command->files.back();
  const std::optional<std::string> key = KeyFor(*command, container);
  if (!key) {
    std::cerr << "blotrix-data: cannot tell the key from the name " << container
              << "; give it with --key TEXT\n";
    return ExitUsage;
  }
  if (command->verb == "pack") return Pack(command->files[0], container, *key);
  if (command->verb == "unpack") return Unpack(container, *key);
  return Check(container, *key);
}

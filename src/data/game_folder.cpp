/*
 * Keeps one process-wide folder in a function-local static; GameFile joins a name onto it, and an
 * unset folder yields the name alone.
 */
#include "data/game_folder.h"

namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetGameFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& GameFolder() { return Folder(); }

std::string GameFile(std::string_view name) { return (Folder() / name).string(); }

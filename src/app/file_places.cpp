/*
 * Decides where the game reads its data and keeps the player's file and level sets.
 * DecideFilePlaces finds the data folder first, either the one requested or beside the program or
 * in ../share/blotrix, and returns early with only a notice when there is none. It then resolves
 * the level sets to play or edit against the per-user levels folder. The player's file is either
 * the named one, checked for a writable folder, or the per-user file under the XDG data home. On
 * first use of the per-user folder, private folders are made and any old file is copied from the
 * game folder. Problems come back as a notice for the player, never as a failure, and play goes
 * on.
 */
#include "app/file_places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "data/keys.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one give the same result.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool HoldsGameData(const fs::path& folder) {
  std::error_code error;
  // The error_code form turns an unreadable path into false instead of an exception.
  return fs::is_regular_file(folder / ConfigFileName, error);
}

// Makes the folder and any missing ones above it, each readable by its owner alone.
// Returns the reason when it fails.
std::string MakePrivateFolders(const fs::path& folder) {
  // The path is rebuilt one part at a time: "/a/b" visits "/", "/a" and "/a/b".
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    std::error_code error;
    // Folders that already exist are left as they are; only missing ones are made, with mode 0700
    // before the umask.
    if (fs::is_directory(made, error)) continue;
    // Something that is not a folder stands in the way.
    if (::mkdir(made.c_str(), 0700) != 0) return std::strerror(errno == EEXIST ? ENOTDIR : errno);
  }
  // An empty reason means every folder now exists.
  return "";
}

// The copy is the player's alone, whatever the old file allowed.
void TakeOverOldFile(const fs::path& file, const fs::path& gameFolder) {
  const fs::path old = gameFolder / DataFileName;
  std::error_code error;
  if (!fs::is_regular_file(old, error)) return;
  // copy_file with default options fails when the target exists, so an existing per-user file is
  // never overwritten.
  if (!fs::copy_file(old, file, error)) return;
  // The owner-only permissions are applied to the copy after it is made.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
}

// A named file's folder must already be one the game can write its file into, or
// every save of the run would fail; the player hears so before playing. Empty when
// it can.
std::string NamedFileFault(const fs::path& file) {
  // A bare name such as "save.dat" has no parent, so the current folder is checked.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat status {};
  int error = 0;
  // The first failing check decides the reason, in the order: exists, is a folder, and is writable
  // and searchable.
  if (::stat(folder.c_str(), &status) != 0) {
    error = errno;
  } else if (!S_ISDIR(status.st_mode)) {
    error = ENOTDIR;
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = errno;
  }
  if (error == 0) return "";
  return "Cannot keep your saved games in " + folder.string() + " (" + std::strerror(error) +
         ").\nYou can play, but nothing will be kept.";
}

}  // namespace

UserFolders UserFolders::FromEnvironment() {
  UserFolders user{EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME")};
  if (user.home.empty()) {
    // The password database is asked only when HOME is unset or empty.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) user.home = entry->pw_dir;
  }
  return user;
}

fs::path ProgramFolder(const char* argumentZero) {
  std::error_code error;
  // On Linux, /proc/self/exe links to the running program; otherwise argv[0] is made absolute
  // against the current folder.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) return program.parent_path();
  return fs::absolute(argumentZero ? argumentZero : "", error).parent_path();
}

std::optional<fs::path> FindGameFolder(const fs::path& programFolder, const std::string& requested) {
  if (!requested.empty()) {
    // A requested folder is returned as given, without lexical normalisation.
    if (HoldsGameData(requested)) return fs::path(requested);
    return std::nullopt;
  }
  // The folder beside the program is tried first, and the first one holding the config wins;
  // /usr/bin leads to /usr/share/blotrix.
  for (const fs::path& folder : {programFolder, programFolder / ".." / "share" / "blotrix"}) {
    if (HoldsGameData(folder)) return folder.lexically_normal();
  }
  return std::nullopt;
}

fs::path PerUserFile(const UserFolders& user) {
  // A relative data home is not valid and is ignored, as the base-directory convention asks.
  fs::path dataHome = user.dataHome;
  if (dataHome.empty() || dataHome.is_relative()) {
    // An empty path means there is no place at all; callers test for it.
    if (user.home.empty()) return {};
    dataHome = fs::path(user.home) / ".local" / "share";
  }
  // With HOME=/home/p and no data home, this gives /home/p/.local/share/blotrix/ followed by the
  // data file's name.
  return dataHome / "blotrix" / DataFileName;
}

std::string PreparePerUserFolder(const fs::path& file, const fs::path& gameFolder) {
  const fs::path folder = file.parent_path();
  std::error_code error;
  // An existing folder means nothing is made or copied, so an old file is taken over only when the
  // folder is new.
  if (fs::is_directory(folder, error)) return "";
  const std::string reason = MakePrivateFolders(folder);
  if (!reason.empty()) {
    return "Cannot make the folder " + folder.string() + " for your saved games (" + reason +
           ").\nYou can play, but nothing will be kept.";
  }
  // A failed copy is not reported; the game simply starts without the old saves.
  TakeOverOldFile(file, gameFolder);
  return "";
}

fs::path LevelsFolder(const UserFolders& user) {
  const fs::path file = PerUserFile(user);
  return file.empty() ? fs::path() : file.parent_path() / "levels";
}

fs::path LevelSetPath(const std::string& requested, const fs::path& levelsFolder) {
  const fs::path path(requested);
  std::error_code error;
  // A name with a folder part, or one that exists relative to the current folder, is used as it
  // is; otherwise a bare name is looked up in the levels folder.
  if (levelsFolder.empty() || path.has_parent_path() || fs::exists(path, error)) return path;
  return levelsFolder / path;
}

fs::path NewLevelSetPath(const fs::path& levelsFolder) {
  std::error_code error;
  fs::path path = levelsFolder / "new.levels";
  // Tries new.levels, then new-2.levels, new-3.levels and so on, until a name is free.
  for (int number = 2; fs::exists(path, error); ++number) {
    path = levelsFolder / ("new-" + std::to_string(number) + ".levels");
  }
  return path;
}

FilePlaces DecideFilePlaces(const LaunchOptions& options, const fs::path& programFolder, const UserFolders& user) {
  FilePlaces places;
  if (const auto folder = FindGameFolder(programFolder, options.dataFolder)) {
    places.gameFolder = *folder;
  } else {
    places.notice = options.dataFolder.empty()
                        ? "Cannot find the game's data (blotrix.cfg) in " + programFolder.string() + " or in " +
                              (programFolder / ".." / "share" / "blotrix").lexically_normal().string() +
                              ". Start the game with --data DIR to name its folder."
                        : "There is no blotrix.cfg in " + options.dataFolder + ".";
    // The player's file is left empty here, because nothing can be played without the data.
    return places;
  }
  if (!options.levelSet.empty()) places.levelSet = LevelSetPath(options.levelSet, LevelsFolder(user)).string();
  if (options.editSet) {
    const fs::path levels = LevelsFolder(user);
    // Without a levels folder, a new set goes into the current folder.
    places.editSet = (options.editSet->empty() ? NewLevelSetPath(levels.empty() ? fs::path(".") : levels)
                                               : LevelSetPath(*options.editSet, levels))
                         .string();
  }
  if (!options.saveFile.empty()) {
    places.playerFile = options.saveFile;
    // The named file is kept even when its folder is unusable; the notice only warns.
    places.notice = NamedFileFault(options.saveFile);
    return places;
  }
  const fs::path file = PerUserFile(user);
  if (file.empty()) {
    places.notice = "There is no home folder to keep your saved games in.\nYou can play, but nothing will be kept.";
    return places;
  }
  places.playerFile = file.string();
  places.notice = PreparePerUserFolder(file, places.gameFolder);
  // A place for the player's sets, as private as their saved games; without it the
  // game plays on as before.
  if (places.notice.empty()) MakePrivateFolders(LevelsFolder(user));
  return places;
}

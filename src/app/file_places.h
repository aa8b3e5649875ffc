#pragma once
// Where one start of the game finds its own files and keeps the player's: the game
// folder lies beside the program or in ../share/blotrix from it, so that the build
// folder and any installed copy work alike; the player's file lies in the per-user
// data folder, since an installed game folder is not the player's to write.
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"

// Where per-user data goes, as the player's environment says.
struct UserFolders {
  std::string dataHome;  // $XDG_DATA_HOME
  std::string home;      // $HOME, or the user database's entry when it is unset

  static UserFolders FromEnvironment();
};

// What one start decided.
struct FilePlaces {
  std::filesystem::path gameFolder;  // empty: no folder holds the game's data
  std::string playerFile;            // empty: nowhere to keep it
  std::string notice;                // for the player before the game starts; empty when all is well
  std::string levelSet;              // the level set to play; empty: the game's own levels
  std::optional<std::string> editSet;  // the level set to edit, which may not be there yet
};

// The folder the running program lies in; argument zero's when the system will not say.
std::filesystem::path ProgramFolder(const char* argumentZero);

// The requested folder (--data) when given; otherwise the program's own folder or
// ../share/blotrix from it, the first that holds blotrix.cfg.
std::optional<std::filesystem::path> FindGameFolder(const std::filesystem::path& programFolder,
                                                    const std::string& requested);

// $XDG_DATA_HOME/blotrix/blotrix.dat, or the same under ~/.local/share; empty without a home.
std::filesystem::path PerUserFile(const UserFolders& user);

// Makes the folder of the per-user file (mode 0700, as are any missing folders above
// it) when it is missing, and on that first start copies an old blotrix.dat over from
// the game folder. Returns what the player is told when the file cannot be kept there.
std::string PreparePerUserFolder(const std::filesystem::path& file, const std::filesystem::path& gameFolder);

// $XDG_DATA_HOME/blotrix/levels, where the player's level sets live; empty without a home.
std::filesystem::path LevelsFolder(const UserFolders& user);

// The level set --levels names: a name alone that is no file of the current folder is
// one in the levels folder.
std::filesystem::path LevelSetPath(const std::string& requested, const std::filesystem::path& levelsFolder);

// A file name in the levels folder that no set has yet, for a new one.
std::filesystem::path NewLevelSetPath(const std::filesystem::path& levelsFolder);

// Both decisions for this start, and the level set to play; the per-user folder, with
// its levels folder, is made ready unless --save names the file.
FilePlaces DecideFilePlaces(const LaunchOptions& options, const std::filesystem::path& programFolder,
                            const UserFolders& user);

#pragma once
// The folder that holds the game's own files: clp/, wav/ and blotrix.cfg. The window
// keeps the one the program found at start-up; tests and tools, which run from the
// game directory, use the current folder (an empty root).
#include <filesystem>
#include <string>
#include <string_view>

class GameFolder {
public:
  GameFolder() = default;
  explicit GameFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  // The path of one of the game's files, named as it lies in the folder ("clp/i1.clp").
  std::string File(std::string_view name) const { return (root_ / name).string(); }

private:
  std::filesystem::path root_;
};

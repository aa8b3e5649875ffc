#pragma once
// The folder that holds the game's own files: clp/, wav/ and blotrix.cfg. The program
// sets it once at start-up from where it found its data; until then it is the current
// folder, as tests and tools have it.
#include <filesystem>
#include <string>
#include <string_view>

void SetGameFolder(std::filesystem::path folder);
const std::filesystem::path& GameFolder();

// The path of one of the game's files, named as it lies in the game folder ("clp/i1.clp").
std::string GameFile(std::string_view name);

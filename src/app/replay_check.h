#pragma once
// --verify: a recorded game played back on the game's own levels with no window, and
// the verdict for the player.
#include <filesystem>
#include <ostream>
#include <string>

// Prints the verdict: what was verified on out, or why not on error. Returns the
// exit code: 0 verified, 1 not.
int VerifyReplay(const std::string& file, const std::filesystem::path& gameFolder, std::ostream& out,
                 std::ostream& error);

#pragma once
// Replacing a file so that it is never seen half-written: the new contents go to a
// temporary file beside it, reach the disk, and only then take the old file's name.
// A crash or a full disk leaves either the old file or the new one, whole.

#include <string>
#include <string_view>

// True when the file now holds exactly the bytes. On failure the old file is untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

#pragma once
// Replacing a file so that it is never seen half-written: the new contents go to a
// temporary file beside it, reach the disk, and only then take the old file's name.
// A crash or a full disk leaves either the old file or the new one, whole.

#include <string>
#include <string_view>

// True when the file now holds the bytes; otherwise error is the errno that stopped it.
struct WriteOutcome {
  int error = 0;
  explicit operator bool() const { return error == 0; }
};

// Who may read the new file: the player's saves stay the player's own; a file made
// for others (the game's blotrix.cfg, packed at build time) gets what the umask allows.
enum class FileReaders { Owner, Everyone };

// On failure the old file is untouched. The temporary file is made afresh, with the
// readers' mode; a file or a link already standing in its place is removed first,
// never written through, and a link standing as the file itself is replaced.
WriteOutcome ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                   FileReaders readers = FileReaders::Owner);

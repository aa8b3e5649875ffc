/*
 * Writes the bytes to a fresh path-plus-".tmp" file, syncs and closes it, then renames it over
 * path; after any failure the temporary is unlinked and the first errno is returned.
 */
#include "data/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The errno that stopped the writing, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A zero-byte write would otherwise loop forever, so it is reported as a full disk.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int WriteAndSync(int fd, std::string_view bytes) {
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

WriteOutcome ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileReaders readers) {
  const std::string temporary = path + ".tmp";
  // O_EXCL makes the open below fail on any leftover, so a stale temporary or link there is
  // removed first; finding none is fine.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return {errno};
  const mode_t mode = readers == FileReaders::Owner ? 0600 : 0666;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return {errno};
  int error = WriteAndSync(fd, bytes);
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return {error};
}

/*
 * Reads a whole file into memory through POSIX calls and refuses anything that is not a regular
 * file or that grows past a size limit. It reports how reading went as a FileState, together with
 * the errno of a failed call.
 */
#include "data/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

private:
  int fd_;
};

FileContents Failed(FileState state, int error = 0) { return {{state, error}, {}}; }

}  // namespace

FileContents ReadRegularFile(const std::string& path, std::size_t maxSize) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return Failed(errno == ENOENT ? FileState::Absent : FileState::Unreadable, errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return Failed(FileState::Unreadable, errno);
  // The type is checked on the open descriptor, so the file tested is the very one that is then
  // read.
  if (!S_ISREG(status.st_mode)) return Failed(FileState::Damaged);
  FileContents contents{{FileState::Read, 0}, {}};
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    // A read interrupted by a signal is retried rather than reported as a failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed(FileState::Unreadable, errno);
    if (got == 0) return contents;
    // The size is counted as read: the file may grow after fstat.
    if (contents.bytes.size() + static_cast<std::size_t>(got) > maxSize) return Failed(FileState::Damaged);
    contents.bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

/*
 * Takes an exclusive, non-blocking flock on a file beside the save and keeps it for the object's
 * life, telling apart a lock held here, one held by another process and a failure.
 */
#include "data/save_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace {

bool FolderWritable(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

}  // namespace

SaveLock::SaveLock(const std::string& savePath) {
  const std::string path = savePath + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  const int error = errno;
  if (fd_ >= 0 && error == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
  } else if (FolderWritable(savePath)) {
    state_ = State::Refused;
    error_ = error;
  }
}

SaveLock::~SaveLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

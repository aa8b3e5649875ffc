#pragma once
// One game per save file: an advisory lock on a file beside it ("blotrix.dat.lock"),
// held for the whole run, so that two copies of the game never overwrite each
// other's top ten or saved game. The lock goes with the process, even when it dies.

#include <string>

class SaveLock {
public:
  enum class State {
    Held,           // this run may write the save file
    HeldElsewhere,  // another copy of the game holds it
    // The folder could be written but the lock not taken (the lock file a symlink,
    // or not a file that can be opened and locked): another copy might be writing.
    Refused,
    Unavailable,    // no lock file could be made (a read-only folder): nothing to guard
  };

  explicit SaveLock(const std::string& savePath);
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  State state() const { return state_; }
  // Why the lock was refused (an errno value); 0 otherwise.
  int error() const { return error_; }

private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  int error_ = 0;
};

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
    Unavailable,    // no lock file could be made (a read-only folder): nothing to guard
  };

  explicit SaveLock(const std::string& savePath);
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  State state() const { return state_; }

private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

#pragma once
// Reading a file that comes from outside. It is opened without blocking, so that a
// FIFO or a device put in its place cannot hang the game before its window shows,
// and read only when it is a regular file of a bounded size.

#include <cstddef>
#include <string>

enum class FileState {
  Read,        // the bytes are the whole file
  Absent,      // no such file
  Unreadable,  // it exists, but opening or reading it failed (error tells why)
  Damaged,     // not a regular file, or larger than allowed
};

// How reading a file went; true when it was read.
struct FileOutcome {
  FileState state = FileState::Absent;
  int error = 0;  // errno of the failed open or read
  explicit operator bool() const { return state == FileState::Read; }
};

struct FileContents {
  FileOutcome outcome;
  std::string bytes;
};

FileContents ReadRegularFile(const std::string& path, std::size_t maxSize);

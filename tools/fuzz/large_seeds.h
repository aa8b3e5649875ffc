#pragma once
// Large inputs to start a search from. The mutator grows an input a few bytes at a
// time and would never by itself reach the megabytes a file from outside may hold,
// so the targets that read such files write these when asked (tools/fuzz.sh does):
// made at fuzz time, never kept in the repository.
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

// unit repeated until the text holds size bytes, the last copy cut short.
inline std::string Repeated(std::string_view unit, std::size_t size) {
  std::string text;
  text.reserve(size);
  while (text.size() + unit.size() <= size) text += unit;
  text += unit.substr(0, size - text.size());
  return text;
}

// Lines made by line(i) for i = 0, 1, ... while they fit in size bytes.
template <typename MakeLine>
std::string Numbered(MakeLine line, std::size_t size) {
  std::string text;
  for (std::size_t i = 0;; ++i) {
    const std::string next = line(i);
    if (text.size() + next.size() > size) return text;
    text += next;
  }
}

// The sizes each large seed is written in: from the largest a file may be down to a
// few kilobytes, so that the mutator finds every size to work on, and the small
// ones, fast to run, get most of the executions.
inline constexpr std::size_t SeedSizes[] = {1 << 12, 1 << 15, 1 << 18, 1 << 21};

inline void WriteSeed(const std::string& dir, const std::string& name, std::string_view bytes) {
  std::ofstream(dir + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

#pragma once
// A start that cannot go on: a file the game needs is missing, damaged or refused.
// Thrown from where the loading failed, it unwinds to the program's top, which shows
// the message over the window and ends with the code; nothing is saved on the way,
// as the player's file may not even have been read yet.
#include <stdexcept>
#include <string>

class StartFailure : public std::runtime_error {
public:
  static constexpr int Code = 255;

  explicit StartFailure(const std::string& message) : std::runtime_error(message) {}
};

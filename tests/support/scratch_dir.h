#pragma once
// A folder of the running test's own for the files it writes: made fresh, and removed
// with everything in it when the object goes. Its name carries the test's name and the
// process id, so test runs of other build trees on the machine never share it. One per
// test: a second one would be the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// The whole content of a file; empty when there is none to read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the file hold exactly these bytes.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ScratchDir {
public:
  ScratchDir() : path_(std::filesystem::temp_directory_path() / Name()) {
    // A folder left by an earlier process of the same id must not leak into this test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;  // a destructor must not throw; at worst a folder stays behind
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Where the file of that name in the folder is, as the code under test takes paths.
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

  // Writes the bytes to the file of that name (making the folders in the name) and
  // returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, bytes);
    return file.string();
  }
  std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

private:
  static std::string Name() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "blotrix-";
    name += test ? std::string(test->test_suite_name()) + "-" + test->name() : "outside-tests";
    // Parameterised tests have slashes in their names.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name + "-" + std::to_string(getpid());
  }

  std::filesystem::path path_;
};

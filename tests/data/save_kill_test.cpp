// The game may be killed at any moment, also while it writes blotrix.dat: whatever
// the moment, the file left behind is one whole save, never a torn one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "support/scratch_dir.h"

namespace {

constexpr int Kills = 100;

// A save of realistic bulk whose every byte depends on its generation, so a file
// mixing two saves can't pass for either.
std::string SaveText(long generation) {
  std::string text = "generation=" + std::to_string(generation) + "\n";
  for (int line = 0; text.size() < 8 * 1024; ++line) {
    text += "grp33.ball" + std::to_string(line) + ".x=" + std::to_string(generation * 7919 + line) + "\n";
  }
  return text;
}

long GenerationOf(const std::string& text) {
  const std::string prefix = "generation=";
  return text.starts_with(prefix) ? std::stol(text.substr(prefix.size())) : -1;
}

[[noreturn]] void SaveForever(const std::string& path, long firstGeneration) {
  for (long generation = firstGeneration;; ++generation) SaveEncryptedFile(path, SaveText(generation), DataFileKey);
}

std::chrono::microseconds TimeOfOneSave(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  SaveEncryptedFile(path, SaveText(0), DataFileKey);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

class SaveKill : public ::testing::Test {
protected:
  ScratchDir dir;
};

TEST_F(SaveKill, KilledWhileSavingLeavesAWholeSave) {
  const std::string path = dir.PathOf("blotrix.dat");
  ASSERT_TRUE(SaveEncryptedFile(path, SaveText(0), DataFileKey));
  // Kill moments spread over a few saves, so some fall on the write, the sync and the rename.
  const auto saveTime = std::max(TimeOfOneSave(path), std::chrono::microseconds(200));
  std::mt19937 random(12345);
  std::uniform_int_distribution<long> delay(0, 3 * saveTime.count());

  long generation = 1;
  for (int kill = 0; kill < Kills; ++kill, generation += 1000000) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(path, generation);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    std::string text;
    ASSERT_TRUE(LoadEncryptedFile(path, text, DataFileKey)) << "after kill " << kill;
    ASSERT_EQ(text, SaveText(GenerationOf(text))) << "after kill " << kill;
  }
}

}  // namespace

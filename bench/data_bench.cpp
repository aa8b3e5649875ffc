// Costs of the data files: reading and writing the configuration tree of a full game
// (100 levels) and the throughput of the container's cipher.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/config_tree.h"
#include "data/crc32.h"
#include "data/encrypted_file.h"
#include "data/keys.h"

namespace {

// A tree shaped like blotrix.cfg: scalar parameters, seven body blocks, and 100
// levels of a 17-by-12 map with comments and bonus counts.
std::string HundredLevelTree() {
  // The scalar part opens with a comment line, so the parser also meets comments outside any
  // block.
  std::string text = "// game parameters\ngametype = 1\nlives = 3\ngoodyspeed = 0.12\n";
  // Seven body blocks with the same four numeric fields each, so every block parses the same way.
  for (const char* body : {"hitter", "hitterKBD", "bullet", "ball", "x", "y", "z"})
    text += std::string(body) + " = {\n\tmass = 30\n\tcoeff = 0.95\n\tminspeed = 0.2\n\tmaxspeed = 0.6\n}\n";
  for (int level = 1; level <= 100; ++level) {
    text += "level#" + std::to_string(level) + " = {\n\t// level " + std::to_string(level) +
            "\n\tmap = \"";
    for (int row = 0; row < 12; ++row) {
      // Each map digit is (row * 7 + cell + level) % 9, so digits stay in 0..8 and every level's
      // map differs; row 0, cell 0 of level 1 gives '1', and of level 9 gives '0'.
      for (int cell = 0; cell < 17; ++cell) text += static_cast<char>('0' + (row * 7 + cell + level) % 9);
      // Rows 2, 5, 8 and 11 end with "-yz$" and every other row with "$", so a quarter of the rows
      // carry the longer ending.
      text += row % 3 == 2 ? "-yz$\n\t\t" : "$\n\t\t";
    }
    text += "\"\n\tcentering = 1\n\tplus2 = 2\n\twiden = 1\n\tzerro = 1\n}\n";
  }
  return text;
}

void ConfigParse100Levels(benchmark::State& state) {
  // The text is built once before timing, so only parsing is measured.
  const std::string text = HundredLevelTree();
  ConfigTree tree;
  for (auto _ : state) benchmark::DoNotOptimize(tree.Parse(text));
  // The byte rate counts the source text once per iteration, which gives parse throughput in input
  // bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ConfigParse100Levels);

void ConfigWrite100Levels(benchmark::State& state) {
  ConfigTree tree;
  // The tree is parsed once before timing, so only Write is measured.
  tree.Parse(HundredLevelTree());
  std::size_t written = 0;
  for (auto _ : state) {
    const std::string text = tree.Write();
    // The size of the last written text is the one the byte rate uses.
    written = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(ConfigWrite100Levels);

std::vector<std::uint8_t> Plaintext(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The byte is i * 31 + 7 kept to its low 8 bits: i = 0 gives 7, i = 1 gives 38, i = 9 gives 286
  // - 256 = 30.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return bytes;
}

void ContainerEncrypt(benchmark::State& state) {
  const auto plain = Plaintext(static_cast<std::size_t>(state.range(0)));
  // The output buffer is 8 bytes longer than the plaintext.
  std::vector<std::uint8_t> cipher(plain.size() + 8);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        EncryptBuffer(plain.data(), plain.size(), cipher.data(), cipher.size(), DataFileKey));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(ContainerEncrypt)->Arg(64 << 10)->Arg(1 << 20);

void ContainerDecrypt(benchmark::State& state) {
  const auto plain = Plaintext(static_cast<std::size_t>(state.range(0)));
  std::vector<std::uint8_t> cipher(plain.size() + 8);
  // The input is encrypted once before timing, so only decryption is measured.
  EncryptBuffer(plain.data(), plain.size(), cipher.data(), cipher.size(), DataFileKey);
  std::vector<std::uint8_t> out(cipher.size());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        DecryptBuffer(cipher.data(), cipher.size(), out.data(), out.size(), DataFileKey));
  // The decrypt rate counts the whole cipher buffer, including its 8 extra bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(ContainerDecrypt)->Arg(64 << 10)->Arg(1 << 20);

void Crc32Throughput(benchmark::State& state) {
  const auto bytes = Plaintext(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(Crc32(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(Crc32Throughput);

}  // namespace

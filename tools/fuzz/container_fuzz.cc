// Damaged data files: the container of either key, the tree text inside it, the
// typed lookups the game makes on that tree, and the way a saved string (the
// player's name) comes back. The tree is also read straight from the input, since
// mutated ciphertext almost never passes the CRC. With CONTAINER_SEEDS=DIR it
// first writes there large trees of the shapes a hostile or careless hand makes,
// as text and in the container, up to the container's limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/game_params.h"
#include "large_seeds.h"
#include "scratch_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void ReadTree(std::string_view text) {
  ConfigTree config;
  config.Parse(text);
  GameParams params;
  ReadScalarParams(config, params);
  for (const char* key : {"level#1.map", "Game.Options.PlayerName", "Game.Scores.Table", "grp33.level.ball3.x"}) {
    config.GetString(key);
    config.GetInt(key, 0);
    config.GetDouble(key, 0);
  }
  config.HasBlock("level#1");
  ConfigTree again;
  again.Parse(config.Write());
}

// Encrypting and decrypting in memory gives the bytes back.
void CipherRoundTrip(std::string_view text, std::string_view key) {
  std::vector<std::uint8_t> cipher(text.size() - text.size() % 8 + 8);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  Require(EncryptBuffer(bytes, text.size(), cipher.data(), cipher.size(), key) == cipher.size());
  std::vector<std::uint8_t> plain(cipher.size());
  const std::ptrdiff_t length = DecryptBuffer(cipher.data(), cipher.size(), plain.data(), plain.size(), key);
  Require(length == static_cast<std::ptrdiff_t>(text.size()));
  Require(std::string_view(reinterpret_cast<const char*>(plain.data()), text.size()) == text);
}

// Any bytes stored as a string read back the same up to the first NUL.
void StringRoundTrip(std::string_view value) {
  ConfigTree config;
  config.SetString("Game.Options.PlayerName", value);
  ConfigTree again;
  Require(again.Parse(config.Write()) == 0);
  Require(again.GetString("Game.Options.PlayerName") == value.substr(0, value.find('\0')));
}

// depth blocks of the given name, one inside the other, around inner.
std::string Nested(int depth, std::string_view name, std::string_view inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text.append(name).append(" = {\n");
  text += inner;
  for (int i = 0; i < depth; ++i) text += "}\n";
  return text;
}

// A key of seven letters: "k" and six digits.
std::string SevenLetterKey(std::size_t i) {
  char key[16];
  std::snprintf(key, sizeof key, "k%06zu", i % 1000000);
  return key;
}

void WriteLargeSeeds(const std::string& dir) {
  constexpr std::size_t Big = MaxContainerSize - 16;  // the largest text that fits
  // As many entries as a tree holds, at the longest key (fifteen blocks of seven
  // letters, then a key of seven), then one value filling the rest.
  std::string full = Numbered([](std::size_t i) { return SevenLetterKey(i) + "=1\n"; },
                              ConfigTree::MaxEntries * 10 - 10);
  full += "v=\"";
  const std::size_t blocks = Nested(15, "bbbbbbb", "").size();
  const std::string atTheLimits =
      Nested(15, "bbbbbbb", full + std::string(Big - blocks - full.size() - 2, 'x') + "\"\n");
  const auto write = [&dir](const std::string& name, const std::string& text) {
    WriteSeed(dir, name + ".txt", text);
    SaveEncryptedFile(dir + "/" + name + ".dat", text, DataFileKey);
  };
  write("at_the_limits", atTheLimits);
  const struct {
    const char* name;
    std::string (*make)(std::size_t size);
  } shapes[] = {
      {"flat", [](std::size_t size) {
         return Numbered([](std::size_t i) { return "k" + std::to_string(i) + " = 1\n"; }, size);
       }},
      {"deep_open", [](std::size_t size) { return Repeated("blockname = { key = 1\n", size / 4); }},
      {"deep_closed", [](std::size_t size) { return Repeated(Nested(ConfigTree::MaxDepth, "b", "k = 1\n"), size); }},
      {"many_blocks", [](std::size_t size) {
         return Numbered([](std::size_t i) { return "b" + std::to_string(i) + " = { k = 1 }\n"; }, size);
       }},
      {"long_key", [](std::size_t size) { return std::string(size - 4, 'k') + "=1\n"; }},
      {"long_string", [](std::size_t size) { return "s=\"" + Repeated("ab\\\"\\\\\\n ", size - 5) + "\"\n"; }},
      {"long_array", [](std::size_t size) { return "a = { " + Repeated("[1 2 3] ", size - 8) + "}\n"; }},
      {"unclosed_string", [](std::size_t size) { return "s=\"" + std::string(size - 3, 'x'); }},
  };
  for (const auto& shape : shapes) {
    write(shape.name, shape.make(Big));
    for (const std::size_t size : SeedSizes) {
      write(shape.name + std::string("_") + std::to_string(size), shape.make(size));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("CONTAINER_SEEDS")) WriteLargeSeeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string path = WriteScratchFile(data, size, ".dat");
  for (std::string_view key : {ConfigFileKey, DataFileKey}) {
    std::string text;
    if (LoadEncryptedFile(path, text, key)) ReadTree(text);
  }
  ReadTree(input);
  CipherRoundTrip(input.substr(0, 4096), DataFileKey);
  StringRoundTrip(input.substr(0, 4096));
  return 0;
}

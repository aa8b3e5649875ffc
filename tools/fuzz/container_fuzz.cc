// Damaged data files: the container of either key, the tree text inside it, the
// typed lookups the game makes on that tree, and the way a saved string (the
// player's name) comes back. The tree is also read straight from the input, since
// mutated ciphertext almost never passes the CRC.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_tree.h"
#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/game_params.h"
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

}  // namespace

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

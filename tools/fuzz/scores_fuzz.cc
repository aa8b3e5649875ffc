// Damaged score-table text: reading it, and writing and reading it again, keeps the
// entries that were written. With SCORES_SEEDS=DIR it first writes there large
// tables, up to the size a data file may hold.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/encrypted_file.h"
#include "data/score_table.h"
#include "large_seeds.h"

namespace {

// Sorting makes tables with the same entries in another order compare equal.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void WriteLargeSeeds(const std::string& dir) {
  constexpr std::size_t Big = MaxContainerSize;
  const struct {
    const char* name;
    std::string (*make)(std::size_t size);
  } shapes[] = {
      {"long_name", [](std::size_t size) { return "2026-01-02\t" + std::string(size - 20, 'n') + "\t101\t42\n"; }},
      {"long_fields", [](std::size_t size) {
         return Repeated("2026-01-02", size / 2) + "\tAnna\t" + Repeated("101", size / 2 - 20) + "\t42\n";
       }},
      {"one_player", [](std::size_t size) { return Repeated("2026-01-02\tAnna\t101\t4200\n", size); }},
      {"many_players", [](std::size_t size) {
         // Player i gets category i % 7 + 101 and score i * 7919 % 100000: for i = 3, "P3",
         // category 104, score 23757.
         return Numbered([](std::size_t i) {
           return "2026-01-02\tP" + std::to_string(i) + "\t" + std::to_string(i % 7 + 101) + "\t" +
                  std::to_string(i * 7919 % 100000) + "\n";
         }, size);
       }},
      {"no_tabs", [](std::size_t size) { return std::string(size, 'x'); }},
      {"only_tabs", [](std::size_t size) { return std::string(size, '\t'); }},
  };
  for (const auto& shape : shapes) {
    WriteSeed(dir, std::string(shape.name) + ".txt", shape.make(Big));
    for (const std::size_t size : SeedSizes) {
      WriteSeed(dir, shape.name + std::string("_") + std::to_string(size) + ".txt", shape.make(size));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Seeds are written once, before any input, and only when SCORES_SEEDS is set.
  if (const char* seeds = std::getenv("SCORES_SEEDS")) WriteLargeSeeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ScoreTable table;
  table.FromText(input);
  const std::string text = table.ToText();

  ScoreTable again;
  again.FromText(text);
  // A table read from ToText's output must write the same lines, in any order; abort makes the
  // fuzzer report it.
  if (SortedLines(again.ToText()) != SortedLines(text)) std::abort();
  again.RemoveCategory("101");

  ScoreTable single;
  // With no newline, find gives npos and substr takes the whole input as one entry.
  single.AddEntry(input.substr(0, input.find('\n')));
  // The text is discarded; this only runs writing on a single added entry.
  single.ToText();
  return 0;
}

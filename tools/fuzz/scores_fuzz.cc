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
    std::string text;
  } seeds[] = {
      {"long_name", "2026-01-02\t" + std::string(Big - 20, 'n') + "\t101\t42\n"},
      {"long_fields", Repeated("2026-01-02", Big / 2) + "\tAnna\t" + Repeated("101", Big / 2 - 20) + "\t42\n"},
      {"one_player", Repeated("2026-01-02\tAnna\t101\t4200\n", Big)},
      {"many_players", Numbered([](std::size_t i) {
         return "2026-01-02\tP" + std::to_string(i) + "\t" + std::to_string(i % 7 + 101) + "\t" +
                std::to_string(i * 7919 % 100000) + "\n";
       }, Big)},
      {"no_tabs", std::string(Big, 'x')},
      {"only_tabs", std::string(Big, '\t')},
  };
  for (const auto& seed : seeds) WriteSeed(dir, std::string(seed.name) + ".txt", seed.text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
  if (SortedLines(again.ToText()) != SortedLines(text)) std::abort();
  again.RemoveCategory("101");

  ScoreTable single;
  single.AddEntry(input.substr(0, input.find('\n')));
  single.ToText();
  return 0;
}

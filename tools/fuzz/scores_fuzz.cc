// Damaged score-table text: reading it, and writing and reading it again, keeps the
// entries that were written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/score_table.h"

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

}  // namespace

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

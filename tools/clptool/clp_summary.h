#pragma once
// What a .clp file holds, read straight from its bytes: the images' sizes and types
// and every frame record, which the loaded sprite no longer tells apart.
#include <cstdint>
#include <string>
#include <vector>

struct ClpSummary {
  struct Image {
    int width = 0, height = 0, type = 0;
  };
  struct Record {
    int x = 0, y = 0, image = 0;
    std::int64_t key = 0;
    int action = 0, p1 = 0, p2 = 0;
  };
  std::vector<Image> images;
  std::vector<std::vector<Record>> sequences;
};

// Fills the summary; on failure returns false with the reason in error.
bool ReadClpSummary(const std::string& path, ClpSummary& summary, std::string& error);
// The record's action in words, as "jump to 0 of 3".
std::string DescribeAction(const ClpSummary::Record& record);

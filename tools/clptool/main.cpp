// clptool: look inside the game's .clp picture files.
//   clptool info FILE         images (size, type), sequences and frame records
//   clptool png FILE OUT.png  a contact sheet of every frame of every sequence
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "clp_summary.h"
#include "contact_sheet.h"
#include "gfx/clp_format.h"
#include "gfx/sprite.h"
#include "platform/headless_platform.h"
#include "png_file.h"

namespace {

// Exit codes: a file that cannot be read, loaded or written gives 1, bad arguments give 2.
constexpr int ExitOk = 0;
constexpr int ExitBadFile = 1;
constexpr int ExitUsage = 2;

// KeyTopLeft is tested first, so it reads "top-left" even if negative; any other negative key
// reads "none", keys above 24 bits read "top-left", and the rest print as six hex digits, 255 as
// "0000FF".
std::string KeyText(std::int64_t key) {
  if (key == clp::KeyTopLeft || key > 0xFFFFFF) return "top-left";
  if (key < 0) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%06llX", static_cast<unsigned long long>(key));
  return text;
}

// The listing comes from the raw bytes first; a file that ReadClpSummary accepts but Sprite::Load
// rejects still prints its listing yet exits with ExitBadFile.
int Info(const std::string& path) {
  ClpSummary summary;
  std::string error;
  if (!ReadClpSummary(path, summary, error)) {
    std::fprintf(stderr, "clptool: %s: %s\n", path.c_str(), error.c_str());
    return ExitBadFile;
  }
  std::printf("%s: %zu images, %zu sequences\n", path.c_str(), summary.images.size(), summary.sequences.size());
  for (size_t i = 0; i < summary.images.size(); ++i) {
    const auto& image = summary.images[i];
    std::printf("  image %zu: %d x %d, type %d%s\n", i, image.width, image.height, image.type,
                clp::HasTransparency(image.type) ? " (transparency plane)" : "");
  }
  for (size_t s = 0; s < summary.sequences.size(); ++s) {
    std::printf("  sequence %zu: %zu frames\n", s, summary.sequences[s].size());
    for (size_t f = 0; f < summary.sequences[s].size(); ++f) {
      const auto& r = summary.sequences[s][f];
      std::printf("    frame %zu: image %d at (%d, %d), key %s, %s\n", f, r.image, r.x, r.y, KeyText(r.key).c_str(),
                  DescribeAction(r).c_str());
    }
  }
  Sprite sprite;
  if (!sprite.Load(path)) {
    std::fprintf(stderr, "clptool: %s: the game would refuse this file\n", path.c_str());
    return ExitBadFile;
  }
  return ExitOk;
}

int Png(const std::string& path, const std::string& out) {
  // Lettering is built on a headless platform, so the sheet can be drawn without opening a window.
  platform::HeadlessPlatform machine;
  Lettering lettering(machine);
  Sprite sprite;
  if (!sprite.Load(path)) {
    std::fprintf(stderr, "clptool: %s: can't load\n", path.c_str());
    return ExitBadFile;
  }
  std::string error;
  // The title is the file name without its directory.
  const Bitmap sheet = MakeContactSheet(lettering, sprite, std::filesystem::path(path).filename().string());
  if (!WritePng(sheet, out, error)) {
    std::fprintf(stderr, "clptool: %s: %s\n", out.c_str(), error.c_str());
    return ExitBadFile;
  }
  return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments the verb is empty; any verb with the wrong argument count falls through to
  // the usage text and ExitUsage.
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "info" && argc == 3) return Info(argv[2]);
  if (verb == "png" && argc == 4) return Png(argv[2], argv[3]);
  std::fprintf(stderr, "usage: clptool info FILE\n       clptool png FILE OUT.png\n");
  return ExitUsage;
}

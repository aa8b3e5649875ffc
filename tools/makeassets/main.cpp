// makeassets OUTDIR [ICONDIR]: writes every picture and sound the game loads into
// OUTDIR (OUTDIR/clp/*.clp, OUTDIR/wav/*.wav), and the icons of an installed game into
// ICONDIR. Output is the same bytes on every run.
#include <cstdio>
#include <filesystem>

#include "makeassets.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: makeassets OUTDIR [ICONDIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out / "clp", error);
  std::filesystem::create_directories(out / "wav", error);
  const std::filesystem::path icons = argc == 3 ? argv[2] : "";
  if (!icons.empty()) std::filesystem::create_directories(icons, error);
  if (error) {
    std::fprintf(stderr, "makeassets: can't create %s\n", out.c_str());
    return 1;
  }
  if (!WritePictures(out / "clp") || !WriteSounds(out / "wav")) return 1;
  if (!icons.empty() && !WriteIcons(icons)) return 1;
  return 0;
}

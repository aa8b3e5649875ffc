// A level set from outside: its bytes are read as a set file against the game's
// parameters and pictures (of the game directory it runs in), every level laid out
// on the real field to be checked. One that reads writes back to a text that reads
// again to the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "game/level_set_file.h"
#include "gamescreen/field_pictures.h"

namespace {

std::unique_ptr<LevelSet> levelSet;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  levelSet = std::make_unique<LevelSet>(LoadLevelSet(GameFolder{}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelSetReading reading = ReadLevelSet(text, "fuzz", levelSet->params, levelSet->measures);
  if (!reading.set) {
    if (reading.error.empty()) std::abort();
    return 0;
  }
  const std::string written = WriteLevelSet(*reading.set);
  const LevelSetReading again = ReadLevelSet(written, "fuzz", levelSet->params, levelSet->measures);
  if (!again.set || WriteLevelSet(*again.set) != written) std::abort();
  return 0;
}

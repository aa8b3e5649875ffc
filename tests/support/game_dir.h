#pragma once
// A game directory for start-up tests: the test's own scratch folder, made the current
// directory, with small stand-ins for every picture start-up loads. The process end
// that a fatal start-up error asks for becomes an exception the test can catch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamescreen/game_screen.h"
#include "gfx/clp_writer.h"
#include "shell/process_end.h"
#include "sound/sound.h"
#include "support/field_files.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

// Thrown instead of ending the process.
struct ProcessEnded {
  int code;
};

class GameDirTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::create_directories(folder_.Path() / "clp");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    SetProcessEndHandler([](int code) { throw ProcessEnded{code}; });
  }
  void TearDown() override {
    SetProcessEndHandler(nullptr);
    // Back out of the folder before it goes.
    std::filesystem::current_path(previous_);
    HeadlessTest::TearDown();
  }

  // clp/<name>.clp: `looks` sequences of one solid width x height frame each (none: plain frames).
  static void WritePicture(const std::string& name, int width, int height, std::uint32_t colour, int looks = 0) {
    Bitmap image;
    image.Allocate(width, height, colour);
    ClpWriter writer;
    const int index = writer.AddImage(image);
    for (int look = 0; look < looks; ++look) {
      writer.NewSequence();
      // A key no pixel has: the picture is opaque.
      writer.AddFrame({.image = index, .key = 0x000001});
    }
    writer.Save("clp/" + name + ".clp");
  }

  // Everything start-up loads: the intro picture, 45 backgrounds, 24 three-look buttons,
  // the help's pictures, the game-over screen's ten large digits, and the game field's
  // pictures and configuration.
  static void WriteStartupPictures() {
    field_files::WriteAll();
    WritePicture("i1", 40, 40, 0x204080);
    WritePicture("num1", 8, 12, 0x404040, 10);
    for (int i = 0; i < 45; ++i) WritePicture("bg" + std::to_string(i), 8, 8, 0x808000 + i);
    for (int i = 0; i < 24; ++i) WritePicture("but" + std::to_string(i), 12, 8, 0x008080 + i, 3);
    WritePicture("bgb", 10, 10, 0x806000);
    WritePicture("bghb", 12, 12, 0x806010);
  }

private:
  ScratchDir folder_;
  std::filesystem::path previous_;
};

// The whole start-up in a game directory with every picture it loads. Afterwards the
// new-game flag is as a fresh process has it, so no test sees what another one's
// start-up left.
class StartUpTest : public GameDirTest {
protected:
  void SetUp() override {
    GameDirTest::SetUp();
    WriteStartupPictures();
  }
};

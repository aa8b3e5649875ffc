#pragma once
// Stand-ins for the files the game field loads at start-up: its pictures under clp/
// of the current directory and a blotrix.cfg packed from a configuration text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/encrypted_file.h"
#include "data/keys.h"
#include "game/field.h"
#include "gfx/clp_writer.h"

namespace field_files {

// Sizes of the stand-in pictures that positions depend on.
inline constexpr int BlotSize = 30;
inline constexpr int EyedBlotSize = 34;
inline constexpr int SmallBlotSize = 12;
inline constexpr int HostileBlotSize = 24;
inline constexpr int MovingEyedBlotSize = 28;
inline constexpr int BonusSize = 20;
// The eraser's five sizes are ten pixels apart; size step 2 starts a game.
inline constexpr int EraserWidth = 60;
inline constexpr int EraserHeight = 20;
inline constexpr int EraserSizes = 5, EraserFrames = 4;
inline constexpr int BannerWidth = 200;

inline int EraserWidthOf(int size) { return EraserWidth - 20 + 10 * size; }

// The bodies' measures as the stand-in pictures give them: what a field needs to be
// built without any picture.
inline BodyMeasures StandInMeasures() {
  BodyMeasures measures;
  measures.blot = {BlotSize, BlotSize};
  measures.eyedBlot = {EyedBlotSize, EyedBlotSize};
  measures.smallBlot = {SmallBlotSize, SmallBlotSize};
  measures.hostileBlot = {HostileBlotSize, HostileBlotSize};
  measures.movingEyedBlot = {MovingEyedBlotSize, MovingEyedBlotSize};
  measures.bonus = {BonusSize, BonusSize};
  measures.eraser = {EraserWidthOf(EraserSizes - 1), EraserHeight};
  for (int size = 0; size < EraserSizes; ++size) {
    measures.eraserSizes.push_back({std::vector<Size>(EraserFrames, Size{EraserWidthOf(size), EraserHeight})});
  }
  return measures;
}

// The seven parameter blocks, complete.
inline const std::string AllBlocks = R"(
hitter = { mass = 8  coeff = 1  minspeed = 0  maxspeed = 1.5 }
hitterKBD = { mass = 40  coeff = 1  minspeed = 0  maxspeed = 0.7 }
bullet = { mass = 1  coeff = 1  minspeed = 0.3  maxspeed = 0.6 }
ball = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }
x = { mass = 1  coeff = 1  minspeed = 0.2  maxspeed = 0.4 }
y = { mass = 1  coeff = 1  minspeed = 0  maxspeed = 1 }
z = { mass = 2  coeff = 1  minspeed = 0.15  maxspeed = 0.3 }
)";

// clp/<name>: `sequences` sequences of `frames` frames; sequence s is
// (width + s * widthStep) x height and its last frame carries lastAction.
inline void WritePicture(const std::string& name, int sequences, int frames, int width, int height,
                         int widthStep = 0, int lastAction = Sprite::ActionNext) {
  ClpWriter writer;
  for (int s = 0; s < sequences; ++s) {
    Bitmap image;
    image.Allocate(width + s * widthStep, height, 0x102030 + s);
    const int index = writer.AddImage(image);
    writer.NewSequence();
    for (int f = 0; f < frames; ++f) {
      writer.AddFrame({.image = index, .action = f == frames - 1 ? lastAction : Sprite::ActionNext});
    }
  }
  std::filesystem::create_directories("clp");
  writer.Save(std::filesystem::path("clp") / name);
}

// The eraser as the game's pictures have it: frame 0 of each of its five sizes rests,
// and only a lost life plays the frames after it, the last of which ends the eraser.
inline void WriteRestingEraser() {
  ClpWriter writer;
  for (int size = 0; size < EraserSizes; ++size) {
    Bitmap image;
    image.Allocate(EraserWidthOf(size), EraserHeight, 0x203040);
    const int index = writer.AddImage(image);
    writer.NewSequence();
    writer.AddFrame({.image = index, .action = Sprite::ActionStop});
    writer.AddFrame({.image = index});
    writer.AddFrame({.image = index});
    writer.AddFrame({.image = index, .action = Sprite::ActionDie});
  }
  std::filesystem::create_directories("clp");
  writer.Save(std::filesystem::path("clp") / "clp08.clp");
}

// clp/<name>: `count` single frames in `count` colours, as the game's pictures of a few
// wordings have them (no sequences).
inline void WriteStills(const std::string& name, int count, int width, int height) {
  ClpWriter writer;
  for (int f = 0; f < count; ++f) {
    Bitmap image;
    image.Allocate(width, height, 0x405060 + f);
    writer.AddFrame({.image = writer.AddImage(image), .action = Sprite::ActionStop});
  }
  std::filesystem::create_directories("clp");
  writer.Save(std::filesystem::path("clp") / name);
}

// Every picture the game field loads, with the sequences and frames it relies on.
inline void WritePictures() {
  WritePicture("clp01.clp", 9, 8, BlotSize, BlotSize);
  WritePicture("clp10.clp", 1, 8, EyedBlotSize, EyedBlotSize);
  WritePicture("clp03.clp", 9, 1, SmallBlotSize, SmallBlotSize);
  WritePicture("clp07.clp", 9, 8, HostileBlotSize, HostileBlotSize);
  WritePicture("clp06.clp", 1, 2, MovingEyedBlotSize, MovingEyedBlotSize);
  WriteRestingEraser();
  WritePicture("clp05.clp", BonusKindCount, 1, BonusSize, BonusSize);
  WritePicture("clp04.clp", 1, 1, 300, 60);
  WritePicture("clp09.clp", 1, 1, BannerWidth, 50);
  WriteStills("clp11.clp", 3, 250, 30);  // the start hint for the mouse, the keyboard, the gamepad
  WritePicture("clp12.clp", 1, 1, 260, 70);
  WritePicture("clp02.clp", 10, 4, 30, 40, 0, Sprite::ActionStop);
  WritePicture("num.clp", 10, 4, 12, 16, 0, Sprite::ActionStop);
}

inline void WriteConfig(const std::string& text) {
  ASSERT_TRUE(SaveEncryptedFile(std::string(ConfigFileName), text, ConfigFileKey));
}

// Pictures and a configuration with the blocks and one level of a few blots.
inline void WriteAll() {
  WritePictures();
  WriteConfig(AllBlocks + "level#1 = { map = \"123\" }\n");
}

}  // namespace field_files

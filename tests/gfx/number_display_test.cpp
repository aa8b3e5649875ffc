/*
 * Checks the row of digit sprites that MakeNumberDisplay builds from a clip of ten digit
 * sequences. SetUp writes that clip before each test. Each digit's sequence holds Frames frames of
 * one image in a colour of its own, so a digit's sequence index is the digit it shows and its
 * frame index tells rolling from resting.
 */
#include "gfx/number_display.h"
#include "shell/number_displays.h"

#include <gtest/gtest.h>

#include "game/random.h"
#include "gfx/clp_writer.h"
#include "support/game_dir.h"
#include "shell/start_failure.h"

namespace {

constexpr int DigitWidth = 12;
constexpr int Frames = 4;  // the last one is the digit at rest

class NumberDisplayTest : public GameDirTest {
protected:
  void SetUp() override {
    GameDirTest::SetUp();
    ClpWriter writer;
    for (int digit = 0; digit < 10; ++digit) {
      Bitmap image;
      image.Allocate(DigitWidth, 16, 0x101010 * digit);
      const int index = writer.AddImage(image);
      writer.NewSequence();
      for (int f = 0; f < Frames; ++f) {
        // Every frame but the last moves on, so a rolling digit comes to rest, stopped, on frame
        // Frames - 1.
        writer.AddFrame({.image = index, .action = f == Frames - 1 ? Sprite::ActionStop : Sprite::ActionNext});
      }
    }
    writer.Save(path);
  }

  std::vector<int> Sequences(const NumberDisplay& number) const {
    std::vector<int> result;
    // Digits run from the highest place to the lowest, so 42 over four places reads {0, 0, 4, 2}.
    for (const Sprite* digit : number.Digits()) result.push_back(digit->sequenceIndex);
    return result;
  }

  TestWindow window{*machine};
  Screen screen{window, 0, 0, 800, 580};
  Random random;
  const std::string path = "clp/digits.clp";
};

TEST_F(NumberDisplayTest, DigitsStandSideBySideOnTheScreen) {
  // Value 42 in four places at x 100.7, three pixels between digits, z -1000. Each digit then
  // takes 12 + 3 = 15 pixels, so digit 2 starts 30 to the right.
  auto number = MakeNumberDisplay(screen, random, path, 42, 4, 100.7, 50, 3, -1000);
  ASSERT_EQ(number->Digits().size(), 4u);
  EXPECT_EQ(screen.Sprites().size(), 4u);
  EXPECT_DOUBLE_EQ(number->width, (DigitWidth + 3) * 4);
  EXPECT_DOUBLE_EQ(number->height, 16);
  EXPECT_DOUBLE_EQ(number->Digits()[0]->x, 100.7);
  EXPECT_DOUBLE_EQ(number->Digits()[2]->x, 100.7 + 2 * (DigitWidth + 3));
  EXPECT_EQ(number->Digits()[3]->z, -1000);
  EXPECT_EQ(Sequences(*number), (std::vector<int>{0, 0, 4, 2}));
}

TEST_F(NumberDisplayTest, HigherDigitsAreDroppedAndReturned) {
  auto number = MakeNumberDisplay(screen, random, path, 0, 3, 0, 0, 0, 0);
  // With three places 1234 shows as 234, and SetValue returns the dropped 1.
  EXPECT_EQ(number->SetValue(1234, false), 1);
  EXPECT_EQ(Sequences(*number), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(number->SetValue(999, false), 0);
}

TEST_F(NumberDisplayTest, ZeroShowsTheFirstFrameOrRestsWhenRolling) {
  auto number = MakeNumberDisplay(screen, random, path, 7, 3, 0, 0, 0, 0);
  number->SetValue(0, false);
  for (const Sprite* digit : number->Digits()) {
    EXPECT_EQ(digit->sequenceIndex, 0);
    EXPECT_EQ(digit->frameIndex, 0);
  }
  number->SetValue(0, true);
  for (const Sprite* digit : number->Digits()) {
    EXPECT_EQ(digit->sequenceIndex, 0);
    EXPECT_EQ(digit->frameIndex, Frames - 1);
    EXPECT_TRUE(digit->stopped);
  }
}

TEST_F(NumberDisplayTest, OnlyTheNumbersOwnDigitsRoll) {
  auto number = MakeNumberDisplay(screen, random, path, 0, 6, 0, 0, 0, 0);
  // Of 105 over six places only the last three are the number's own. Those roll, while the leading
  // zeros rest at once.
  number->SetValue(105, true);
  EXPECT_EQ(Sequences(*number), (std::vector<int>{0, 0, 0, 1, 0, 5}));
  for (int i = 0; i < 6; ++i) {
    const Sprite& digit = *number->Digits()[i];
    EXPECT_EQ(digit.stopped, i < 3) << i;
    if (i < 3) EXPECT_EQ(digit.frameIndex, Frames - 1);
    else EXPECT_LT(digit.frameIndex, Frames - 1);
  }
  // Turning rolling off sends every digit to its resting frame without changing which digit it
  // shows.
  number->SetRolling(false);
  for (const Sprite* digit : number->Digits()) {
    EXPECT_TRUE(digit->stopped);
    EXPECT_EQ(digit->frameIndex, Frames - 1);
  }
  EXPECT_EQ(Sequences(*number), (std::vector<int>{0, 0, 0, 1, 0, 5}));
}

TEST_F(NumberDisplayTest, HidingAndDestructionReachEveryDigit) {
  {
    auto number = MakeNumberDisplay(screen, random, path, 5, 2, 0, 0, 0, 0);
    number->ShowDigits(false);
    for (const auto& sprite : screen.Sprites()) EXPECT_FALSE(sprite->visible);
  }
  // Leaving the scope destroys the display, and with it every digit sprite on the screen.
  EXPECT_TRUE(screen.Sprites().empty());
}

TEST_F(NumberDisplayTest, AMissingDigitFileEndsTheProgram) {
  try {
    auto number = MakeNumberDisplay(screen, random, "clp/none.clp", 0, 3, 0, 0, 0, 0);
    FAIL() << "no end of the program";
  } catch (const StartFailure& failure) {
    // A missing clip throws StartFailure with this message instead of returning a display.
    EXPECT_STREQ(failure.what(), "Error: file clp/none.clp not found!");
  }
}

}  // namespace

// The picture set the build draws into the game directory: every file start-up loads
// is there and loads, and each has the sizes and animation the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/assets.h"
#include "gfx/sprite.h"

namespace {

std::unique_ptr<Sprite> Picture(const std::string& name) {
  auto sprite = std::make_unique<Sprite>();
  // A failed load is recorded but the test carries on with the empty sprite, so the later checks
  // report their own failures.
  if (!sprite->Load(std::string(BLOTRIX_GAME_DIR) + "/clp/" + name + ".clp")) ADD_FAILURE() << name << " doesn't load";
  return sprite;
}

// Every palette in both sizes, which makes 2 × PaletteCount looks.
std::vector<asset::BlotLook> AllLooks() {
  std::vector<asset::BlotLook> looks;
  for (int palette = 0; palette < asset::BlotLook::PaletteCount; ++palette) {
    for (const bool large : {false, true}) looks.push_back({palette, large});
  }
  return looks;
}

// What a sequence settles on after playing from the given frame for a while.
struct Settled {
  int sequence, frame, life;
};
// Clears stopped, jumps to the frame, then animates in 100 ms ticks. It stops early when life
// reaches 0, and otherwise runs all 40 ticks. The result is read from the current sequence when
// the sprite has sequences.
Settled Play(Sprite& sprite, int frame, int sequence) {
  sprite.stopped = false;
  sprite.SetFrame(frame, sequence);
  for (int tick = 0; tick < 40 && sprite.life != 0; ++tick) sprite.Animate(100);
  const Sprite& shown = sprite.HasSequences() ? *sprite.sequences[sprite.sequenceIndex] : sprite;
  return {sprite.sequenceIndex, shown.frameIndex, sprite.life};
}

// The files the build wrote are those the table names, no more and no fewer, and
// each picture has the sequences and frames the table gives it.
TEST(GamePictures, EveryFileOfTheTableIsThereAsTheTableDescribesIt) {
  // Collects every path the tables name, including sounds and each coloured look. The set is then
  // compared with the folder listing, so an extra file and a missing file both fail.
  std::set<std::string> named;
  const auto check = [&named](const asset::PictureFile& file) {
    named.insert(std::string(file.path));
    Sprite sprite;
    ASSERT_TRUE(sprite.Load(std::string(BLOTRIX_GAME_DIR) + "/" + std::string(file.path))) << file.path;
    // A picture with one sequence loads as flat frames; the others are checked sequence by
    // sequence.
    if (file.sequences == 1) {
      EXPECT_FALSE(sprite.HasSequences()) << file.path;
      EXPECT_EQ(sprite.frameCount, file.frames) << file.path;
      return;
    }
    ASSERT_EQ(sprite.sequenceCount, file.sequences) << file.path;
    for (const auto& sequence : sprite.sequences) EXPECT_EQ(sequence->frameCount, file.frames) << file.path;
  };
  for (const auto& file : asset::Pictures) check(file);
  for (const auto& file : asset::Backgrounds) check(file);
  for (const auto& file : asset::Buttons) check(file);
  for (const asset::Picture name : asset::ColouredPictures) {
    // The coloured looks are only named here; the next test loads and checks them.
    for (const asset::BlotLook& look : AllLooks()) named.insert(asset::Path(name, look));
  }
  for (const auto& path : asset::GameSounds) named.insert(std::string(path));
  for (const auto& path : asset::InterfaceSounds) named.insert(std::string(path));

  std::set<std::string> written;
  for (const char* folder : {"clp", "wav"}) {
    // Only the clp and wav folders are listed, and each name gets its folder prefix so it matches
    // the table paths.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BLOTRIX_GAME_DIR) + "/" + folder)) {
      written.insert(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  EXPECT_EQ(written, named);
}

// Every look of the coloured blots has the usual picture's sequences, frames and
// sizes, which give the bodies' sizes: a look changes nothing of the rules.
TEST(GamePictures, EveryLookOfTheColouredBlotsIsLaidOutAsTheUsualOne) {
  // Each look is compared with the usual picture in size, sequence and frame counts and frame
  // actions, and every frame must have a transparency plane.
  for (const asset::Picture name : asset::ColouredPictures) {
    const std::string usualPath = std::string(BLOTRIX_GAME_DIR) + "/" + asset::Path(name);
    Sprite usual;
    ASSERT_TRUE(usual.Load(usualPath)) << usualPath;
    for (const asset::BlotLook& look : AllLooks()) {
      const std::string path = std::string(BLOTRIX_GAME_DIR) + "/" + asset::Path(name, look);
      Sprite sprite;
      ASSERT_TRUE(sprite.Load(path)) << path;
      EXPECT_EQ(sprite.width, usual.width) << path;
      EXPECT_EQ(sprite.height, usual.height) << path;
      ASSERT_EQ(sprite.sequenceCount, usual.sequenceCount) << path;
      for (int s = 0; s < sprite.sequenceCount; ++s) {
        const Sprite& sequence = *sprite.sequences[s];
        ASSERT_EQ(sequence.frameCount, usual.sequences[s]->frameCount) << path;
        for (int f = 0; f < sequence.frameCount; ++f) {
          EXPECT_EQ(sequence.frames[f]->frameAction, usual.sequences[s]->frames[f]->frameAction) << path;
          EXPECT_TRUE(sequence.frames[f]->HasTransparency()) << path;
        }
      }
    }
  }
}

TEST(GamePictures, BlotsRestOnFramesZeroToFourAndChangeColourThroughFiveToSeven) {
  for (const char* name : {"clp01", "clp03", "clp07"}) {
    // Each blot picture has 9 colour sequences; each colour must hold at least 8 frames and,
    // played from frame 0, settle within frames 0 to 4.
    auto tmpl = Picture(name);
    ASSERT_EQ(tmpl->sequenceCount, 9) << name;
    for (int colour = 0; colour < 9; ++colour) {
      Sprite blot(tmpl.get());
      EXPECT_GE(blot.sequences[colour]->frameCount, 8) << name;
      const Settled rest = Play(blot, 0, colour);
      EXPECT_EQ(rest.sequence, colour) << name;
      EXPECT_LE(rest.frame, 4) << name << " colour " << colour << " must not wander into the change frames";

      // The change frames as the game plays them: frame 7 jumps to the new colour.
      const int next = (colour + 4) % 9;
      blot.SetFrameAction(Sprite::ActionJump, 0, next, 7, colour);
      const Settled changed = Play(blot, 5, colour);
      EXPECT_EQ(changed.sequence, next) << name;
      EXPECT_LE(changed.frame, 4) << name;
      // After the change the blot ends with life -1, so it never counts as dead.
      EXPECT_EQ(changed.life, -1) << name;
    }
  }
}

TEST(GamePictures, EyedBlotsOpenTheirEyesRestOnFrameFourAndWinceBackToIt) {
  auto eyed = Picture("clp10");
  ASSERT_TRUE(eyed->HasFrames());
  // The eyed blot uses flat frames; played from frame 0 or from frame 5, it ends stopped on frame
  // 4.
  EXPECT_GE(eyed->frameCount, 6);
  EXPECT_EQ(Play(*eyed, 0, -1).frame, 4);
  EXPECT_EQ(Play(*eyed, 5, -1).frame, 4);
  EXPECT_TRUE(eyed->stopped);
}

TEST(GamePictures, EachEraserSizeRestsOnFrameZeroAndItsLostLifeFramesEndInDeath) {
  auto eraser = Picture("clp08");
  ASSERT_GE(eraser->sequenceCount, 5);
  int previous = 0;
  for (int size = 0; size < eraser->sequenceCount; ++size) {
    const Bitmap& rest = *eraser->sequences[size]->frames[0];
    // Each size's rest frame is square and wider than the one before; previous starts at 0, so the
    // first size only needs a positive width.
    EXPECT_GT(rest.Width(), previous) << "sizes grow";
    EXPECT_EQ(rest.Width(), rest.Height()) << "an eraser is round";
    previous = rest.Width();
    Sprite copy(eraser.get());
    EXPECT_EQ(Play(copy, 0, size).frame, 0);
    // Playing from frame 1 has to end with life 0, which also ends Play's loop early.
    EXPECT_EQ(Play(copy, 1, size).life, 0) << "size " << size;
  }
  EXPECT_EQ(eraser->sequences[2]->frames[0]->Width(), 64) << "size 2 is the normal eraser";
}

TEST(GamePictures, SpritesDrawnBlendedHaveATransparencyPlane) {
  for (const char* name : {"clp03", "clp07", "clp06"}) {
    auto sprite = Picture(name);
    const Sprite& first = sprite->HasSequences() ? *sprite->sequences[0] : *sprite;
    // Only the first frame of the first sequence is checked for each picture.
    EXPECT_TRUE(first.frames[0]->HasTransparency()) << name;
  }
}

TEST(GamePictures, DigitsAndPicturesShownByFrameStayWhereTheyArePut) {
  for (const char* name : {"num", "num1", "clp02"}) {
    auto digits = Picture(name);
    ASSERT_GE(digits->sequenceCount, 10) << name;
    for (int d = 0; d < 10; ++d) {
      const Sprite& sequence = *digits->sequences[d];
      // Each digit sequence ends on a frame with ActionStop, so playing from frame 1 rolls to the
      // last frame and stays there.
      EXPECT_EQ(sequence.frames.back()->frameAction, Sprite::ActionStop) << name << " digit " << d << " at rest";
      Sprite copy(digits.get());
      const Settled rolled = Play(copy, 1, d);
      EXPECT_EQ(rolled.sequence, d);
      EXPECT_EQ(rolled.frame, sequence.frameCount - 1) << name << " rolls to the digit at rest";
    }
  }
  auto skill = Picture("bg15");
  ASSERT_EQ(skill->frameCount, 4);
  // Each of the four skill frames stays where it is set.
  for (int level = 0; level < 4; ++level) EXPECT_EQ(Play(*skill, level, -1).frame, level);
}

TEST(GamePictures, ControlsHaveTheirLooks) {
  const struct {
    const char* name;
    int looks;
  } controls[] = {{"but0", 3},  {"but1", 3},  {"but2", 3},  {"but4", 3},  {"but5", 3},  {"but6", 3},
                  {"but8", 3},  {"but9", 3},  {"but10", 3}, {"but12", 3}, {"but14", 3}, {"but15", 3},
                  {"but17", 3}, {"but19", 3}, {"but20", 3}, {"but23", 3}, {"but21", 6}, {"but22", 6}};
  // Most buttons have three looks, but but21 and but22 have six.
  for (const auto& c : controls) EXPECT_EQ(Picture(c.name)->sequenceCount, c.looks) << c.name;
  EXPECT_EQ(Picture("clp05")->sequenceCount, 17) << "one bonus per kind";
  EXPECT_EQ(Picture("bgb")->frameCount, 18) << "the bonus list of the help, with its empty line";
  EXPECT_EQ(Picture("bghb")->frameCount, 5) << "the blot list of the help";
}

// The sheet buttons' words (none of them with a descender) end on one baseline, so that
// buttons side by side read as one line: the lowest dark row inside the border.
TEST(GamePictures, TheSheetButtonsWordsStandOnOneLine) {
  const auto baseline = [](const char* name) {
    auto sprite = Picture(name);
    // Only the first frame of the first sequence is scanned.
    const Bitmap& image = *sprite->sequences.front()->frames.front();
    int lowest = -1;
    // Rows 6 and columns 8 in from each edge are skipped so the border is not counted. A pixel is
    // dark when the average of its red, green and blue is below 128, and the lowest such row is
    // returned, or -1 when no pixel is dark.
    for (int y = 6; y < image.Height() - 6; ++y) {
      for (int x = 8; x < image.Width() - 8; ++x) {
        const std::uint32_t c = image.GetPixel(x, y);
        if (((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3 < 128) lowest = y;
      }
    }
    return lowest;
  };
  const int line = baseline("but23");  // OK
  // Rules out -1, so that a blank reference picture cannot make the other buttons pass.
  EXPECT_GT(line, 0);
  for (const char* name : {"but4", "but5", "but6", "but12", "but15"}) EXPECT_EQ(baseline(name), line) << name;
}

TEST(GamePictures, SizesFitTheLayouts) {
  const struct {
    const char* name;
    int width, height;
    // When exact is false, both width and height are upper limits.
    bool exact;  // otherwise at most; a height of 0 is not checked
  } sizes[] = {
      {"bg6", 40, 580, true},   {"bg5", 595, 13, true},   {"bg7", 595, 15, true},   {"bg8", 165, 580, true},
      {"bg2", 323, 0, true},    {"bg4", 323, 0, true},    {"bg37", 550, 0, true},   {"bg39", 550, 0, true},
      {"bg42", 318, 206, true}, {"i1", 400, 400, true},   {"clp01", 32, 32, true},  {"clp10", 34, 34, true},
      {"num", 13, 22, false},   {"bg15", 138, 40, false}, {"but0", 138, 30, false}, {"but17", 138, 30, false},
      {"but2", 138, 30, false}, {"but1", 138, 30, false}, {"but9", 35, 30, false},  {"but8", 35, 30, false},
      {"but10", 35, 30, false}, {"but14", 200, 30, true},
  };
  for (const auto& s : sizes) {
    auto sprite = Picture(s.name);
    if (s.exact) {
      EXPECT_EQ(sprite->width, s.width) << s.name;
      if (s.height) {
        EXPECT_EQ(sprite->height, s.height) << s.name;
      }
    } else {
      EXPECT_LE(sprite->width, s.width) << s.name;
      EXPECT_LE(sprite->height, s.height) << s.name;
    }
  }
  // The heights of bg1, bg2 and bg4 must add up to exactly 561.
  EXPECT_EQ(Picture("bg1")->height + Picture("bg2")->height + Picture("bg4")->height, 561)
      << "the side edges reach from the top edge to the bottom edge";
}

}  // namespace

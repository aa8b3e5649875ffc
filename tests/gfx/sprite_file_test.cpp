/*
 * Checks how Sprite loads clp files: what a file written by ClpWriter becomes, and which damaged
 * files Load refuses. Sound files come from ClpWriter through the fixture's WriteFile. Damaged
 * ones are built by hand from Ints, Header, TinyImage and Record, so each case changes a single
 * field of an otherwise loadable file. Solid makes a one-colour image whose optional fourth colour
 * goes in the top-left pixel, the pixel the default colour key is taken from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "clp_fixture.h"
#include "gfx/sprite.h"

namespace {

using Frame = ClpWriter::Frame;

// Little-endian 32-bit integers, as the file stores them.
std::string Ints(std::initializer_list<std::int64_t> values) {
  std::string out;
  for (std::int64_t value : values) {
    // The cast keeps a negative value's two's-complement bits, so -1 writes four 0xFF bytes.
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  return out;
}

std::string Header(std::int64_t images, std::int64_t sequences, const std::string& signature = "tivarune clp") {
  // The signature, then the image and sequence counts, then two zero fields.
  return signature + Ints({images, sequences, 0, 0});
}

// A 2 x 1 opaque image of image header plus pixels.
std::string TinyImage() { return Ints({2, 1, 0}) + std::string(6, '\x40'); }

// A frame record of seven fields: x, y, image, key and three zero fields. Key -1 keys on the
// image's top-left pixel.
std::string Record(int image, std::int64_t key = -1) { return Ints({0, 0, image, key, 0, 0, 0}); }

TEST_F(ClpFileTest, RoundTripKeepsRowsTransparencyAndFrameRecords) {
  Bitmap picture = Solid(3, 2, 0);
  // An alpha plane makes the round trip carry one value per pixel besides the colours.
  picture.CreateTransparency();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      picture.SetPixel(x, y, 0x010203 * (1 + x + 3 * y));
      picture.AlphaRow(y)[x] = static_cast<std::uint8_t>(40 * x + 100 * y);
    }
  }
  ClpWriter writer;
  writer.AddImage(picture);
  writer.AddImage(Solid(5, 1, 0x00FF00, 0xFF0000));
  writer.AddFrame({.image = 0, .x = 2, .y = -3, .key = 0x123456, .action = Sprite::ActionEvent, .p1 = 7, .p2 = 8});
  writer.AddFrame({.image = 1});

  Sprite sprite;
  ASSERT_TRUE(sprite.Load(WriteFile("a.clp", writer)));
  // A file with one sequence puts its frames on the sprite itself, not in child sequences.
  ASSERT_TRUE(sprite.HasFrames()) << "a single sequence fills the clip itself";
  ASSERT_EQ(sprite.frameCount, 2);
  // Width and height are the largest over the frames: 5 from the second image, 2 from the first.
  EXPECT_EQ(sprite.width, 5);
  EXPECT_EQ(sprite.height, 2);
  const Bitmap& first = *sprite.frames[0];
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(first.GetPixel(x, y), 0x010203u * (1 + x + 3 * y)) << x << "," << y;
      EXPECT_EQ(first.AlphaRow(y)[x], 40 * x + 100 * y) << x << "," << y;
    }
  }
  EXPECT_EQ(first.xOffset, 2);
  EXPECT_EQ(first.yOffset, -3);
  EXPECT_EQ(first.colorKey, 0x123456);
  EXPECT_EQ(first.frameAction, Sprite::ActionEvent);
  EXPECT_EQ(first.actionParam1, 7);
  EXPECT_EQ(first.actionParam2, 8);
  // The second image has no alpha plane and keeps its own red key.
  EXPECT_FALSE(sprite.frames[1]->HasTransparency());
  EXPECT_EQ(sprite.frames[1]->colorKey, 0xFF0000);
  EXPECT_EQ(sprite.displayed.front(), &first);
}

TEST_F(ClpFileTest, ThreeImagesWithoutSequencesLoopAtTheFrameDelay) {
  ClpWriter writer;
  for (std::uint32_t color : {0x111111u, 0x222222u, 0x333333u}) writer.AddImage(Solid(4, 4, color, color + 1));
  Sprite sprite;
  ASSERT_TRUE(sprite.Load(WriteFile("three.clp", writer)));
  ASSERT_EQ(sprite.frameCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sprite.frames[i]->colorKey, 0x111111 * (i + 1) + 1) << "keyed on its top-left pixel";
    EXPECT_EQ(sprite.frames[i]->frameAction, Sprite::ActionNext);
  }
  std::string shown;
  for (int tick = 0; tick < 12; ++tick) {
    // Frames change on every second 50 ms tick, and after frame 2 the clip starts over at 0.
    sprite.Animate(50);
    shown += std::to_string(sprite.frameIndex);
  }
  EXPECT_EQ(shown, "011220011220");
}

TEST_F(ClpFileTest, FrameRecordKeysFollowTheKeyRule) {
  struct Case {
    std::int64_t key;
    std::uint32_t left, right;  // the destination after drawing a red-cornered green image
  };
  const std::uint32_t under = 0x0000FF;
  const Case cases[] = {
      {-1, under, 0x00FF00},           // the top-left pixel's colour
      {0x1000000, under, 0x00FF00},    // above any colour: also the top-left pixel's
      {0x00FF00, 0xFF0000, under},     // that colour exactly
      {0x00FE00, 0xFF0000, 0x00FF00},  // a colour the image lacks: everything shows
  };
  for (const Case& c : cases) {
    ClpWriter writer;
    writer.AddImage(Solid(2, 1, 0x00FF00, 0xFF0000));
    writer.AddFrame({.image = 0, .key = c.key});
    Sprite sprite;
    ASSERT_TRUE(sprite.Load(WriteFile("key.clp", writer)));
    // Drawing over a blue target shows which pixels the key made transparent, because those keep
    // the blue.
    Bitmap target = Solid(2, 1, under);
    target.Draw(sprite.frames[0].get(), 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), c.left) << "key " << c.key;
    EXPECT_EQ(target.GetPixel(1, 0), c.right) << "key " << c.key;
  }
}

TEST_F(ClpFileTest, FramesOfOneImageSharePixelsButKeepTheirOwnPlaceAndKey) {
  ClpWriter writer;
  writer.AddImage(Solid(3, 3, 0x808080, 0x010101));
  writer.AddImage(Solid(9, 9, 0xFFFFFF));  // used by no record: dropped
  writer.AddFrame({.image = 0, .x = 1, .y = 2});
  writer.AddFrame({.image = 0, .x = 5, .y = 6, .key = 0x808080, .action = Sprite::ActionStop});
  Sprite sprite;
  ASSERT_TRUE(sprite.Load(WriteFile("shared.clp", writer)));
  ASSERT_EQ(sprite.frameCount, 2);
  Bitmap& a = *sprite.frames[0];
  Bitmap& b = *sprite.frames[1];
  // Both records name image 0, so their frames share one pixel store: a pixel written through one
  // is read through the other.
  EXPECT_TRUE(a.SharesPixelsWith(b));
  a.SetPixel(2, 2, 0xABCDEF);
  EXPECT_EQ(b.GetPixel(2, 2), 0xABCDEFu);
  // Place, key and action come from each record, not from the image.
  EXPECT_EQ(a.xOffset, 1);
  EXPECT_EQ(b.xOffset, 5);
  EXPECT_EQ(b.yOffset, 6);
  EXPECT_EQ(a.colorKey, 0x010101);
  EXPECT_EQ(b.colorKey, 0x808080);
  EXPECT_EQ(a.frameAction, Sprite::ActionNext);
  EXPECT_EQ(b.frameAction, Sprite::ActionStop);
  EXPECT_EQ(sprite.width, 3) << "the unused image counts for nothing";
}

TEST_F(ClpFileTest, SeveralSequencesBecomeChildSpritesShowingTheLastOneRead) {
  ClpWriter writer;
  writer.AddImage(Solid(10, 10, 0x111111));
  writer.AddImage(Solid(20, 5, 0x222222));
  writer.NewSequence();
  writer.AddFrame({.image = 0});
  writer.NewSequence();
  writer.AddFrame({.image = 1});
  writer.AddFrame({.image = 0, .action = Sprite::ActionDie});
  Sprite sprite;
  ASSERT_TRUE(sprite.Load(WriteFile("seq.clp", writer)));
  ASSERT_EQ(sprite.sequenceCount, 2);
  EXPECT_FALSE(sprite.HasFrames());
  // Each sequence becomes a child sprite whose parent is the loaded sprite.
  EXPECT_EQ(sprite.sequences[0]->parent, &sprite);
  EXPECT_EQ(sprite.sequences[1]->frameCount, 2);
  EXPECT_EQ(sprite.sequences[1]->frames[1]->frameAction, Sprite::ActionDie);
  // Sizes are the largest over every image: width 20 from the second, height 10 from the first.
  EXPECT_EQ(sprite.width, 20);
  EXPECT_EQ(sprite.height, 10);
  EXPECT_EQ(sprite.sequenceIndex, 0);
  // The sequence index stays 0, while the frame on show is the first frame of sequence 1, the last
  // sequence read.
  EXPECT_EQ(sprite.displayed.front(), sprite.sequences[1]->frames[0].get());
}

TEST_F(ClpFileTest, AThousandImagesLoadButNotOneMore) {
  for (int count : {1000, 1001}) {
    ClpWriter writer;
    const Bitmap pixel = Solid(1, 1, 0x123456);
    // Each image is a single pixel, so only the count decides: 1000 load and 1001 fail.
    for (int i = 0; i < count; ++i) writer.AddImage(pixel);
    Sprite sprite;
    EXPECT_EQ(sprite.Load(WriteFile("many.clp", writer)), count == 1000) << count;
  }
}

// Every copy of a sprite carries all its frames: a picture of millions took gigabytes.
TEST_F(ClpFileTest, TenThousandFramesAndAThousandSequencesLoadButNotOneMore) {
  const Bitmap pixel = Solid(1, 1, 0x123456);
  for (int count : {10000, 10001}) {
    ClpWriter writer;
    writer.AddImage(pixel);
    for (int sequence = 0; sequence < 2; ++sequence) {
      writer.NewSequence();
      // Frames alternate between two sequences, so the limit is on all frames together. 5000 and
      // 5000 load; 5001 and 5000 do not.
      for (int i = sequence; i < count; i += 2) writer.AddFrame({.image = 0});
    }
    Sprite sprite;
    EXPECT_EQ(sprite.Load(WriteFile("frames.clp", writer)), count == 10000) << count;
  }
  for (int count : {1000, 1001}) {
    ClpWriter writer;
    writer.AddImage(pixel);
    for (int i = 0; i < count; ++i) {
      // One frame per sequence isolates the limit of 1000 sequences.
      writer.NewSequence();
      writer.AddFrame({.image = 0});
    }
    Sprite sprite;
    EXPECT_EQ(sprite.Load(WriteFile("sequences.clp", writer)), count == 1000) << count;
  }
}

TEST_F(ClpFileTest, EveryCutOfAFileFailsToLoad) {
  Bitmap soft = Solid(3, 2, 0x336699);
  soft.CreateTransparency();
  ClpWriter writer;
  writer.AddImage(soft);
  writer.AddImage(Solid(2, 2, 0x996633));
  writer.NewSequence();
  writer.AddFrame({.image = 0});
  writer.NewSequence();
  writer.AddFrame({.image = 1});
  writer.AddFrame({.image = 0});
  // Two sequences and an alpha plane give each section of the format a place to be cut.
  const std::string whole = writer.Bytes();
  Sprite sprite;
  ASSERT_TRUE(sprite.Load(WriteFile("whole.clp", whole)));
  for (size_t length = 0; length < whole.size(); ++length) {
    // Every prefix fails, down to the empty file, with the same sprite reused across the failures.
    EXPECT_FALSE(sprite.Load(WriteFile("cut.clp", whole.substr(0, length)))) << "cut at " << length;
  }
}

TEST_F(ClpFileTest, DamagedOrHostileHeadersFailWithoutTrustingTheirSizes) {
  const std::string oneImage = Header(1, 1) + TinyImage();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong signature", Header(1, 0, "tivarune clq") + TinyImage()},
      {"record points at image N", oneImage + Ints({1}) + Record(1)},
      {"record points below image 0", oneImage + Ints({1}) + Record(-1)},
      {"negative image count", Header(-1, 0)},
      {"negative sequence count", Header(1, -1) + TinyImage()},
      {"side above 4096", Header(1, 0) + Ints({4097, 1, 0}) + std::string(4097 * 3, '\0')},
      {"zero width", Header(1, 0) + Ints({0, 5, 0})},
      {"negative height", Header(1, 0) + Ints({5, -2, 0})},
      {"4096 x 4096 promised, nothing there", Header(1, 0) + Ints({4096, 4096, 4})},
      {"transparency plane missing", Header(1, 0) + Ints({2, 1, 5}) + std::string(6, '\0')},
      {"two billion sequences", Header(1, 0x7FFFFFFF) + TinyImage() + Ints({1}) + Record(0)},
      {"two billion frames", oneImage + Ints({0x7FFFFFFF}) + Record(0)},
      {"negative frame count", oneImage + Ints({-1}) + Record(0)},
      {"x offset at the bottom of int", oneImage + Ints({1, -2147483648LL, 0, 0, -1, 0, 0, 0})},
      {"y offset beyond 4096", oneImage + Ints({1, 0, 4097, 0, -1, 0, 0, 0})},
  };
  // Each case breaks one field of an otherwise loadable file, and the good twin after the loop
  // loads, so each failure comes from that field.
  for (const auto& c : cases) {
    Sprite sprite;
    EXPECT_FALSE(sprite.Load(WriteFile("bad.clp", c.bytes))) << c.what;
  }
  Sprite sprite;
  EXPECT_TRUE(sprite.Load(WriteFile("good.clp", oneImage + Ints({1}) + Record(0)))) << "the cases' good twin";
  // A file that does not exist fails too.
  EXPECT_FALSE(sprite.Load(dir.PathOf("missing.clp")));
  EXPECT_FALSE(sprite.HasImages()) << "a failed load starts from an empty clip";
}

}  // namespace

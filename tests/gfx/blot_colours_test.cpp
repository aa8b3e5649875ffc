// The palettes of the coloured blots, measured on the pictures the build drew: under
// the colour vision each palette is made for, every two colours a level can show
// differ by at least MinimumDifference (CIEDE2000). A difference of 1 is about the
// least one can see between two large patches side by side; a blot on the field is
// small (16 to 32 pixels), moving and seen apart from the others, which takes several
// times more. 15 keeps every pair clearly apart at a glance; the usual palette keeps
// it for typical colour vision, and its blue and violet (under 5 for red-green colour
// vision) show what the other palettes are for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/assets.h"
#include "gfx/sprite.h"
#include "support/colour_vision.h"

namespace {

using colour_vision::Vision;

constexpr double MinimumDifference = 15;
constexpr int Colours = 9;  // white, the six colours, black and crimson

// Per channel the median of the pixels.
std::uint32_t Median(std::vector<std::uint32_t> pixels) {
  std::uint32_t colour = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    std::vector<std::uint32_t> channel;
    for (const std::uint32_t pixel : pixels) channel.push_back(pixel >> shift & 0xFF);
    std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
    colour = colour << 8 | channel[channel.size() / 2];
  }
  return colour;
}

// The ink of a blot's body: the median of its opaque pixels, taken again over those
// near it, so that the symbol, the highlight and the rim, drawn to stand out from the
// ink, do not count as the ink.
std::uint32_t BodyColour(const Bitmap& image) {
  constexpr double Near = 20;
  std::vector<std::uint32_t> opaque;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!image.HasTransparency() || image.AlphaRow(y)[x] == 0) opaque.push_back(image.GetPixel(x, y));  // 0: opaque
    }
  }
  const colour_vision::Lab first = colour_vision::Seen(Median(opaque), Vision::Typical);
  std::vector<std::uint32_t> ink;
  for (const std::uint32_t pixel : opaque) {
    if (colour_vision::Difference(first, colour_vision::Seen(pixel, Vision::Typical)) < Near) ink.push_back(pixel);
  }
  return Median(ink.empty() ? opaque : ink);
}

// The body colour of each colour's blot at rest, as the picture in the look has it.
std::vector<std::uint32_t> RestingColours(asset::Picture name, const asset::BlotLook& look) {
  Sprite sprite;
  const std::string path = std::string(BLOTRIX_GAME_DIR) + "/" + asset::Path(name, look);
  EXPECT_TRUE(sprite.Load(path)) << path;
  std::vector<std::uint32_t> colours;
  for (int colour = 0; colour < Colours && colour < sprite.sequenceCount; ++colour) {
    const Sprite& sequence = *sprite.sequences[colour];
    colours.push_back(BodyColour(*sequence.frames[name == asset::Picture::Blots ? 4 : 0]));
  }
  return colours;
}

struct Closest {
  double difference = 1e9;
  int one = 0, other = 0;
};

Closest ClosestPair(const std::vector<std::uint32_t>& colours, Vision vision) {
  Closest closest;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t j = i + 1; j < colours.size(); ++j) {
      const double difference =
          colour_vision::Difference(colour_vision::Seen(colours[i], vision), colour_vision::Seen(colours[j], vision));
      if (difference < closest.difference) closest = {difference, static_cast<int>(i), static_cast<int>(j)};
    }
  }
  return closest;
}

const char* Name(Vision vision) {
  switch (vision) {
    case Vision::Protan: return "protan";
    case Vision::Deutan: return "deutan";
    case Vision::Tritan: return "tritan";
    default: return "typical";
  }
}

TEST(BlotColours, EveryPaletteKeepsItsColoursApartForTheVisionItIsMadeFor) {
  const struct {
    int palette;
    std::vector<Vision> visions;
  } palettes[] = {
      {0, {Vision::Typical}},
      {1, {Vision::Protan, Vision::Deutan}},
      {2, {Vision::Tritan}},
      {3, {Vision::Typical, Vision::Protan, Vision::Deutan, Vision::Tritan}},
  };
  for (const auto& p : palettes) {
    for (const bool large : {false, true}) {
      for (const asset::Picture name : asset::ColouredPictures) {
        const asset::BlotLook look{p.palette, large};
        const std::vector<std::uint32_t> colours = RestingColours(name, look);
        ASSERT_EQ(colours.size(), static_cast<std::size_t>(Colours)) << asset::Path(name, look);
        for (const Vision vision : p.visions) {
          const Closest closest = ClosestPair(colours, vision);
          EXPECT_GE(closest.difference, MinimumDifference)
              << asset::Path(name, look) << " seen " << Name(vision) << ": colours " << closest.one << " and "
              << closest.other;
          testing::Test::RecordProperty(asset::Path(name, look) + " " + Name(vision),
                                        std::to_string(closest.difference));
        }
      }
    }
  }
}

// The simulation tells what it is there for: the usual blue and violet are far apart
// for typical colour vision and all but one for red-green colour vision.
TEST(BlotColours, TheUsualBlueAndVioletMeltForRedGreenColourVision) {
  const std::vector<std::uint32_t> colours = RestingColours(asset::Picture::Blots, {});
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(Colours));
  const auto apart = [&](Vision vision) {
    return colour_vision::Difference(colour_vision::Seen(colours[1], vision), colour_vision::Seen(colours[5], vision));
  };
  EXPECT_GT(apart(Vision::Typical), MinimumDifference);
  EXPECT_LT(apart(Vision::Protan), 6);
  EXPECT_LT(apart(Vision::Deutan), 6);
}

// Pairs of the published test data of CIEDE2000 (Sharma, Wu and Dalal, 2005).
TEST(BlotColours, TheColourDifferenceIsCiede2000) {
  const struct {
    colour_vision::Lab one, other;
    double difference;
  } pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
  };
  for (const auto& pair : pairs) {
    EXPECT_NEAR(colour_vision::Difference(pair.one, pair.other), pair.difference, 1e-4);
    EXPECT_NEAR(colour_vision::Difference(pair.other, pair.one), pair.difference, 1e-4);
  }
}

}  // namespace

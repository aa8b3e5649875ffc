// The blots of the clipboard: blots of the map, small blots, hostile small blots,
// eyed blots fixed and moving, and the blot icons of the help.
#include <optional>
#include <vector>

#include "gfx/sprite.h"
#include "picture_look.h"
#include "picture_set.h"
#include "pictures.h"

namespace {

using look::Splat;

// Frames 0 to 4 settle a freshly coloured blot; 5 to 7 shrink and dissolve it for
// a change of colour or a removal (the game gives frame 7 its jump or die).
struct Phase {
  double scale, fade, opacity, fling;
};
constexpr Phase Settle[] = {{1.07, 0, 1, 0}, {0.96, 0, 1, 0}, {1.02, 0, 1, 0}, {0.99, 0, 1, 0}, {1, 0, 1, 0}};
constexpr Phase Dissolve[] = {{0.86, 0.1, 1, 0.05}, {0.66, 0.3, 0.85, 0.3}, {0.44, 0.5, 0.6, 0.55}};

std::uint32_t SeedOf(int family, int colour) { return static_cast<std::uint32_t>(family * 100 + colour + 1); }

// The splat of a blot of the given size; small ones are rounder and without droplets,
// since they meet others as circles.
Splat SplatOf(int size, double radius, std::uint32_t seed, const Phase& phase) {
  Splat splat{size / 2.0, size / 2.0, radius, seed, phase.scale, phase.fade, phase.opacity, phase.fling};
  splat.limit = size / 2.0 - 0.7;
  if (size < 20) {
    splat.wobble = 0.07;
    splat.droplets = false;
  }
  return splat;
}

// Where the symbol of a colour sits: as on the blots of the map, below a face, or
// filling the player's small blot, whose colour decides every hit and which so shows
// it as plainly as the blots of the map.
enum class MarkPlace { Map, BelowFace, SmallBlot };

void PlaceMark(Splat& splat, MarkPlace place, const asset::BlotLook& blotLook) {
  splat.palette = blotLook.palette;
  splat.boldMark = blotLook.largeSymbols;
  const bool large = blotLook.largeSymbols;
  switch (place) {
    case MarkPlace::BelowFace:
      splat.markDrop = 0.5;
      splat.markSize = large ? 0.95 : 0.7;
      break;
    case MarkPlace::SmallBlot:
      splat.markDrop = 0;
      splat.markSize = large ? 1.7 : 1.5;
      break;
    case MarkPlace::Map:
      if (large) splat.markDrop = 0.04, splat.markSize = 1.6;
      break;
  }
}

kit::Canvas BlotCanvas(int size, double radius, std::uint32_t seed, int colour, const Phase& phase,
                       const std::optional<look::Eyes>& eyes = std::nullopt, const asset::BlotLook& blotLook = {},
                       MarkPlace place = MarkPlace::Map) {
  kit::Canvas canvas(size, size);
  Splat splat = SplatOf(size, radius, seed, phase);
  PlaceMark(splat, eyes ? MarkPlace::BelowFace : place, blotLook);
  look::DrawBlot(canvas, splat, colour);
  if (eyes) look::DrawEyes(canvas, *eyes);
  return canvas;
}

Picture BlotPicture(int size, double radius, std::uint32_t seed, int colour, const Phase& phase,
                    const std::optional<look::Eyes>& eyes = std::nullopt, const asset::BlotLook& blotLook = {}) {
  return SoftPicture(BlotCanvas(size, radius, seed, colour, phase, eyes, blotLook));
}

// A thin ring of dark ink round the blot, within its picture: the player's small blot,
// white on near-white paper, stays easy to follow.
kit::Canvas Outlined(const kit::Canvas& blot) {
  kit::Canvas out(blot.Width(), blot.Height());
  out.Paint(blot.Opacity().Grown(1.1), 0, 0, kit::Hex(look::BlueBlackInk), 0.9);
  out.Place(blot, 0, 0);
  return out;
}

// The blots of the map in the look: 32 x 32 in their 34-pixel cells.
void WriteMapBlots(PictureSet& set, const asset::BlotLook& blotLook) {
  ClpWriter writer;
  for (int colour = 0; colour < look::BlotColours; ++colour) {
    writer.NewSequence();
    for (int f = 0; f < 5; ++f) {
      AddFrame(writer, BlotPicture(32, 11, SeedOf(1, colour), colour, Settle[f], std::nullopt, blotLook),
               f == 4 ? Sprite::ActionStop : Sprite::ActionNext);
    }
    for (int f = 0; f < 3; ++f) {
      AddFrame(writer, BlotPicture(32, 11, SeedOf(1, colour), colour, Dissolve[f], std::nullopt, blotLook),
               f == 2 ? Sprite::ActionJump : Sprite::ActionNext, 0, -1);
    }
  }
  set.Save(asset::Path(asset::Picture::Blots, blotLook), writer);
}

// The face of a hostile small blot, light on the dark colours.
look::Eyes MeanFace(int size, int colour, int palette) {
  const bool dark = look::DarkInk(colour, palette);
  look::Eyes eyes{size / 2.0, size / 2.0 - 1.5, 1.45};
  eyes.mean = true;
  eyes.lookY = 0.3;
  eyes.brow = kit::Hex(dark ? 0xF4F0E8 : 0x1A1A22);
  return eyes;
}

// Small blots (the player's, outlined and showing its colour's symbol) and hostile
// small blots, in the look: soft-edged, drawn blended; frames 0 to 4 at rest sharing
// one image, 5 to 7 the change frames.
void WriteSmallBlots(PictureSet& set, asset::Picture name, int size, double radius, const asset::BlotLook& blotLook) {
  const bool hostile = name == asset::Picture::HostileBlots;
  ClpWriter writer;
  for (int colour = 0; colour < look::BlotColours; ++colour) {
    writer.NewSequence();
    const std::uint32_t seed = SeedOf(hostile ? 3 : 2, colour);
    const auto picture = [&](const Phase& phase, const std::optional<look::Eyes>& face) {
      const kit::Canvas blot =
          BlotCanvas(size, radius, seed, colour, phase, face, blotLook, hostile ? MarkPlace::Map : MarkPlace::SmallBlot);
      return SoftPicture(hostile ? blot : Outlined(blot));
    };
    const std::optional<look::Eyes> face =
        hostile ? std::optional(MeanFace(size, colour, blotLook.palette)) : std::nullopt;
    const int rest = writer.AddImage(picture(Settle[4], face).image);
    for (int f = 0; f < 5; ++f) writer.AddFrame({.image = rest, .action = Sprite::ActionStop});
    for (int f = 0; f < 3; ++f) {
      AddFrame(writer, picture(Dissolve[f], std::nullopt), f == 2 ? Sprite::ActionJump : Sprite::ActionNext, 0, -1);
    }
  }
  set.Save(asset::Path(name, blotLook), writer);
}

look::Eyes EyesOf(double size, double open) {
  look::Eyes eyes{size / 2.0, size / 2.0 - 1, size / 9.0};
  eyes.open = open;
  return eyes;
}

// Eyed blots in a cell: the eyes open (frames 0 to 3), rest open (4), and wince at a
// hit (5 on) before settling back on frame 4.
void WriteEyedBlot(PictureSet& set) {
  constexpr int Size = 34;
  constexpr double Radius = 11.5;
  const Phase plain = Settle[4];
  ClpWriter writer;
  for (double open : {0.0, 0.3, 0.6, 0.85})
    AddFrame(writer, BlotPicture(Size, Radius, 41, -1, plain, EyesOf(Size, open)));
  AddFrame(writer, BlotPicture(Size, Radius, 41, -1, plain, EyesOf(Size, 1)), Sprite::ActionStop);

  look::Eyes squeezed = EyesOf(Size, 1);
  squeezed.squeezed = true;
  AddFrame(writer, BlotPicture(Size, Radius, 41, -1, {0.94, 0, 1, 0}, squeezed));
  AddFrame(writer, BlotPicture(Size, Radius, 41, -1, {0.97, 0, 1, 0}, squeezed));
  AddFrame(writer, BlotPicture(Size, Radius, 41, -1, plain, EyesOf(Size, 0.4)));
  look::Eyes startled = EyesOf(Size, 1);
  startled.lookY = -0.4;
  AddFrame(writer, BlotPicture(Size, Radius, 41, -1, {1.03, 0, 1, 0}, startled), Sprite::ActionJumpStop, 4, 1000);
  set.Save(asset::Of(asset::Picture::EyedBlot), writer);
}

// Moving eyed blots: the eyes look round, lingering on each side.
void WriteMovingEyedBlot(PictureSet& set) {
  constexpr int Size = 30;
  struct Glance {
    double x, y, open;
    int hold;  // frames
  };
  const Glance glances[] = {{0, 0, 1, 5}, {-1, 0, 1, 4},   {-1, 0.5, 1, 2}, {0, 0, 1, 3},   {0, 0, 0, 1},
                            {0, 0, 1, 3}, {1, -0.3, 1, 4}, {1, 0.4, 1, 2},  {0, -0.8, 1, 3}};
  ClpWriter writer;
  for (const Glance& g : glances) {
    look::Eyes eyes = EyesOf(Size, g.open);
    eyes.lookX = g.x;
    eyes.lookY = g.y;
    const int image = writer.AddImage(BlotPicture(Size, 10, 61, -1, Settle[4], eyes).image);
    for (int i = 0; i < g.hold; ++i) writer.AddFrame({.image = image});
  }
  set.Save(asset::Of(asset::Picture::MovingEyedBlot), writer);
}

// The help's blot icons: a coloured, a white, a black, a crimson and an eyed blot,
// keyed out of the sheet they are drawn on.
void WriteBlotIcons(PictureSet& set) {
  std::vector<Picture> icons;
  const kit::Rgb sheet = kit::Hex(look::SheetPaper);
  for (int colour : {1, look::WhiteBlot, look::BlackBlot, look::CrimsonBlot, -1}) {
    kit::Canvas canvas(32, 32);
    look::DrawBlot(canvas, {16, 16, 10.5, SeedOf(1, colour < 0 ? 9 : colour)}, colour);
    if (colour < 0) look::DrawEyes(canvas, EyesOf(32, 1));
    icons.push_back(KeyedPicture(canvas, sheet));
  }
  set.Save(asset::Of(asset::Picture::BlotIcons), Stills(icons));
}

}  // namespace

void WriteBlotPictures(PictureSet& set) {
  for (int palette = 0; palette < asset::BlotLook::PaletteCount; ++palette) {
    for (const bool large : {false, true}) {
      const asset::BlotLook blotLook{palette, large};
      WriteMapBlots(set, blotLook);
      WriteSmallBlots(set, asset::Picture::SmallBlots, 16, 6.6, blotLook);
      WriteSmallBlots(set, asset::Picture::HostileBlots, 18, 7.4, blotLook);
    }
  }
  WriteEyedBlot(set);
  WriteMovingEyedBlot(set);
  WriteBlotIcons(set);
}

// The intro picture: the game's name in big ink letters over a splash of blots, with
// the eraser on its way, on a sheet lying on the clipboard's board.
#include <cmath>

#include "picture_look.h"
#include "picture_set.h"
#include "pictures.h"

namespace {

using kit::Hex;
using kit::Rgb;

constexpr int Size = 400;
constexpr double SheetBottom = 346;  // below it the board, where the version line is written
constexpr std::uint32_t KeyedByTheIntro = 0x004129;

struct Spot {
  double x, y, radius;
  int colour;
};
// The blots are drawn in this order with seeds counting up from 300, so reordering or inserting a
// spot changes the shape of every blot after it.
constexpr Spot Splash[] = {{70, 92, 34, 1},   {318, 70, 27, 3},  {334, 236, 38, 5}, {98, 262, 30, 2},
                           {196, 60, 15, 8},  {250, 292, 17, 7}, {40, 190, 14, 4},  {160, 300, 12, 6},
                           {365, 150, 12, 0}, {280, 140, 9, 1},  {128, 190, 8, 3}};

void DrawSheetOnBoard(kit::Canvas& canvas) {
  canvas.Fill(kit::Whole(Size, Size), [](double x, double y) {
    return kit::Shade(Hex(0x8C5A33), 1 + 0.05 * kit::SmoothNoise(x, y, 50, 5) + 0.03 * kit::Grain(int(x), int(y), 6));
  });
  kit::Random random(17);
  const kit::Tear edge(random, Size, 3.5);
  const kit::Shape sheet{[&](double, double y) { return y < SheetBottom; }, {0, 0, double(Size), SheetBottom + 6}};
  // The sheet's lower edge is SheetBottom moved by the tear at each x; its box reaches 6 pixels
  // below so the torn edge fits inside.
  const kit::Shape torn{[&](double x, double y) { return y < SheetBottom + edge.At(x); },
                        {0, 0, double(Size), SheetBottom + 6}};
  kit::Canvas shadow(Size, Size);
  shadow.Fill(torn, Hex(0x000000));
  canvas.Paint(shadow.Opacity().Blurred(2), 1, 3, Hex(0x1A0E05), 0.6);
  canvas.Fill(torn, [](double x, double y) {
    // The paper darkens by up to 5% between y 200 and the sheet's bottom at 346.
    return kit::Shade(Hex(0xF1EFE8), 1 + 0.015 * kit::SmoothNoise(x, y, 30, 7) - 0.05 * kit::Smooth(200, 346, y));
  });
}

void DrawTitle(kit::Canvas& canvas) {
  const kit::Font font = kit::Serif(62);
  const kit::Mask mask = kit::TextMask(std::string(asset::Of(asset::Picture::Intro).words[0]), font);
  const kit::Box ink = mask.Ink();
  // The title is centred on its ink box, not on the font metrics: at x 200 across and y 176 down.
  const int x = static_cast<int>(std::lround(Size / 2.0 - (ink.left + ink.right) / 2));
  const int y = static_cast<int>(std::lround(176 - (ink.top + ink.bottom) / 2));
  // The title takes three passes: a paper-coloured halo grown by 5 to lift the letters off the
  // blots, a shadow offset (3, 4), then the letters graded from violet at the top of their ink to
  // a deep purple at its bottom.
  canvas.Paint(mask.Grown(5).Blurred(2), x, y, Hex(0xF1EFE8), 0.85);
  canvas.Paint(mask.Blurred(1), x + 3, y + 4, Hex(0x30203A), 0.4);
  canvas.Paint(mask, x, y, [&](double, double py) {
    return kit::Mix(Hex(0x9A10D0), Hex(0x4A006E), kit::Clamp01((py - y - ink.top) / (ink.bottom - ink.top)));
  });
}

}  // namespace

void WriteIntroPicture(PictureSet& set) {
  kit::Canvas canvas(Size, Size);
  DrawSheetOnBoard(canvas);
  std::uint32_t seed = 300;
  for (const Spot& spot : Splash) {
    look::DrawBlot(canvas, {.cx = spot.x, .cy = spot.y, .radius = spot.radius, .seed = seed++}, spot.colour);
  }
  // A smudged trail behind the eraser, then the eraser itself.
  for (int i = 0; i < 6; ++i) {
    // Six faint discs step 14 right and 6 up and shrink from radius 22 to 17. Each is drawn at
    // 0.05, so their overlaps darken towards the eraser.
    canvas.Fill(kit::Disc(190 + i * 14, 330 - i * 6, 22 - i), Hex(0x8A8A9A), 0.05);
  }
  look::DrawEraser(canvas, 268, 238, 96);
  // The title is drawn last, so it lies over the blots and the eraser.
  DrawTitle(canvas);
  set.Save(asset::Of(asset::Picture::Intro), Still(SolidPicture(canvas, Hex(0xF1EFE8), KeyedByTheIntro)));
}
